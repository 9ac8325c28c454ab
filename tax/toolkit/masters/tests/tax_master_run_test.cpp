// The tax master jobs' run and Save under their lock files, the listing's numbered name and the
// messages of each way a run ends, and printing the listing from the form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "masters/job_kit/lock_files.h"
#include "tax_form_fixture.h"

namespace masters {
namespace {

using testing::LockHolder;

// Locks, cards, jobs, clock and message boxes all come from the fixture, and they keep what they
// recorded when a test opens a second form. The table-driven tests below therefore clear a record,
// or take its size, before they act.
class TaxRunTest : public testing::TaxFormTest {
 protected:
  // A form in mode, loaded from a readable card; in mode 113 with an entry chosen.
  TaxMasterForm& Ready(int16_t mode) {
    // Mode 109 refuses to run without taxupdt. The file is written whatever the mode, so a test
    // that wants it missing has to remove it after this call.
    WriteFile(In("taxupdt"), "card\n");
    TaxMasterForm& form = Open(mode);
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and this
    // method has to return a reference.
    EXPECT_EQ(form.LoadStatus, 1000) << state_.ErrorMessage;
    if (mode == 113) {
      WriteFile(In("admcodes"), "11STATE SALES TAX.\n");
      form.ChooseAdminState(0);
      form.Click(kStateRecord);
      form.ChooseAdminCode(0);
    }
    return form;
  }
  // Sums the writes of both card kinds, so one before-and-after comparison serves every mode,
  // whichever kind that mode stores.
  size_t CardWrites() const { return cards_.tax_writes.size() + cards_.admin_writes.size(); }
};

TEST_F(TaxRunTest, EachModeRunsItsJobAndNamesItsListing) {
  struct Case {
    int16_t mode;
    const char* library;
    const char* job;
    const char* listing;  // null: none
    const char* generated;
  };
  const Case cases[] = {
      {108, "QLTINSTL", "TAX021", nullptr, nullptr},
      {109, "QLTINSTL", "TAX020", "tax020.0", " has been generated and is located in "},
      {110, "QLTREPRT", "TAX022", "tax022.0", " has been generated and is located in "},
      {113, "QLTINSTL", "TAX025", "tax025.0", "  has been generated and is located in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TaxMasterForm& form = Ready(c.mode);
    // The job fake is shared by the passes, so without this the count of one call would hold for
    // the first mode only.
    jobs_.calls.clear();
    // Taken after the form is ready, so that the boxes of earlier passes and of the loading are
    // cut off below.
    const size_t boxes = owner_.boxes().size();
    form.Click("btnRun");
    ASSERT_EQ(jobs_.calls.size(), 1u);
    EXPECT_EQ(jobs_.calls[0].library, c.library);
    EXPECT_EQ(jobs_.calls[0].job, c.job);
    EXPECT_EQ(jobs_.calls[0].window, &results_);
    // The job does not run in the output directory itself but in a directory one level below it.
    // The listing reaches the output directory only when it is given its numbered name.
    EXPECT_EQ(std::filesystem::path(jobs_.calls[0].directory).parent_path(), dirs_["TOOLKITOUT"]);
    EXPECT_FALSE(controls().visible("tbxDisplayTaxResults"));
    std::vector<std::string> texts = BoxTexts();
    texts.erase(texts.begin(), texts.begin() + static_cast<long>(boxes));
    // Storing the administration entry shows a box of its own ahead of the listing's message. It
    // is checked and dropped here so that the comparison below is the same for the four modes.
    if (c.mode == 113) {
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts.front(), "0511") << "the run stores the entry first";
      texts.erase(texts.begin());
    }
    if (c.listing == nullptr) {
      EXPECT_TRUE(texts.empty());
      EXPECT_FALSE(controls().enabled("cmdPrint"));
      EXPECT_TRUE(OutNames().empty());
    } else {
      // Comparing the whole vector also shows that no further box came up. The generated text is
      // kept per case because mode 113 has two spaces before "has".
      EXPECT_EQ(texts, (std::vector<std::string>{"Report file " + std::string(c.listing) + c.generated +
                                                 dirs_["TOOLKITOUT"] + "\r\n"}));
      EXPECT_EQ(owner_.boxes().back().style, 64u);
      EXPECT_EQ(owner_.boxes().back().caption, form.JobTitle);
      EXPECT_EQ(form.LastListingPath, Out(c.listing));
      EXPECT_TRUE(controls().enabled("cmdPrint"));
      EXPECT_TRUE(std::filesystem::exists(Out(c.listing)));
      // Leaves the output directory without listings, so the empty check for a mode that has none
      // does not depend on the order of the cases.
      std::filesystem::remove(Out(c.listing));
    }
    // All four are checked whatever the mode, since a run may take more than its own: the load
    // also needs the update's and the report's lock.
    for (const char* lock : {"tax020.lck", "tax021.lck", "tax022.lck", "tax025.lck"}) EXPECT_TRUE(Free(lock)) << lock;
    EXPECT_FALSE(owner_.busy());
  }
}

TEST_F(TaxRunTest, AReportRunTakesTheNextFreeNumber) {
  // With tax022.0 to tax022.4 present, the first free number is 5.
  for (int n = 0; n <= 4; ++n) WriteFile(Out("tax022." + std::to_string(n)), "older");
  TaxMasterForm& form = Ready(110);
  form.Click("btnRun");
  EXPECT_EQ(form.LastListingPath, Out("tax022.5"));
  EXPECT_EQ(BoxTexts().back(),
            "Report file tax022.5 has been generated and is located in " + dirs_["TOOLKITOUT"] + "\r\n");
  // An older listing has to keep its content; the new one is not written over it.
  EXPECT_EQ(ReadFile(Out("tax022.0")), "older");
}

// The load and update show their results box before the card is stored, the reports after it.
TEST_F(TaxRunTest, TheResultsBoxComesBeforeOrAfterTheSave) {
  for (int16_t mode : {108, 109, 110, 113}) {
    SCOPED_TRACE(mode);
    TaxMasterForm& form = Ready(mode);
    std::vector<size_t> writes_when_shown;
    // The callback notes how many cards had been written at the moment the box appears. It refers
    // to this pass's vector, so the form must not be run again once the pass has ended.
    form.set_results_shown([&](bool shown) {
      if (shown) writes_when_shown.push_back(CardWrites());
    });
    const size_t before = CardWrites();
    form.Click("btnRun");
    const bool first = mode == 108 || mode == 109;
    // If three cards were written before the click, the load and update give {3} and the reports
    // {4}. The single element also shows that the box came up just once.
    EXPECT_EQ(writes_when_shown, (std::vector<size_t>{first ? before : before + 1}));
  }
}

// Select States with nothing chosen makes the save inside the run fail. The job must then not
// start with the card of an earlier save, and the lock taken for the run has to be given back.
TEST_F(TaxRunTest, ARefusedSaveStopsTheRunBeforeTheJob) {
  TaxMasterForm& form = Ready(110);
  form.Click(job_kit::kSelectStates);
  form.Click("btnRun");
  EXPECT_TRUE(jobs_.calls.empty());
  EXPECT_EQ(BoxTexts().back(), "No states selected.");
  EXPECT_TRUE(Free("tax022.lck"));
}

// Another user holding a lock file of the mode: after six retries 30 ms apart the warning ends
// the run, or the question's Cancel does; no job runs and nothing is left held.
TEST_F(TaxRunTest, ALockHeldByAnotherProcessStopsTheRun) {
  // The part common to the questions; what follows it names the work the user would go back to.
  const std::string wait = "\r\nClick OK to wait or Cancel to return to the ";
  struct Case {
    int16_t mode;
    const char* lock;
    bool question;
    std::string text;
  };
  // The load has three rows because it must not overlap with another load, an update or a report;
  // the update has two, each report one. A load or update in progress gives a plain warning, while
  // a running report gives a question that can be answered with waiting.
  const Case cases[] = {
      {108, "tax021.lck", false, "Warning. Another user is loading Tax Master File."},
      {108, "tax020.lck", false, "Warning. Another user is updating Tax Master File."},
      {108, "tax022.lck", true,
       "Another user is running Tax Master File Report." + wait + "load Tax Master File at a later time."},
      {109, "tax020.lck", false, "Warning. Another user is updating Tax Master File."},
      {109, "tax022.lck", true,
       "Another user is running Tax Master File Report." + wait + "update Tax Master File at a later time."},
      {110, "tax022.lck", true, "Another user is running Tax Master File Report." + wait + "report at a later time."},
      {113, "tax025.lck", true,
       "Another user is running Tax Administration Codes file report." + wait + "report at a later time."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.lock);
    TaxMasterForm& form = Ready(c.mode);
    jobs_.calls.clear();
    clock_.pauses.clear();
    const size_t writes = CardWrites();
    LockHolder holder(Exe(c.lock));
    ASSERT_TRUE(holder.holding());
    owner_.script_answers({platform::IDCANCEL});
    form.Click("btnRun");
    // Six pauses are spent before the message, and Cancel adds none. The list was cleared above,
    // so the count belongs to this case alone.
    EXPECT_EQ(clock_.pauses.size(), 6u);
    EXPECT_EQ(BoxTexts().back(), c.text);
    EXPECT_EQ(owner_.boxes().back().style, c.question ? 65u : 48u);
    EXPECT_EQ(owner_.boxes().back().caption, form.JobTitle);
    EXPECT_TRUE(jobs_.calls.empty());
    // The locks are tried before the card is stored, so a run that is stopped here leaves the
    // saved settings as they were.
    EXPECT_EQ(CardWrites(), writes);
    // The test's own hold must go first, or the check below would find this lock taken by the test
    // itself.
    holder.Release();
    // Locks taken before the refused one must be given back too. The load opens tax021.lck first,
    // so when tax022.lck is the one held, tax021.lck has already been acquired.
    for (const char* lock : {"tax020.lck", "tax021.lck", "tax022.lck", "tax025.lck"}) EXPECT_TRUE(Free(lock)) << lock;
    EXPECT_FALSE(owner_.busy());
  }
}

TEST_F(TaxRunTest, OkWaitsForTheReportAndThenRuns) {
  TaxMasterForm& form = Ready(109);
  LockHolder holder(Exe("tax022.lck"));
  ASSERT_TRUE(holder.holding());
  // The release comes at the eighth pause: six pass before the question, OK starts the waiting
  // again, and two more pass before the lock is had. The question must not be asked a second time
  // in between.
  clock_.on_pause = [&](int count) {
    if (count == 8) holder.Release();
  };
  owner_.script_answers({platform::IDOK});
  form.Click("btnRun");
  EXPECT_EQ(owner_.boxes().size(), 2u);  // the question once, then the listing's message
  EXPECT_EQ(jobs_.calls.size(), 1u);
  EXPECT_EQ(clock_.pauses.size(), 8u);
}

// A run of the load takes three locks, a Save just the one named for its mode. The texts are not
// those of the run either: "file" is in small letters and the questions leave out the sentence
// about waiting.
TEST_F(TaxRunTest, SaveTakesOnlyTheModesOwnLock) {
  struct Case {
    int16_t mode;
    const char* lock;
    bool question;
    const char* text;
  };
  const Case cases[] = {
      {108, "tax021.lck", false, "Warning. Another user is loading Tax Master file."},
      {109, "tax020.lck", false, "Warning. Another user is updating Tax Master file."},
      {110, "tax022.lck", true, "Warning. Another user is running Tax Master file report."},
      {113, "tax025.lck", true, "Warning. Another user is running Tax Administration Codes file report."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TaxMasterForm& form = Ready(c.mode);
    const size_t writes = CardWrites();
    {
      // The inner block ends the hold, so the second Save below finds the mode's own lock free.
      LockHolder holder(Exe(c.lock));
      ASSERT_TRUE(holder.holding());
      owner_.script_answers({platform::IDCANCEL});
      form.Click("btnSave");
      EXPECT_EQ(BoxTexts().back(), c.text);
      EXPECT_EQ(owner_.boxes().back().style, c.question ? 65u : 48u);
      EXPECT_EQ(CardWrites(), writes);
    }
    // Another mode's lock does not stop this Save.
    LockHolder other(Exe(c.mode == 113 ? "tax022.lck" : "tax025.lck"));
    // The same form is used again, which also shows that a cancelled Save leaves it able to save.
    form.Click("btnSave");
    EXPECT_EQ(CardWrites(), writes + 1);
  }
}

TEST_F(TaxRunTest, SaveWithoutTheProgramDirectorySaysSo) {
  TaxMasterForm& form = Ready(110);
  // The setting is taken away after the form has loaded, so the directory has to be looked up when
  // Save is clicked and not remembered from the start.
  WriteConfiguration({{"TOOLKITEXE", ""}});
  form.Click("btnSave");
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text,
            "Environment variable TOOLKITEXE has not been set.\r\n"
            "Select the Environment option and set the environment variable.");
  EXPECT_EQ(owner_.boxes()[0].style, 16u);
  EXPECT_TRUE(cards_.tax_writes.empty());
}

// A lock file that cannot be opened at all: no run without it.
TEST_F(TaxRunTest, ALockFileThatCannotBeOpenedStopsTheRun) {
  TaxMasterForm& form = Ready(108);
  // The directory does not exist, so the lock file can be neither found nor created. The message
  // names tax021.lck, the first one a load opens.
  dirs_["TOOLKITEXE"] = root_ + "/no-such-directory";
  WriteConfiguration();
  form.Click("btnRun");
  EXPECT_TRUE(jobs_.calls.empty());
  EXPECT_TRUE(cards_.tax_writes.empty());
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text,
            "Unable to open lock file " + Exe("tax021.lck") + ":\r\nNo such file or directory");
  EXPECT_EQ(owner_.boxes()[0].style, 16u);
}

TEST_F(TaxRunTest, AFailedJobSaysWhyOnlyWhenThereIsSomethingToSay) {
  struct Case {
    int16_t mode;
    const char* io_error;
    bool shown;
  };
  // A reason that begins with "No I/O Error", in capitals or not and with more text after it,
  // counts as nothing to say, except in mode 113.
  const Case cases[] = {
      {110, "No I/O Error", false},
      {109, "NO I/O ERROR at all", false},
      {110, "*** Error (line 3 - taxtools) when reading file parm022", true},
      // The administration codes report always tells.
      {113, "No I/O Error", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.io_error);
    TaxMasterForm& form = Ready(c.mode);
    // Zero is the job's failure; the work functions in the tests below return 1 for a job that
    // ran.
    jobs_.result = 0;
    cards_.io_error = c.io_error;
    // The extra box in mode 113 is the one shown when the entry is stored, which happens before
    // the job fails.
    const size_t boxes = owner_.boxes().size() + (c.mode == 113 ? 1 : 0);
    form.Click("btnRun");
    EXPECT_EQ(owner_.boxes().size(), boxes + (c.shown ? 1 : 0));
    if (c.shown) {
      EXPECT_EQ(BoxTexts().back(), c.io_error);
    }
    EXPECT_FALSE(controls().enabled("cmdPrint"));
    EXPECT_TRUE(OutNames().empty());
  }
}

TEST_F(TaxRunTest, AnEmptyInputDirectoryKeyStopsTheRunBeforeAnyLock) {
  TaxMasterForm& form = Ready(110);
  WriteConfiguration({{"QLTIN", ""}});
  form.Click("btnRun");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "Environment variable QLTIN has not been set.\r\n"
                            "Select the Environment option and set the environment variable."}));
  EXPECT_EQ(owner_.boxes()[0].style, 16u);
  // Taking a lock would have created the file, so its absence shows that the settings are checked
  // first.
  EXPECT_FALSE(std::filesystem::exists(Exe("tax022.lck")));
  EXPECT_TRUE(jobs_.calls.empty());
}

