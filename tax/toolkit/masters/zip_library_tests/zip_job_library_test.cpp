// The zip job window over the real toolkit library, POSTLOAD, POSTLIST and QLTZIP, bound by name
// from beside the test program, in scratch ZIPIN, QLTIN, TOOLKITEXE and TOOLKITOUT directories
// with the sample zip data: the report card saved and read again, a report card of 60 states
// read into exactly the buffer the window passes, the master file loaded with two states
// included and the zip engine answering for those only, and another process's report lock.
//
// The libraries keep the directories they read for the life of the process, so the process has
// one configuration.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "masters/zip_jobs/zip_job_form.h"
#include "masters_fixture.h"
#include "platform/module.h"
#include "qltzip/qltzip.h"
#include "shell/text_file.h"

namespace masters {
namespace {

namespace fs = std::filesystem;

// Both state tables of 62 rows: the sample's states at their numbers, CANADA and ITALY at 52 and
// 53 (the codes a load card carries), and made-up states between.
std::vector<std::string> StateLines() {
  std::vector<std::string> lines;
  int filler = 0;
  for (int number = 1; number <= 62; ++number) {
    const char* known = number == 5    ? "CACALIFORNIA"
                        : number == 31 ? "NJNEW JERSEY"
                        : number == 33 ? "NYNEW YORK"
                        : number == 52 ? "CNCANADA"
                        : number == 53 ? "ITITALY"
                                       : nullptr;
    char line[40];
    if (known != nullptr) {
      std::snprintf(line, sizeof line, "%02d%s", number, known);
    } else {
      std::snprintf(line, sizeof line, "%02d%c%cSTATE %02d", number, 'X' + filler / 26, 'A' + filler % 26, number);
      ++filler;
    }
    lines.push_back(line);
  }
  return lines;
}

class Configuration {
 public:
  static const Configuration& Use() {
    static const Configuration configuration;
    return configuration;
  }
  std::string dir(const char* name) const { return root_ + "/" + name; }
  ~Configuration() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  Configuration() {
    char pattern[] = "/tmp/zip-jobs-libraries-XXXXXX";
    root_ = mkdtemp(pattern);
    for (const char* name : {"windows", "registry", "pipes", "in", "out", "temp", "audit", "zip", "toolkitout", "exe"})
      fs::create_directories(dir(name));
    std::ofstream(dir("windows") + "/QLTTAX.INI")
        << "[QLTTAX]\nQLTIN=" << dir("in") << "\nQLTOUT=" << dir("out") << "\nQLTTEMP=" << dir("temp")
        << "\nQLTAUDIT=" << dir("audit") << "\n[TOOLKIT]\nTOOLKITOUT=" << dir("toolkitout")
        << "\nTOOLKITEXE=" << dir("exe") << "\n";
    std::ofstream(dir("windows") + "/QLTZIP.INI")
        << "[QLTZIP]\nZIPIN=" << dir("zip") << "\nZIPOUT=" << dir("zip") << "\nDISPLAYMSGBOX=NO\n";
    const std::string samples = std::string(TEST_SOURCE_DIR) + "/samples/zip/";
    for (const char* file : {"zipvalzp", "zpexseq", "zipseq", "cntyseq"})
      fs::copy_file(samples + file, dir("zip") + "/" + file, fs::copy_options::overwrite_existing);
    std::ofstream tax_states(dir("in") + "/taxstapd"), zip_states(dir("zip") + "/zipstapd");
    for (const std::string& line : StateLines()) {
      tax_states << line << "\n";
      zip_states << line << "\n";
    }
    setenv("WINDIR", dir("windows").c_str(), 1);
    setenv("REGISTRY_DIR", dir("registry").c_str(), 1);
    setenv("PIPE_DIR", dir("pipes").c_str(), 1);
    setenv("BT_PROCDIR", root_.c_str(), 1);
  }
  std::string root_;
};

class ZipJobLibraryTest : public ::testing::Test {
 protected:
  ZipJobLibraryTest() : config_(Configuration::Use()) {}

