// The report runner: Run, Save and Print of the four kinds, the listing's numbered name, the lock
// file against a second process holding it, and every message with its icon and title.
#include "reports/report_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/os.h"
#include "report_commands_fixture.h"

namespace reports {
namespace {

namespace fs = std::filesystem;

// Runs ReportJobRunner against a fake form, fake jobs and a counting clock, with real files and
// real locks in the fixture's directories. A run goes through fixed stages: directory keys and
// input file, lock, card, working directory, job, then the move of the listing to its numbered
// name. Most tests break one stage and check that the later ones did not happen and that the lock
// and the busy pointer were let go. Runner() must be called for a kind before a button handler is
// used. Boxes pile up in owner_ for the whole test, so loops look at those after a mark.
class ReportRunnerTest : public testing::ReportCommandsTest {
 protected:
  // Gives the form the state that receives a failed write's message, and creates the input file
  // the jurisdiction report insists on, so that only the test which deletes it meets that failure.
  ReportRunnerTest() {
    form_.state = &state_;
    WriteFile(In("taxjurpd"), "jurisdictions\n");
  }
  // Sets the current screen and builds a new runner, replacing the one before; a reference from an
  // earlier call is then no longer valid. A new runner starts with an empty ReportFileName.
  ReportJobRunner& Runner(int16_t kind) {
    state_.CurrentScreen = kind;
    const ReportKind* row = ReportKindOf(kind);
    // The fake form uses this path to record whether the lock was held at the moment of each card
    // write. For the transaction audit kind it is tax030.lck in the TOOLKITEXE directory.
    form_.lock_path = row != nullptr ? Exe(std::string(row->name) + ".lck") : std::string();
    runner_ = std::make_unique<ReportJobRunner>(state_, form_, ReportRunnerServices{jobs_, [this] { return cards_.LastIoError(); }, clock_}, &owner_,
                                                &results_);
    return *runner_;
  }
  // The boxes shown since the mark.
  std::vector<platform::RecordingWindow::Box> BoxesSince(size_t mark) const {
    // Both iterators must come from this one copy. The mark must not be larger than the number of
    // boxes, which holds as long as it was taken earlier in the same test.
    const auto all = owner_.boxes();
    return {all.begin() + static_cast<long>(mark), all.end()};
  }
  bool Exists(const std::string& path) const { return fs::exists(path); }
  // Names every entry in TOOLKITOUT, directories too, so a working directory left behind shows up
  // in the count. The sort is there because directory iteration has no fixed order.
  std::vector<std::string> OutputFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dirs_.at("TOOLKITOUT"))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::unique_ptr<ReportJobRunner> runner_;
};

std::string SuccessText(const std::string& name, const std::string& out) {
  // The two blanks after the name belong to the message and are compared exactly.
  return "Report file " + name + "  has been generated and is located in " + out + ".";
}

// The two audit kinds write a card and run in the owner window; the two code reports write none
// and run in the results window.
TEST_F(ReportRunnerTest, EachKindRunsItsJobInItsWindowUnderItsLock) {
  struct Case {
    int16_t kind;
    const char* job;
    bool card;
    bool junk;
    const char* listing;
  } cases[] = {
      {kTransactionAuditReport, "TAX030", true, false, "tax030.0"},
      {kReasonCodeReport, "TAX931", false, true, "tax931.0"},
      {kJurisdictionCodeReport, "TAX911", false, true, "tax911.0"},
      {kDetailAuditReport, "TAX032", true, false, "tax032.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    jobs_.calls.clear();
    form_.writes_under_lock.clear();
    const size_t mark = owner_.boxes().size();
    ReportJobRunner& runner = Runner(c.kind);
    runner.btnRun_Click();
    ASSERT_EQ(jobs_.calls.size(), 1u);
    EXPECT_EQ(jobs_.calls[0].library, "QLTREPRT");
    EXPECT_EQ(jobs_.calls[0].job, c.job);
    EXPECT_EQ(jobs_.calls[0].window, c.junk ? &results_ : &owner_);
    // A directory of the run's own inside TOOLKITOUT, gone afterwards.
    EXPECT_EQ(fs::path(jobs_.calls[0].directory).parent_path(), fs::path(dirs_["TOOLKITOUT"]));
    EXPECT_FALSE(Exists(jobs_.calls[0].directory));
    // One true means exactly one write, made while the lock was held; a write without the lock
    // would give false and a second write a longer vector.
    EXPECT_EQ(form_.writes_under_lock, c.card ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_TRUE(Exists(Out(c.listing)));
    EXPECT_EQ(runner.ReportFileName, Out(c.listing));
    EXPECT_TRUE(form_.enabled["cmdPrint"]);
    EXPECT_TRUE(form_.enabled["mnuPrint"]);
    const auto boxes = BoxesSince(mark);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, SuccessText(c.listing, dirs_["TOOLKITOUT"]));
    EXPECT_EQ(boxes[0].style, 64u);
    EXPECT_EQ(boxes[0].caption, "Reports");
    // The lock is named after the listing's stem, so tax931.0 leads to tax931.lck. The file
    // outlives the run, so its presence alone does not mean that somebody holds the lock.
    EXPECT_TRUE(Exists(Exe(std::string(c.job == std::string("TAX030") ? "tax030" : fs::path(c.listing).stem().string()) + ".lck")))
        << "the lock file stays";
    EXPECT_FALSE(owner_.busy());
  }
}

TEST_F(ReportRunnerTest, TheFirstFreeNumberIsTakenEveryRun) {
  struct Case {
    std::vector<int> present;
    int expected;
  } cases[] = {
      {{0, 1, 2, 3, 4}, 5},
      {{0, 1, 3, 4}, 2},  // a number freed by deleting an old listing is used again
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
      {{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Emptied for each case; otherwise listings from the case before would occupy numbers and
    // shift the expected one.
    fs::remove_all(dirs_["TOOLKITOUT"]);
    fs::create_directories(dirs_["TOOLKITOUT"]);
    for (int n : c.present) WriteFile(Out("tax030." + std::to_string(n)), "old\n");
    ReportJobRunner& runner = Runner(kTransactionAuditReport);
    runner.btnRun_Click();
    EXPECT_EQ(runner.ReportFileName, Out("tax030." + std::to_string(c.expected)));
    // The content has to be the new job's and not "old", which shows that the listing went to the
    // free name.
    EXPECT_EQ(ReadFile(Out("tax030." + std::to_string(c.expected))), "\fPRODUCT FILE PAGE 1\nline\n");
    EXPECT_EQ(owner_.boxes().back().text, SuccessText("tax030." + std::to_string(c.expected), dirs_["TOOLKITOUT"]));
  }
}

TEST_F(ReportRunnerTest, AllNamesTakenMovesNothingAndKeepsPrintAsItWas) {
  ReportJobRunner& runner = Runner(kTransactionAuditReport);
  runner.btnRun_Click();
  ASSERT_EQ(runner.ReportFileName, Out("tax030.0"));
  // The first run took number 0 and this loop fills 1 to 998, so all 999 names are taken when the
  // second run looks for one.
  for (int n = 1; n < 999; ++n) WriteFile(Out("tax030." + std::to_string(n)), "old\n");
  // Cleared so that the map shows only what the second run sets; it must stay empty, leaving Print
  // as the first run left it.
  form_.enabled.clear();
  const size_t mark = owner_.boxes().size();
  runner.btnRun_Click();
  const auto boxes = BoxesSince(mark);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Unable to print Tax Audit Report due to: \r\nNo free listing name in " + dirs_["TOOLKITOUT"]);
  EXPECT_EQ(boxes[0].style, 64u);
  EXPECT_EQ(runner.ReportFileName, Out("tax030.0")) << "the last listing stays the one to print";
  EXPECT_TRUE(form_.enabled.empty());
  EXPECT_EQ(ReadFile(Out("tax030.998")), "old\n");
  // 999 entries are exactly the listings 0 to 998, so a leftover working directory would make it
  // 1000.
  EXPECT_EQ(OutputFiles().size(), 999u) << "nothing moved and no working directory left";
}

// The three directory keys are checked before anything is touched: the message names the key, and
// there is no job, no card write and no lock file.
TEST_F(ReportRunnerTest, AMissingDirectoryKeyStopsBeforeTheLock) {
  for (const char* key : {"QLTIN", "TOOLKITOUT", "TOOLKITEXE"}) {
    SCOPED_TRACE(key);
    WriteConfiguration({{key, ""}});
    jobs_.calls.clear();
    ::unlink(Exe("tax030.lck").c_str());
    const size_t mark = owner_.boxes().size();
    Runner(kTransactionAuditReport).btnRun_Click();
    const auto boxes = BoxesSince(mark);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(key), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].style, 16u);
    EXPECT_EQ(boxes[0].caption, "Reports");
    EXPECT_TRUE(jobs_.calls.empty());
    EXPECT_TRUE(form_.writes_under_lock.empty());
    EXPECT_FALSE(Exists(Exe("tax030.lck"))) << "no lock taken";
  }
}

// The input file is looked for before the lock is taken, so no tax911.lck appears. This message
// has its own caption and style, unlike the failures of a job.
TEST_F(ReportRunnerTest, TheJurisdictionReportNeedsItsInputBeforeTheLock) {
  ::unlink(In("taxjurpd").c_str());
  Runner(kJurisdictionCodeReport).btnRun_Click();
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text, "Unable to open required input file:\r\n" + In("taxjurpd"));
  EXPECT_EQ(owner_.boxes()[0].style, 0u);
  EXPECT_EQ(owner_.boxes()[0].caption, "Toolkit");
  EXPECT_TRUE(jobs_.calls.empty());
  EXPECT_FALSE(Exists(Exe("tax911.lck")));
}

TEST_F(ReportRunnerTest, AJobThatFailsShowsItsTextAndLeavesPrintAlone) {
  struct Case {
    int16_t kind;
    const char* text;
  } cases[] = {
      {kTransactionAuditReport, "Unable to print Tax Audit Report due to: "},
      {kReasonCodeReport, "Unable to print Reason Codes Report due to: "},
      {kJurisdictionCodeReport, "Unable to print Jurisdiction Codes Report due to: "},
      {kDetailAuditReport, "Unable to print Tax Audit Report due to: "},
  };
  // A result of 0 is a failed job. The second line of the message is then the last I/O error,
  // which the runner fetches through the callback it was given in its services.
  jobs_.result = 0;
  cards_.io_error = "Error 12 opening audit file";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    form_.enabled.clear();
    const size_t mark = owner_.boxes().size();
    ReportJobRunner& runner = Runner(c.kind);
    runner.btnRun_Click();
    const auto boxes = BoxesSince(mark);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string(c.text) + "\r\nError 12 opening audit file");
    EXPECT_EQ(boxes[0].style, 64u);
    EXPECT_EQ(boxes[0].caption, "Reports");
    EXPECT_TRUE(form_.enabled.empty());
    // The runner is new for each kind, so the empty name shows that a failed job records no
    // listing to print.
    EXPECT_EQ(runner.ReportFileName, "");
  }
  EXPECT_TRUE(OutputFiles().empty()) << "no listing and no working directory left";
}

