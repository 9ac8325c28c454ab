// TAX021, the tax master load: the card and its excluded states, duplicates, refused records,
// the count line, the completion box, and the failures that stop the job.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "job_test_env.h"
#include "jobs.h"
#include "keyed_records.h"
#include "taxdata/testing/fixture_builder.h"

namespace jobtests {
namespace {

// Caption that box_texts() expects on each box, leading blank included.
constexpr const char* kTitle = " TAX021 - Tax File Installation Information";
// Second line of each box for a refused record, after the line with the reason.
const std::string kWriteFailed = "Failed to write record to indexed tax master database.\n";

// Builds the load card: states from column 9 and the list mark in column 133. With no states the
// mark is left out too, which gives the plain card that loads everything.
std::string card(const std::string& states = "", char mark = 'I') {
  Line l(134);
  l.at(0, "TAXLOAD").at(9, states);
  if (!states.empty()) l.at(133, std::string(1, mark));
  return l.str() + "\n";
}

// A 200-column input record that is good at state level. Columns 41 and 62 hold dates as YYMMDD
// and column 47 a five-digit rate; RefusedRecordsAreShownAndPassedOver spoils these one at a time.
Line master(const std::string& state, char type) {
  Line l(200);
  l.at(1, state).at(3, std::string(1, type)).at(11, "STATE " + state).at(41, "000101").at(47, "06250");
  l.at(52, "06250").at(57, "00000").at(62, "780101").at(68, "000000000000000");
  return l;
}
// The three-digit county code goes into columns 8 to 10, which a local record uses for the end of
// its zip and its geo.
Line county(const std::string& state, const std::string& code) { return master(state, '2').at(8, code); }
Line local(const std::string& state, const std::string& zip, const std::string& geo, const std::string& city) {
  // The city is padded to 26 characters to wipe out the name that master() put there and to end
  // right before the county in column 37. It must not be longer than 26, or the unsigned
  // subtraction wraps round.
  return master(state, '3').at(4, zip).at(9, geo).at(11, city + std::string(26 - city.size(), ' ')).at(37, "037");
}

std::string lines(const std::vector<Line>& records) {
  std::string text;
  for (const Line& l : records) text += l.str() + "\n";
  return text;
}

// The four counts of the completion box. A refused record appears in the first one alone: four
// read with three refused and one written gives 4, 0, 1, 0.
std::string completion(int read, int excluded, int written, int invalid) {
  return "07:08:09 TAX021 R3.1-9805-1 Completed Successfully\n\t\tTAX021 SEQ REC READ     " + std::to_string(read) +
         "\n\t\tTAX021 SEQ REC EXCLUDED " + std::to_string(excluded) + "\n\t\tTAX021 INDX REC WRITTEN " +
         std::to_string(written) + "\n\t\tTAX021 INVALID KEYS     " + std::to_string(invalid) + "\n";
}

// The last-error text with its source line number taken out.
std::string without_line_number(std::string text) {
  const std::size_t at = text.find("(line ");
  if (at != std::string::npos) text.replace(at + 6, text.find(" - ", at) - at - 6, "N");
  return text;
}

class Tax021 : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    put("taxstapd", "05CACALIFORNIA\n06COCOLORADO\n33NYNEW YORK\n");
    put("parm021", card());
  }

  std::uint32_t run() { return qltinstl::run_tax021(&window_); }

  // Also checks caption and style of each box while collecting. It reads the fixture's own
  // window_, so tests that make a window for each case compare the boxes themselves.
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& box : window_.boxes()) {
      EXPECT_EQ(box.caption, kTitle);
      EXPECT_EQ(box.style, platform::MB_OK);
      texts.push_back(without_line_number(box.text));
    }
    return texts;
  }

  std::size_t records(const char* file) { return keyed_records((out_dir() / file).string()).size(); }

  // Tax master files as an earlier run left them: one state record.
  void earlier_files() {
    taxdata::testing::TaxFixture fixture;
    fixture.add(taxdata::testing::state_master("06", "Colorado"));
    ASSERT_TRUE(fixture.write_tax_files(out_dir().string()));
  }
};

// A card with no states loads every state and shows no excluded-state box.
TEST_F(Tax021, LoadsEveryLevel) {
  put("newmast", lines({master("05", '1'), county("05", "037"), local("05", "90001", "00", "LOS ANGELES")}));
  EXPECT_EQ(run(), 1u);
  // The exact list also proves that no excluded-state box came before the completion box.
  EXPECT_EQ(box_texts(), std::vector<std::string>{completion(3, 0, 3, 0)});
  EXPECT_EQ(window_.text_at(160, 80), "07:08:09 TAX021 R3.1-9805-1 Tax Master File Load Started");
  EXPECT_EQ(records("taxstpf"), 1u);
  EXPECT_EQ(records("taxcnpf"), 1u);
  EXPECT_EQ(records("taxlopf"), 1u);
  EXPECT_FALSE(window_.busy());
}

// Excluded states count as excluded even when their records are bad; the box names them in
// number order, four characters a state.
TEST_F(Tax021, ExcludedStates) {
  struct Case {
    std::string card;
    const char* shown;
  };
  // States may be given by letters or by number. On the older card the list starts in column 21
  // and ends at the first blank pair: "NY05  06" leaves out New York and California but not
  // Colorado.
  const Case cases[] = {
      {card("NYCA"), "CA, NY  "},
      {card("3305", 'E'), "CA, NY  "},
      {Line(134).at(0, "TAX").at(9, "load").at(21, "NY05  06").str() + "\n", "CA, NY  "},  // the older card
      {Line(134).at(0, "TAXLOAD").at(9, "LOAD").at(21, "33").str() + "\n", "NY  "},
  };
  // The record of state 33 has the invalid type 9, which would be refused if exclusion were not
  // tested first.
  put("newmast", lines({master("05", '1'), master("33", '9'), master("06", '1')}));
  for (const Case& c : cases) {
    put("parm021", c.card);
    platform::RecordingWindow window;
    EXPECT_EQ(qltinstl::run_tax021(&window), 1u) << c.card;
    ASSERT_GE(window.boxes().size(), 2u);
    EXPECT_EQ(window.boxes()[0].text, std::string("TAX021 EXCLUDED THE FOLLOWING STATE(s):\n ") + c.shown) << c.card;
  }
  EXPECT_EQ(records("taxstpf"), 2u);  // the last card left out 33 alone
}