// Every numbered name taken: said with the directory, the listing left where the job wrote it.
TEST_F(TaxRunTest, AllNumberedNamesTakenLeavesTheListing) {
  // Writes tax025.0 to tax025.998, which is the whole range of 999 names the run may try.
  for (int n = 0; n < 999; ++n) WriteFile(Out("tax025." + std::to_string(n)), "older");
  TaxMasterForm& form = Ready(113);
  form.Click("btnRun");
  const std::string text = BoxTexts().back();
  // Only the beginning is compared, so the text after the directory may vary.
  EXPECT_EQ(text.rfind("All numbered names tax025.0 to tax025.998 are taken in " + dirs_["TOOLKITOUT"] + ".", 0), 0u)
      << text;
  EXPECT_TRUE(form.LastListingPath.empty());
  EXPECT_FALSE(controls().enabled("cmdPrint"));
  EXPECT_TRUE(Free("tax025.lck"));
}

// A listing that cannot be given its name is said with the program's title; the results box goes.
TEST_F(TaxRunTest, AListingThatCannotBeRenamedIsSaidAndNotAnnounced) {
  TaxMasterForm& form = Ready(110);
  jobs_.work = [] { return 1u; };  // ran, but wrote no listing
  form.Click("btnRun");
  ASSERT_EQ(owner_.boxes().size(), 1u);
  // It names the listing where the job was to write it, in the run's directory, which stays.
  ASSERT_EQ(jobs_.calls.size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text,
            "Error renaming file " + jobs_.calls[0].directory + "/tax022.out." + std::strerror(ENOENT));
  EXPECT_TRUE(std::filesystem::is_directory(jobs_.calls[0].directory));
  EXPECT_EQ(owner_.boxes()[0].caption, "Toolkit");
  // The chosen name is kept although the rename failed. Print stays disabled, so the path does not
  // lead to a file that is not there.
  EXPECT_EQ(form.LastListingPath, Out("tax022.0"));
  EXPECT_FALSE(controls().enabled("cmdPrint"));
  EXPECT_FALSE(controls().visible("tbxDisplayTaxResults"));
  EXPECT_TRUE(Free("tax022.lck"));
}