TEST_F(ReportRunnerTest, AJobThatCannotBeBoundFailsWithTheLoadersReason) {
  // With no job to call, the text after the line break is the loader's reason instead of an I/O
  // error.
  jobs_.unbound = true;
  Runner(kReasonCodeReport).btnRun_Click();
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text,
            "Unable to print Reason Codes Report due to: \r\nQLTREPRT.so: cannot open shared object file");
}

TEST_F(ReportRunnerTest, AFailedRenameNamesTheListingAndKeepsIt) {
  platform::OsOverride restore;
  // Both this call and link are made to fail, so that neither way of moving the listing can
  // succeed. errno is set because the message ends in its text.
  platform::os().rename_noreplace = [](const char*, const char*) {
    errno = EACCES;
    return -1;
  };
  platform::os().link = [](const char*, const char*) {
    errno = EACCES;
    return -1;
  };
  struct Case {
    int16_t kind;
    // After the rename message the transaction audit kind stops, while the other two kinds here
    // show their own failure text in a second box.
    bool failure_follows;
  } cases[] = {{kTransactionAuditReport, false}, {kDetailAuditReport, true}, {kReasonCodeReport, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    jobs_.calls.clear();
    const size_t mark = owner_.boxes().size();
    ReportJobRunner& runner = Runner(c.kind);
    runner.btnRun_Click();
    const auto boxes = BoxesSince(mark);
    ASSERT_EQ(boxes.size(), c.failure_follows ? 2u : 1u);
    const std::string name = std::string(ReportKindOf(c.kind)->name) + ".out";
    // The path inside the job's working directory, for example tax030.out. Here that directory
    // must survive the run, as it holds the only copy of the listing.
    const std::string listing = jobs_.calls[0].directory + "/" + name;
    EXPECT_EQ(boxes[0].text, "Error renaming file " + listing + "." + std::strerror(EACCES));
    EXPECT_EQ(boxes[0].style, 48u);
    EXPECT_EQ(boxes[0].caption, "Toolkit");
    EXPECT_TRUE(Exists(listing)) << "the listing stays where the job wrote it";
    if (c.failure_follows) {
      // rfind with position 0 tests for a prefix: the box has to begin with the kind's failure
      // text, and what follows is left open.
      EXPECT_EQ(boxes[1].text.rfind(ReportKindOf(c.kind)->failure, 0), 0u);
      EXPECT_EQ(boxes[1].style, 64u);
    }
    EXPECT_EQ(runner.ReportFileName, "");
  }
}

// The card is written after the lock is taken and before the job runs, so a failed write has to
// release the lock and the busy pointer and start no job.
TEST_F(ReportRunnerTest, ACardThatIsNotWrittenRunsNothing) {
  form_.write_result = shell::kFailure;
  Runner(kDetailAuditReport).btnRun_Click();
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text, "Invalid year in from date.");
  EXPECT_EQ(owner_.boxes()[0].style, 64u);
  EXPECT_EQ(owner_.boxes()[0].caption, "Reports");
  EXPECT_TRUE(jobs_.calls.empty());
  shell::ReportLock probe;
  // A separate lock object can take the file at once, which it could not do if the run still held
  // it.
  EXPECT_EQ(probe.TryTake(Exe("tax032.lck")), shell::ReportLock::Attempt::taken) << "the lock is let go";
  EXPECT_FALSE(owner_.busy());
}