TEST_F(Tax021, DuplicatesCountAsInvalidKeys) {
  // The key of a local record does not include the city: PASADENA repeats 05/90001/00 and is
  // refused, while the same city under 90002 is written. Of five records, three are written and
  // two are invalid keys.
  put("newmast", lines({master("05", '1'), master("05", '1'), local("05", "90001", "00", "LOS ANGELES"),
                        local("05", "90001", "00", "PASADENA"), local("05", "90002", "00", "LOS ANGELES")}));
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(box_texts(), std::vector<std::string>{completion(5, 0, 3, 2)});
}

// Refused records are shown and the job goes on.
TEST_F(Tax021, RefusedRecordsAreShownAndPassedOver) {
  const std::string prefix = "TAX021: *** Error (line N - taxmast) when Writing file Indexed Tax Master File - ";
  // An unknown type, a date with a blank in it and a rate with a decimal point, each shown in its
  // own box in input order; the good record after them is still written.
  put("newmast", lines({master("05", '4'), master("05", '1').at(62, "7801 1"), master("05", '1').at(47, "6.25 "),
                        master("05", '1')}));
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{prefix + "Invalid Record Type (Not State, County, or Local)\n" + kWriteFailed,
                                                   prefix + "Invalid Date\n" + kWriteFailed,
                                                   prefix + "Invalid data\n" + kWriteFailed, completion(4, 0, 1, 0)}));
}

// A card error leaves the tax master files of the run before as they were.
TEST_F(Tax021, CardErrorsLeaveTheMasterFilesAsTheyWere) {
  const std::string cards[] = {
      Line(134).at(0, "TXLOAD").str() + "\n",
      card("05XX"),                                                          // a code the table lacks
      Line(134).at(0, "TAXLOAD").at(9, "LOAD").at(21, "ZZ").str() + "\n",
  };
  put("newmast", lines({master("05", '1')}));
  for (const std::string& c : cards) {
    // Puts the earlier master files back before each card, so every case starts from the same
    // single state record.
    earlier_files();
    put("parm021", c);
    platform::RecordingWindow window;
    EXPECT_EQ(qltinstl::run_tax021(&window), 0u) << c;
    ASSERT_EQ(window.boxes().size(), 1u);
    EXPECT_EQ(window.boxes()[0].text, " TAX021 INVALID PARM RECORD \n");
    EXPECT_EQ(records("taxstpf"), 1u);
    EXPECT_FALSE(window.busy());
  }
}

TEST_F(Tax021, InputsThatStopTheJob) {
  struct Case {
    const char* remove;  // an input taken away
    bool empty_card;
    std::string hint;
  };
  // Two missing inputs and an empty card; the end of the message has to name the input at fault.
  const Case cases[] = {
      {"newmast", false, "newmast - Possibly missing file\n"},
      {"taxstapd", false, "taxstapd - Possibly missing file\n"},
      {nullptr, true, "parm021 - Invalid record length\n"},
  };
  for (const Case& c : cases) {
    earlier_files();
    // All inputs are written again for each case, so the file removed in the case before is back.
    put("parm021", c.empty_card ? "" : card());
    put("newmast", lines({master("05", '1')}));
    put("taxstapd", "05CACALIFORNIA\n");
    if (c.remove != nullptr) std::filesystem::remove(root_ / "in" / c.remove);
    platform::RecordingWindow window;
    EXPECT_EQ(qltinstl::run_tax021(&window), 0u);
    ASSERT_EQ(window.boxes().size(), 1u);
    const std::string text = window.boxes()[0].text;
    // rfind with position 0 looks at the start of the text alone, which makes this a test of the
    // prefix.
    EXPECT_EQ(text.rfind(" TAX021 Fatal error: *** Error", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - c.hint.size()), c.hint);
    // The failure must come before the earlier master files are replaced.
    EXPECT_EQ(records("taxstpf"), 1u);
  }
}

// The count line once the thousandth record is read.
TEST_F(Tax021, CountLineEveryThousandRecords) {
  std::vector<Line> input;
  char zip[6];
  for (int i = 0; i < 1000; ++i) {
    // Zips run from 10000 to 10999, so all thousand keys differ. Five digits and the terminating
    // zero just fill the buffer.
    std::snprintf(zip, sizeof zip, "%05d", 10000 + i);
    input.push_back(local("05", zip, "00", std::string("CITY ") + zip));
  }
  put("newmast", lines(input));
  EXPECT_EQ(run(), 1u);
  std::vector<std::string> counts;
  for (const auto& t : window_.texts())
    if (t.x == 145 && t.y == 120) counts.push_back(t.text);
  // The line is first wiped with 499 blanks at the same position and then written, once for a
  // thousand records.
  EXPECT_EQ(counts, (std::vector<std::string>{std::string(499, ' '), " TAX021 1000 RECORDS PROCESSED AT 07:08:09"}));
  EXPECT_EQ(box_texts(), std::vector<std::string>{completion(1000, 0, 1000, 0)});
}

}  // namespace
}  // namespace jobtests
