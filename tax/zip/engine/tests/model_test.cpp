// The US searches (by ZIP, by city and ZIP, by city, the other states) against a model in Python
// written apart from the engine: a few hundred random requests over one random zip master.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine_env.h"

namespace zipengine::testing {
namespace {

// Checks two independent implementations against one data set. Each state, range, ZIP and request
// goes both to the fixture or request list and, as a "|"-separated line, to a text file that the
// model reads. The model answers with one line per request in the same order, so line i is
// compared with the engine's answer to request i. The fixture must be written before ZIPOPEN, and
// the text file closed before the model runs.
struct Request {
  std::string state, zip, city;
};

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override { dirs_ = std::make_unique<ScratchDirectories>(); }
  // Runs after a failed ASSERT too, even one that comes before ZIPOPEN, and while dirs_ still
  // exists.
  void TearDown() override { ZIPCLOSE(); }

  // Runs the model over the input file; its output lines.
  std::vector<std::string> run_model(const std::string& input) {
    const std::string command = "python3 " TEST_SOURCE_DIR "/tax/zip/engine/tests/zip_model.py " + input;
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<std::string> lines;
    if (pipe == nullptr) return lines;
    char line[65536];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
      std::string s = line;
      if (!s.empty() && s.back() == '\n') s.pop_back();
      lines.push_back(s);
    }
    // A script that fails is reported here; a pipe that never opened gives no lines and fails the
    // caller's size check instead.
    EXPECT_EQ(pclose(pipe), 0);
    return lines;
  }

  std::string engine_answer(const Request& r) {
    const ZipSearchRec request = testing::search(r.state, r.zip, r.city);
    int32_t code = -1;
    ZIPGEN(&request, &code, area_.data());
    std::string text = std::to_string(code) + "|";
    // The list ends at the first entry with a blank ZIP or at the end of the area. The area is not
    // cleared between requests, so the engine must blank the entry after its last one.
    for (std::size_t i = 0; i < area_.size() && area_[i].zip[0] != ' '; ++i) text += (i ? ";" : "") + describe(area_[i]);
    return text;
  }

  std::unique_ptr<ScratchDirectories> dirs_;
  std::vector<Zip020Entry> area_ = std::vector<Zip020Entry>(ZIP_MAX_ENTRIES);
};

TEST_F(ModelTest, RandomRequestsAnswerAsTheModelDoes) {
  // The fixed seed and the plain modulo make every run draw the same data. One more or one fewer
  // call of pick shifts all later draws, and with them the set of codes checked at the end.
  std::mt19937 random(35);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::vector<std::string> cities = {"ALPHA", "BETA", "GAMMA", "DELTA"};
  const std::vector<std::string> counties = {"001", "002"};

  zipio::testing::ZipFixture f;
  std::ofstream input(dirs_->root / "model_input.txt");
  f.state("34NJNEW JERSEY").state("36NYNEW YORK");
  f.range("361000010999").range("340700007999").range("341050010510").exception("07500XX36");
  // These lines must state the same ranges and exception as the fixture calls above.
  input << "S|34|NJ\nS|36|NY\nR|36|10000|10999\nR|34|07000|07999\nR|34|10500|10510\nE|36|07500\n";

  // Runs of consecutive ZIPs in one city and county, with several geos now and then.
  std::set<std::string> keys;
  std::vector<std::string> zips;
  for (int run = 0; run < 120; ++run) {
    const std::string city = cities[pick(4)];
    const std::string state = pick(5) == 0 ? "34" : "36";
    int zip = (state == "36" ? 10000 : 7000) + pick(150);
    const int length = 1 + pick(4);
    const std::string county = counties[pick(2)];
    for (int i = 0; i < length; ++i, ++zip) {
      // The bound is drawn anew at each test: geo 1 always runs, geo 2 one time in four.
      for (int geo = 1; geo <= 1 + (pick(4) == 0); ++geo) {
        char text[12];
        std::snprintf(text, sizeof text, "%05d", zip);
        char geo_text[12];
        std::snprintf(geo_text, sizeof geo_text, "%02d", geo + pick(2));
        // Runs can overlap; the first record of a state, ZIP and geo stands for both sides.
        if (!keys.insert(state + text + geo_text).second) continue;
        f.zip(state + " " + text + " " + geo_text + " " + county + " " + city);
        input << "Z|" << state << "|" << text << "|" << geo_text << "|" << county << "|" << city << "\n";
        zips.push_back(text);
      }
    }
  }
  ASSERT_TRUE(f.write());

  std::vector<Request> requests;
  while (requests.size() < 400) {
    Request r;
    const int s = pick(4);
    r.state = s == 0 ? "NJ" : s == 1 ? "34" : s == 2 ? "NY" : "36";
    const int z = pick(6);
    char text[12];
    // Cases 0 and 1 take a loaded ZIP of either state, so it may not belong to the requested one;
    // case 5 leaves the ZIP empty.
    if (z <= 1) r.zip = zips[pick(static_cast<int>(zips.size()))];
    if (z == 2) r.zip = (std::snprintf(text, sizeof text, "%05d", 10000 + pick(200)), text);
    if (z == 3) r.zip = (std::snprintf(text, sizeof text, "%05d", 7000 + pick(200)), text);
    // 10505 lies in the ranges of both states, and 07500 is the exception inside the range of 34.
    if (z == 4) r.zip = pick(2) ? "10505" : "07500";
    const int c = pick(6);
    if (c < 4) r.city = cities[c];
    if (c == 4) r.city = "OMEGA";
    // A request with neither ZIP nor city is redrawn before anything is written, which keeps both
    // lists in step.
    if (r.zip.empty() && r.city.empty()) continue;
    requests.push_back(r);
    input << "Q|" << r.state << "|" << r.zip << "|" << r.city << "\n";
  }
  input.close();

  const std::vector<std::string> expected = run_model((dirs_->root / "model_input.txt").string());
  ASSERT_EQ(expected.size(), requests.size());
  ASSERT_EQ(ZIPOPEN(ZIP_FC_OPEN), 0);
  std::set<int> codes;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const std::string answer = engine_answer(requests[i]);
    EXPECT_EQ(answer, expected[i]) << requests[i].state << " " << requests[i].zip << " " << requests[i].city;
    // stoi stops at the "|", so "14|" yields 14.
    codes.insert(std::stoi(answer));
  }
  // The draw reaches every code of these searches.
  EXPECT_EQ(codes, (std::set<int>{0, 14, 15, 16, 17, 18, 29, 30, 41, 42}));
}

}  // namespace
}  // namespace zipengine::testing