TEST_F(TaxRunTest, AnUpdateWithoutItsInputFileDoesNotRun) {
  TaxMasterForm& form = Ready(109);
  // Removed after loading, so it is the run itself that has to look for the file.
  std::filesystem::remove(In("taxupdt"));
  form.Click("btnRun");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Unable to open required input file:\r\n" + In("taxupdt")}));
  EXPECT_TRUE(jobs_.calls.empty());
}

TEST_F(TaxRunTest, AJobThatCannotBeBoundIsAnError) {
  TaxMasterForm& form = Ready(110);
  // The library cannot be loaded here, which differs from a job that ran and failed. The lock was
  // already taken and the results box may be up, so both have to be undone on this path too.
  jobs_.unbound = true;
  form.Click("btnRun");
  EXPECT_EQ(BoxTexts().back(), "ERROR:  53 File not found\r\nQLTREPRT.so: cannot open shared object file");
  EXPECT_TRUE(Free("tax022.lck"));
  EXPECT_FALSE(controls().visible("tbxDisplayTaxResults"));
}

// The tax master listings print landscape in every mode, a page at each form feed.
TEST_F(TaxRunTest, TheListingPrintsLandscape) {
  TaxMasterForm& form = Ready(110);
  jobs_.work = [] {
    // The name is relative because the job works in the run's own directory. The text opens with a
    // form feed, which must not produce an empty first page: two form feeds give the two pages
    // expected below.
    std::ofstream("tax022.out") << "\fS A L E S  A N D  U S E  T A X  L I S T\nCA\n\fS A L E S  PAGE 2\nNY\n";
    return 1u;
  };
  form.Click("btnRun");
  // No must leave the printer untouched, and Print has to stay usable for the second try.
  owner_.script_answers({platform::IDNO});
  form.Click("cmdPrint");
  EXPECT_FALSE(printer_.begun);
  owner_.script_answers({platform::IDYES});
  form.Click("cmdPrint");
  EXPECT_TRUE(printer_.ended);
  EXPECT_EQ(printer_.orientation, 2);
  EXPECT_EQ(printer_.font, "Courier New");
  EXPECT_EQ(printer_.point_size, 7);
  ASSERT_EQ(printer_.pages.size(), 2u);
  EXPECT_EQ(printer_.pages[1].back(), "NY");

  // Print stays enabled after a listing has been made, so a file deleted since then has to be
  // noticed at the click.
  std::filesystem::remove(form.LastListingPath);
  owner_.script_answers({platform::IDYES});
  form.Click("cmdPrint");
  EXPECT_EQ(BoxTexts().back(), "Report file " + form.LastListingPath + " does not exist.");
  EXPECT_EQ(owner_.boxes().back().caption, "Toolkit");
}

}  // namespace
}  // namespace masters