  ZipJobForm& Open(int16_t kind, job_kit::RetryClock& clock = job_kit::SystemRetryClock()) {
    state_.FormMode = kind;
    form_.reset();
    form_.emplace(host_, ZipJobServices{cards_, jobs_, clock}, &owner_, &display_);
    form_->Load();
    form_->Activate();
    return *form_;
  }
  // Marks these states, each on the page that starts with it, and adds them.
  void AddStates(const std::vector<std::string>& codes) {
    job_kit::SelectionLists& lists = form_->states();
    for (const std::string& code : codes) {
      for (size_t i = 0; i < state_.StateTable.size(); ++i) {
        if (state_.StateTable[i].AlphaCode.str() != code) continue;
        lists.ScrollAvailable(static_cast<int>(i), 0);
        lists.ClickAvailable(0);
      }
    }
    form_->Click("btnAddStates");
  }
  // The master file loaded through the window with NY and NJ included.
  void LoadMaster() {
    ZipJobForm& form = Open(kZipMasterLoad);
    ASSERT_TRUE(form.LoadStatus == 1000 || form.LoadStatus == kZipCardDefaults) << state_.ErrorMessage;
    form.Click(job_kit::kSelectStates);
    AddStates({"NY", "NJ"});
    ASSERT_EQ(Chosen(), (std::vector<std::string>{"NJ", "NY"}));
    const size_t boxes = owner_.boxes().size();
    form.Click("btnRun");
    EXPECT_EQ(owner_.boxes().size(), boxes) << LastBox();
  }
  std::vector<std::string> Chosen() {
    std::vector<std::string> codes;
    for (const shell::StateEntry& entry : form_->states().SelectedStates) codes.push_back(entry.AlphaCode.str());
    return codes;
  }
  std::string LastBox() const { return owner_.boxes().empty() ? "" : owner_.boxes().back().text; }

  const Configuration& config_;
  shell::ShellState state_;
  testing::TestHost host_{state_};
  ToolkitZipCardStore cards_;
  job_kit::BoundJobExports jobs_;
  platform::RecordingWindow owner_;
  platform::RecordingWindow display_;
  std::optional<ZipJobForm> form_;
};

TEST_F(ZipJobLibraryTest, TheCodeReportCardIsSavedAndReadAgain) {
  fs::remove(config_.dir("zip") + "/parmz050");
  ZipJobForm& form = Open(kZipCodeReport);
  ASSERT_EQ(form.LoadStatus, kZipCardDefaults) << state_.ErrorMessage;
  form.Click(job_kit::kSelectStates);
  AddStates({"NY", "NJ"});
  form.Click(kZipSequence);
  form.Click(kPartOfCity);
  form.Click("btnSave");
  ASSERT_FALSE(state_.RecordChanged) << LastBox();
  std::string card;
  std::getline(std::ifstream(config_.dir("zip") + "/parmz050"), card);
  EXPECT_EQ(card.substr(0, 8), "ZIP050Z ");

  const size_t boxes = owner_.boxes().size();
  ZipJobForm& again = Open(kZipCodeReport);
  ASSERT_EQ(again.LoadStatus, 1000) << state_.ErrorMessage;
  EXPECT_EQ(owner_.boxes().size(), boxes) << LastBox();
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"NJ", "NY"}));
  EXPECT_EQ(again.InclExclCode, 'I');
  EXPECT_TRUE(again.controls().set(job_kit::kIncludeStates));
  EXPECT_TRUE(again.controls().set(kZipSequence));
  EXPECT_TRUE(again.controls().set(kPartOfCity));

  // Excluded, the same states come back excluded.
  again.Click(job_kit::kExcludeStates);
  again.Click("btnSave");
  ASSERT_FALSE(state_.RecordChanged) << LastBox();
  ZipJobForm& excluded = Open(kZipCodeReport);
  ASSERT_EQ(excluded.LoadStatus, 1000) << state_.ErrorMessage;
  EXPECT_EQ(excluded.InclExclCode, 'E');
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"NJ", "NY"}));
}

// The GET writes 124 state characters and their terminator: exactly the buffer the window gives.
TEST_F(ZipJobLibraryTest, ASixtyStateReportCardStaysInsideItsBuffer) {
  // Every state of the table but the two a load card carries.
  std::string codes_text;
  for (const std::string& line : StateLines()) {
    if (line.compare(0, 2, "52") != 0 && line.compare(0, 2, "53") != 0) codes_text += line.substr(2, 2);
  }
  ASSERT_EQ(codes_text.size(), 120u);
  ZipCardFields fields;
  fields.StateCount = 60;
  fields.StateCodesText = codes_text;
  fields.ReportSeqCode = 'A';
  fields.PrintOptionCode = 'N';
  fields.InclExclCode = 'I';
  ASSERT_EQ(cards_.SetZipCard(ZipCard::code_report, fields), std::optional<bool>(true)) << cards_.LastZipIoError();
  ZipCardFields read;
  ASSERT_EQ(cards_.GetZipCard(ZipCard::code_report, read), std::optional<bool>(true)) << cards_.LastZipIoError();
  EXPECT_EQ(read.StateCount, 60);
  EXPECT_EQ(read.StateCodesText.size(), static_cast<size_t>(kZipStatesBuffer));
  EXPECT_EQ(read.StateCodesText.substr(0, 120), codes_text);
  EXPECT_EQ(read.InclExclCode, 'I');

  // The window shows all 60.
  ZipJobForm& form = Open(kZipCodeReport);
  ASSERT_EQ(form.LoadStatus, 1000) << state_.ErrorMessage;
  EXPECT_EQ(form.states().StateCount, 60);
  EXPECT_EQ(form.states().vscrlSelectedStates.maximum, 47);
  fs::remove(config_.dir("zip") + "/parmz050");
}