TEST_F(ReportRunnerTest, ALockFileThatCannotBeOpenedStopsTheRun) {
  // Without its directory the lock file cannot be created. That is reported at once: no pause is
  // recorded, since waiting is meant for a lock that somebody else holds.
  fs::remove_all(dirs_["TOOLKITEXE"]);
  Runner(kTransactionAuditReport).btnRun_Click();
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text,
            "Unable to open lock file " + Exe("tax030.lck") + ":\r\n" + std::strerror(ENOENT));
  EXPECT_EQ(owner_.boxes()[0].style, 16u);
  EXPECT_TRUE(jobs_.calls.empty());
  EXPECT_TRUE(form_.writes_under_lock.empty()) << "no card written without its lock";
  EXPECT_TRUE(clock_.pauses.empty());
}

TEST_F(ReportRunnerTest, AnOutputDirectoryThatIsMissingStopsTheRunAndLetsTheLockGo) {
  fs::remove_all(dirs_["TOOLKITOUT"]);
  Runner(kReasonCodeReport).btnRun_Click();
  ASSERT_EQ(owner_.boxes().size(), 1u);
  // Only the start of the text is compared, as the rest of it is not fixed here.
  EXPECT_EQ(owner_.boxes()[0].text.rfind("Unable to make a working directory in " + dirs_["TOOLKITOUT"], 0), 0u);
  EXPECT_TRUE(jobs_.calls.empty());
  shell::ReportLock probe;
  // The working directory is made under the lock, so this failure has to leave the lock free
  // again.
  EXPECT_EQ(probe.TryTake(Exe("tax931.lck")), shell::ReportLock::Attempt::taken);
}

// The second process's lock as lslocks lists it: an OFD write lock on the file's inode (lslocks
// names no path for a lock that belongs to no process of its own).
bool ListedAsOfdLock(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  char wanted[128];
  // The fields follow the order of the --output columns below, so that a line can be compared as
  // text. Inode 1234 on device 8:1 gives "OFDLCK WRITE 1234 8:1".
  std::snprintf(wanted, sizeof wanted, "OFDLCK WRITE %llu %u:%u", static_cast<unsigned long long>(st.st_ino),
                major(st.st_dev), minor(st.st_dev));
  // Error output is dropped. If lslocks is not installed the shell still starts, no line arrives
  // and the answer is false, which is why the caller first tries whether the command runs.
  std::FILE* out = ::popen("lslocks --noheadings --raw --output TYPE,MODE,INODE,MAJ:MIN 2>/dev/null", "r");
  if (out == nullptr) return false;
  char line[4096];
  bool found = false;
  // Reads on to the end even after a match, so that the command can finish writing before the pipe
  // is closed.
  while (std::fgets(line, sizeof line, out) != nullptr) {
    if (std::string(line).rfind(wanted, 0) == 0) found = true;
  }
  ::pclose(out);
  return found;
}

// Run pauses 30 ms between tries, 6 times for three of the kinds and 31 times for the jurisdiction
// report, and then asks. That makes 180 ms and 930 ms before the question. Cancel ends the run
// with no job, no card write and the pointer no longer busy.
TEST_F(ReportRunnerTest, AnotherHolderMeansTheQuestionAfterTheKindsRetries) {
  struct Case {
    int16_t kind;
    const char* lock;
    size_t retries;
    const char* wait;
  } cases[] = {
      {kTransactionAuditReport, "tax030.lck", 6, "Another user is running the Tax Transaction Audit Report."},
      {kReasonCodeReport, "tax931.lck", 6, "Another user is running the Reason Codes Report."},
      {kJurisdictionCodeReport, "tax911.lck", 31, "Another user is running the Jurisdiction Codes Report."},
      {kDetailAuditReport, "tax032.lck", 6, "Another user is running the Tax audit report."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    masters::testing::LockHolder holder(Exe(c.lock));
    // The rest of the pass means nothing unless the lock is really held elsewhere, so the test
    // stops here if it is not.
    ASSERT_TRUE(holder.holding());
    if (std::system("lslocks --help >/dev/null 2>&1") == 0) { EXPECT_TRUE(ListedAsOfdLock(Exe(c.lock))); }
    clock_.pauses.clear();
    jobs_.calls.clear();
    form_.writes_under_lock.clear();
    const size_t mark = owner_.boxes().size();
    owner_.script_answers({platform::IDCANCEL});
    Runner(c.kind).btnRun_Click();
    // Compares the number of pauses and the length of each one together.
    EXPECT_EQ(clock_.pauses, std::vector<std::chrono::milliseconds>(c.retries, std::chrono::milliseconds(30)));
    const auto boxes = BoxesSince(mark);
    ASSERT_EQ(boxes.size(), 1u) << "Cancel gives up without another message";
    EXPECT_EQ(boxes[0].text, std::string(c.wait) +
                                 "\r\nClick OK to wait or Cancel to return to the report at a later time.");
    EXPECT_EQ(boxes[0].style, 65u);
    EXPECT_EQ(boxes[0].caption, "Reports");
    EXPECT_TRUE(jobs_.calls.empty());
    EXPECT_TRUE(form_.writes_under_lock.empty());
    EXPECT_FALSE(owner_.busy());
  }
}

TEST_F(ReportRunnerTest, OkWaitsOnAndAsksAgainAfterAsManyRetries) {
  masters::testing::LockHolder holder(Exe("tax030.lck"));
  ASSERT_TRUE(holder.holding());
  // The holder lets go during the third pause after the second question.
  clock_.on_pause = [&](int count) {
    // 6 pauses lead to the first question, 6 more to the second, and the third after that is
    // number 15. The next try then gets the lock, so no further pause is recorded.
    if (count == 15) holder.Release();
  };
  owner_.script_answers({platform::IDOK, platform::IDOK});
  ReportJobRunner& runner = Runner(kTransactionAuditReport);
  runner.btnRun_Click();
  EXPECT_EQ(clock_.pauses.size(), 15u);
  const auto boxes = owner_.boxes();
  // Two questions and the success message; the third question never comes because the lock was
  // free in time.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].style, 65u);
  EXPECT_EQ(boxes[1].style, 65u);
  EXPECT_EQ(boxes[2].text, SuccessText("tax030.0", dirs_["TOOLKITOUT"]));
  EXPECT_EQ(form_.writes_under_lock, std::vector<bool>{true});
  // The pointer: busy, default while asked, busy again after OK, default at the end.
  using E = platform::RecordingWindow::Event;
  const auto events = owner_.events();
  // The pointer is set back before each box, the success message included, so a box is never shown
  // while it is busy.
  const std::vector<E> expected = {E::busy, E::not_busy, E::box, E::busy, E::not_busy, E::box, E::busy,
                                   E::not_busy, E::box};
  EXPECT_EQ(events, expected);
}

// Save writes the card with the lock held, runs no job and says nothing when it succeeds.
TEST_F(ReportRunnerTest, SaveWritesTheCardUnderTheSameLock) {
  struct Case {
    int16_t kind;
    bool locked;
  } cases[] = {{kTransactionAuditReport, true}, {kDetailAuditReport, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    form_.writes_under_lock.clear();
    Runner(c.kind).btnSave_Click();
    EXPECT_EQ(form_.writes_under_lock, std::vector<bool>{c.locked});
  }
  EXPECT_TRUE(owner_.boxes().empty());
  EXPECT_TRUE(jobs_.calls.empty());
}

TEST_F(ReportRunnerTest, SavesWaitTextAndItsFailures) {
  {
    // Lives only in this block, so the saves further down do not meet a held lock.
    masters::testing::LockHolder holder(Exe("tax030.lck"));
    ASSERT_TRUE(holder.holding());
    owner_.script_answers({platform::IDCANCEL});
    Runner(kTransactionAuditReport).btnSave_Click();
    ASSERT_EQ(owner_.boxes().size(), 1u);
    // Save names the report differently from Run, which says "Tax Transaction Audit Report" for
    // the same lock and the same 6 retries.
    EXPECT_EQ(owner_.boxes()[0].text,
              "Another user is running the Transaction Audit Report.\r\nClick OK to wait or Cancel to return to "
              "the report at a later time.");
    EXPECT_EQ(clock_.pauses.size(), 6u);
    EXPECT_TRUE(form_.writes_under_lock.empty());
  }
  form_.write_result = shell::kFailure;
  Runner(kDetailAuditReport).btnSave_Click();
  ASSERT_EQ(owner_.boxes().size(), 2u);
  EXPECT_EQ(owner_.boxes()[1].text, "Invalid year in from date.");
  EXPECT_EQ(owner_.boxes()[1].caption, "Reports");

  // Save reports the two keys with different styles, 48 for QLTIN and 16 for TOOLKITEXE, whereas
  // Run shows 16 for both. In either case no card is written.
  struct Case {
    const char* key;
    unsigned style;
  } keys[] = {{"QLTIN", 48u}, {"TOOLKITEXE", 16u}};
  for (const Case& c : keys) {
    SCOPED_TRACE(c.key);
    WriteConfiguration({{c.key, ""}});
    form_.writes_under_lock.clear();
    Runner(kTransactionAuditReport).btnSave_Click();
    EXPECT_NE(owner_.boxes().back().text.find(c.key), std::string::npos);
    EXPECT_EQ(owner_.boxes().back().style, c.style);
    EXPECT_TRUE(form_.writes_under_lock.empty());
  }
}

TEST_F(ReportRunnerTest, PrintAsksFirst) {
  ReportJobRunner& runner = Runner(kTransactionAuditReport);
  runner.btnRun_Click();
  const size_t mark = owner_.boxes().size();
  // One answer for each of the two print clicks below, used up in this order.
  owner_.script_answers({platform::IDNO, platform::IDYES});
  runner.cmdPrint_Click();
  EXPECT_TRUE(form_.printed.empty()) << "No prints nothing";
  runner.cmdPrint_Click();
  // The form is handed the full path of the last listing, and only after the Yes.
  EXPECT_EQ(form_.printed, std::vector<std::string>{Out("tax030.0")});
  const auto boxes = BoxesSince(mark);
  // Just the two questions: a print that succeeds shows no message of its own.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Do you want to print the report file?");
  EXPECT_EQ(boxes[0].style, 36u);
  EXPECT_EQ(boxes[0].caption, "Toolkit");
}

TEST_F(ReportRunnerTest, APrintThatFailsIsShown) {
  ReportJobRunner& runner = Runner(kTransactionAuditReport);
  runner.btnRun_Click();
  ::unlink(Out("tax030.0").c_str());
  // The fake form does not look at the disk, so its result is set to failure to go with the
  // deleted file.
  form_.print_result = shell::kFailure;
  const size_t mark = owner_.boxes().size();
  owner_.script_answers({platform::IDYES});
  runner.cmdPrint_Click();
  const auto boxes = BoxesSince(mark);
  // The question comes first, as for any print, and the failure follows in the second box.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "Report file " + Out("tax030.0") + " does not exist.");
  EXPECT_EQ(boxes[1].style, 48u);
  EXPECT_EQ(boxes[1].caption, "Toolkit");
}

// SuppressEvents makes the handler return before it asks, so there is neither a question nor a
// print.
TEST_F(ReportRunnerTest, PrintWhileTheFormIsFilledDoesNothing) {
  ReportJobRunner& runner = Runner(kTransactionAuditReport);
  state_.SuppressEvents = true;
  runner.cmdPrint_Click();
  EXPECT_TRUE(owner_.boxes().empty());
  EXPECT_TRUE(form_.printed.empty());
}

}  // namespace
}  // namespace reports