TEST_F(ZipJobLibraryTest, TheMasterLoadIncludesTwoStatesAndTheEngineAnswersForThem) {
  LoadMaster();
  EXPECT_FALSE(display_.boxes().empty()) << "the job's own count";
  std::string card;
  std::getline(std::ifstream(config_.dir("zip") + "/parmz010"), card);
  EXPECT_EQ(card.substr(0, 6), "ZIP010");
  // Reopened, the card shows the two states without the carried codes.
  ZipJobForm& again = Open(kZipMasterLoad);
  ASSERT_EQ(again.LoadStatus, 1000) << state_.ErrorMessage;
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"NJ", "NY"}));

  platform::Module engine;
  ASSERT_TRUE(engine.load(std::string(TEST_BINARY_DIR) + "/QLTZIP.so")) << platform::module_error();
  auto* open = engine.function<decltype(ZIPOPEN)>("ZIPOPEN");
  auto* lookup = engine.function<decltype(ZIPGENALIGNED)>("ZIPGENALIGNED");
  auto* close = engine.function<decltype(ZIPCLOSE)>("ZIPCLOSE");
  ASSERT_TRUE(open && lookup && close);
  ASSERT_NE(open(ZIP_FC_OPEN_WITH_COUNTY), 0);
  struct Case {
    const char* state;
    const char* zip;
    bool found;
  };
  for (const Case& c : {Case{"NY", "10001", true}, Case{"NJ", "07102", true}, Case{"CA", "94105", false}}) {
    SCOPED_TRACE(c.zip);
    ZipSearchRec request;
    std::memset(&request, ' ', sizeof request);
    std::memcpy(request.state, c.state, 2);
    std::memcpy(request.zip, c.zip, 5);
    static Zip020Entry entries[ZIP_MAX_ENTRIES];
    int32_t code = -1;
    lookup(&request, &code, entries);
    // Found: one match or several cities of the ZIP; the left-out state has none.
    EXPECT_EQ(code == ZIP_RC_OK || code == ZIP_RC_SEVERAL_CITIES, c.found) << code;
    if (!c.found) {
      EXPECT_EQ(code, ZIP_RC_ZIP_NOT_FOUND);
    }
    if (c.found) {
      EXPECT_EQ(std::string(entries[0].zip, 5), c.zip);
    }
  }
  close();
}

// Another process holding the report's lock: the wait question after six retries; Cancel ends
// the run with nothing saved or run.
TEST_F(ZipJobLibraryTest, AnotherProcessHoldingTheReportLockIsWaitedFor) {
  LoadMaster();
  testing::CountingClock clock;
  ZipJobForm& form = Open(kZipCodeReport, clock);
  ASSERT_TRUE(form.LoadStatus == 1000 || form.LoadStatus == kZipCardDefaults) << state_.ErrorMessage;
  testing::LockHolder holder(config_.dir("exe") + "/zip050.lck");
  ASSERT_TRUE(holder.holding());
  owner_.script_answers({platform::IDCANCEL});
  const size_t boxes = owner_.boxes().size();
  form.Click("btnRun");
  EXPECT_EQ(clock.pauses.size(), 6u);
  ASSERT_EQ(owner_.boxes().size(), boxes + 1);
  EXPECT_EQ(LastBox(),
            "Another user is running the ZIP Code Directory report.\r\n"
            "Click OK to wait or Cancel to return to the report at a later time.");
  EXPECT_EQ(owner_.boxes().back().style, 65u);
  EXPECT_TRUE(form.ListingPath.empty());

  // OK waits on; once the other process lets go the report runs into zip050.n.
  clock.pauses.clear();
  clock.on_pause = [&](int count) {
    if (count == 9) holder.Release();
  };
  owner_.script_answers({platform::IDOK});
  form.Click("btnRun");
  ASSERT_FALSE(form.ListingPath.empty()) << LastBox();
  EXPECT_EQ(fs::path(form.ListingPath).parent_path(), config_.dir("toolkitout"));
  EXPECT_EQ(fs::path(form.ListingPath).filename().string().rfind("zip050.", 0), 0u);
  EXPECT_EQ(LastBox(), "Report file " + fs::path(form.ListingPath).filename().string() +
                           " has been generated and is located in " + config_.dir("toolkitout") + "\r\n");
}

}  // namespace
}  // namespace masters
