// The report runner over report calls that record their arguments: the request check, the block
// and flags, the lock file (refused through the OS-call table, and held by another process), the
// export's failure and success with the print offer, and the starters' late-bound settings.
#include "shell/report_runner.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/os.h"
#include "platform/window.h"
#include "recording_printer.h"
#include "shell/controller_objects.h"
#include "shell/report_lock.h"
#include "shell_fixture.h"

namespace shell {
namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

// One record for both exports, whose parameters differ in order and width. The -1 defaults cannot
// be confused with a flag passed as 0 or 1.
struct ReportCall {
  std::string block;
  int32_t count = 0;
  std::string name;
  int keep = -1;
  int production = -1;
};
// The fakes must convert to plain function pointers and so cannot capture anything; their records
// and settings live in globals, which the fixture's constructor resets for each test.
std::vector<ReportCall> g_calls;
bool g_fail = false;
std::string g_written;  // the report the fake export names

// The same buffer carries the error text or the path of the finished report, and the return value
// of the fake says which. The caller's buffer must have room for the text and its terminating
// null.
void Answer(char* message) {
  std::strcpy(message, g_fail ? "Error while opening Domica files." : g_written.c_str());
}

// The first export takes the name before the keep flag and the second takes it after; both fakes
// store the values in the record's order. They return 1 for success and 0 for failure.
const ReportCalls kFakeCalls = {
    [](const char* ids, int32_t count, const char* name, int16_t keep, int16_t production, char* message) {
      g_calls.push_back({ids, count, name, keep, production});
      Answer(message);
      return static_cast<int16_t>(g_fail ? 0 : 1);
    },
    [](const char* ids, int32_t count, uint8_t keep, const char* name, uint8_t production, char* message) {
      g_calls.push_back({ids, count, name, keep, production});
      Answer(message);
      return static_cast<uint8_t>(g_fail ? 0 : 1);
    },
};

// Identifiers are padded to 20 characters, as in "ACME" plus 16 blanks. An identifier longer than
// 20 would make the unsigned subtraction wrap round.
std::vector<std::string> FiveCompanies() {
  std::vector<std::string> ids;
  for (const char* id : {"ACME", "BETA", "CASA", "DELTA", "ECHO"}) ids.push_back(std::string(id) + std::string(20 - std::strlen(id), ' '));
  return ids;
}

class ReportRunnerTest : public testing::ShellTest {
 protected:
  ReportRunnerTest() : runner_(state_, kFakeCalls) {
    ConfigureAll();
    g_calls.clear();
    g_fail = false;
    // The file has to exist because a yes to the print offer reads it from the path that the fake
    // export returns.
    g_written = dirs_["TOOLKITOUT"] + "/nexreport";
    WriteFile(g_written, "DOMICA   Company Profile Report   Page: 1\r\nACME\r\n");
    state_.DefaultPrinter = &printer_;
    runner_.set_owner(&window_);
    Open(kModeCompanyProfileReport);
  }
  // Sets everything before DisplayForm, which fills the window from it, and can be called again to
  // reopen the same runner in another mode.
  void Open(int16_t mode) {
    runner_.set_company_source([](ShellState&, std::vector<std::string>& ids) {
      ids = FiveCompanies();
      return kSuccess;
    });
    runner_.SetMode(mode);
    runner_.SetTitle("Nexus Report");
    runner_.SetProgName("DOMICA");
    runner_.SetPageHeader("Company Profile Report");
    runner_.SetPageOrient(1);
    runner_.DisplayForm();
  }
  std::string LockPath(const char* name = "nexreport.lck") { return dirs_["TOOLKITEXE"] + "/" + name; }
  // The next count lock requests refused with error; then the real call.
  static void RefuseLocks(int count, int error) {
    // Statics are visible in the lambda without a capture, which the plain function pointer in the
    // table requires. left and code are set anew by each call, but real is initialised once: a
    // second call would otherwise pick up the replacement as the real function, and it would call
    // itself without end. The replaced entry stays in the table on return, so callers declare an
    // OsOverride first.
    static int left;
    static int code;
    static auto real = platform::os().lock;
    left = count;
    code = error;
    platform::os().lock = [](int fd, int cmd, struct flock* lock) {
      if (left > 0) {
        --left;
        errno = code;
        return -1;
      }
      return real(fd, cmd, lock);
    };
  }

  platform::RecordingWindow window_;
  testing::RecordingPrinter printer_;
  ReportRunner runner_;
};

TEST_F(ReportRunnerTest, TheWindowOpensWithTheCompaniesAndTheModesFileName) {
  EXPECT_TRUE(runner_.controls().report_frame_shown);
  EXPECT_EQ(runner_.controls().company_ids.size(), 5u);
  EXPECT_EQ(runner_.controls().file_name, "nexreport");
  EXPECT_EQ(runner_.controls().caption, "Nexus Report");
  Open(kModeProdConvReport);
  EXPECT_EQ(runner_.controls().file_name, "prodconv");
  // A mode that is neither report empties the company list, hides the report frame and replaces
  // the title, although Open has set one.
  Open(3);
  EXPECT_EQ(runner_.controls().caption, "No Title Specified");
  EXPECT_TRUE(runner_.controls().company_ids.empty());
  EXPECT_FALSE(runner_.controls().report_frame_shown);
}

TEST_F(ReportRunnerTest, ARequestNeedsACompanyAndAFileName) {
  // The file name is already filled in by the mode, so the missing company is the only fault here.
  // Three checks give two boxes, since the valid request shows none.
  EXPECT_FALSE(runner_.ValidReport());
  runner_.ClickCompany(0, true);
  runner_.EditFileName("");
  EXPECT_FALSE(runner_.ValidReport());
  runner_.EditFileName("mine");
  EXPECT_TRUE(runner_.ValidReport());
  const auto boxes = window_.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "No company IDs selected.");
  EXPECT_EQ(boxes[1].text, "Report file name required.");
  EXPECT_EQ(boxes[1].style, 64u);
  EXPECT_EQ(boxes[1].caption, "Nexus Report");
}

TEST_F(ReportRunnerTest, TwoOfFiveCompaniesMakeA41CharacterBlockAndTheFlagsFollowTheBoxes) {
  // Clicked in the order 3, 1, but the block follows the list: BETA, then DELTA. Two identifiers
  // of 20 characters and one closing blank make 41.
  runner_.ClickCompany(3, true);
  runner_.ClickCompany(1, true);
  runner_.SetOverwrite(true);
  window_.script_answers({IDNO});
  ASSERT_TRUE(runner_.Run());
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].block, "BETA                DELTA                ");
  EXPECT_EQ(g_calls[0].block.size(), 41u);
  EXPECT_EQ(g_calls[0].count, 2);
  EXPECT_EQ(g_calls[0].name, "nexreport");
  // The overwrite box sets the argument recorded as keep, 1 when checked and 0 when cleared; the
  // production box does the same for its own.
  EXPECT_EQ(g_calls[0].keep, 1);
  EXPECT_EQ(g_calls[0].production, 0);

  runner_.SetOverwrite(false);
  runner_.SetProduction(true);
  window_.script_answers({IDNO});
  ASSERT_TRUE(runner_.Run());
  EXPECT_EQ(g_calls[1].keep, 0);
  EXPECT_EQ(g_calls[1].production, 1);
}

TEST_F(ReportRunnerTest, ACompletedReportIsOfferedForPrintingAndPrintedOnYes) {
  runner_.CheckAll(true);
  window_.script_answers({IDYES});
  ASSERT_TRUE(runner_.Run());
  EXPECT_EQ(runner_.file_name(), g_written);
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text,
            "Report completed and placed in: \r\n" + g_written + "\r\nDo you want to print it now ?");
  // In the Windows message box values, 36 is the question icon, 32, plus the yes and no buttons,
  // 4.
  EXPECT_EQ(window_.boxes()[0].style, 36u);
  EXPECT_EQ(g_calls[0].count, 5);
  // The listing's header is on its first line, where it starts no new page, so both lines share
  // one page.
  ASSERT_EQ(printer_.pages.size(), 1u);
  EXPECT_EQ(printer_.pages[0][1], "ACME");
}

TEST_F(ReportRunnerTest, ARunnerWithoutAProgramNameCannotPrint) {
  runner_.SetProgName("");
  runner_.ClickCompany(0, true);
  window_.script_answers({IDYES});
  // The report itself was written, so Run still returns true; the print failure appears in a
  // second box after the offer.
  ASSERT_TRUE(runner_.Run());
  ASSERT_EQ(window_.boxes().size(), 2u);
  EXPECT_EQ(window_.boxes()[1].text,
            "Error in Public Function PrintReport:\r\nNo program name passed to function: PrintReport.");
  EXPECT_FALSE(printer_.begun);
}

TEST_F(ReportRunnerTest, TheConversionReportPrintsByItsOwnHeaderWhateverItsOpenerSet) {
  Open(kModeProdConvReport);
  // With these settings empty, printing would fail as in the test above. The single box shows that
  // the mode's own header was used instead, and the form feed together with the second header
  // gives exactly two pages.
  runner_.SetProgName("");
  runner_.SetPageHeader("");
  WriteFile(g_written, "PRODUCT CODE CONVERSION REPORT   Page:#0001\r\nA\r\nB\r\n"
                       "\fPRODUCT CODE CONVERSION REPORT   Page:#0002\r\nC\r\n");
  runner_.ClickCompany(0, true);
  window_.script_answers({IDYES});
  ASSERT_TRUE(runner_.Run());
  EXPECT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(printer_.pages.size(), 2u);
}

TEST_F(ReportRunnerTest, AFailedExportShowsItsTextAndOffersNoPrinting) {
  g_fail = true;
  runner_.ClickCompany(0, true);
  // A failed export is shown by Run itself, which then returns true; false is kept for runs that
  // stop with their text in state_.ErrorMessage.
  ASSERT_TRUE(runner_.Run());
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text, "Error creating report:\r\nError while opening Domica files.");
  EXPECT_EQ(window_.boxes()[0].style, 64u);
}

TEST_F(ReportRunnerTest, AMissingKeyStopsTheRunAndOkShowsItOnce) {
  WriteConfiguration({{"TOOLKITOUT", ""}});
  runner_.ClickCompany(0, true);
  // OkButton shows the text of the stopped run. The setting is checked before the export is
  // called, so no call is recorded.
  runner_.OkButton();
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_NE(window_.boxes()[0].text.find("TOOLKITOUT has not been set"), std::string::npos);
  EXPECT_EQ(window_.boxes()[0].style, 16u);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(ReportRunnerTest, AnExportThatCannotBeBoundStopsAndLetsGoOfTheLock) {
  // Both entries are null, so the run has no export to call and returns false, unlike an export
  // that was called and failed.
  ReportRunner unbound(state_, ReportCalls{nullptr, nullptr});
  unbound.set_company_source([](ShellState&, std::vector<std::string>& ids) {
    ids = FiveCompanies();
    return kSuccess;
  });
  unbound.SetMode(kModeProdConvReport);
  unbound.DisplayForm();
  unbound.ClickCompany(0, true);
  EXPECT_FALSE(unbound.Run());
  EXPECT_EQ(state_.ErrorMessage.rfind("Error occurred: \r\n", 0), 0u);
  // Taking the lock from a separate object checks that the early return did not leave it refused
  // to the next user.
  ReportLock lock;
  EXPECT_EQ(lock.TryTake(LockPath("pccreport.lck")), ReportLock::Attempt::taken);
}

TEST_F(ReportRunnerTest, FiveRefusalsAreWaitedOutWithoutAQuestion) {
  platform::OsOverride restore;
  // The sixth attempt is granted, so the user sees nothing of the wait; one refusal more, as in
  // the next test, brings the question.
  RefuseLocks(5, EAGAIN);
  runner_.ClickCompany(0, true);
  window_.script_answers({IDNO});
  ASSERT_TRUE(runner_.Run());
  ASSERT_EQ(window_.boxes().size(), 1u);  // only the print offer
  EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(ReportRunnerTest, SixRefusalsAskAndOkWaitsOnWhileCancelGivesNoReport) {
  platform::OsOverride restore;
  runner_.ClickCompany(0, true);
  // EACCES here and EAGAIN below are both treated as a lock held by someone else, since a
  // conflicting request may fail with either. Cancel ends the run with true and without an export.
  RefuseLocks(6, EACCES);
  window_.script_answers({IDCANCEL});
  ASSERT_TRUE(runner_.Run());
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text,
            "Another user is running the Nexus report.\r\n"
            "Click OK to wait or Cancel to return to the report at a later time.");
  EXPECT_EQ(window_.boxes()[0].style, 65u);
  EXPECT_TRUE(g_calls.empty());

  RefuseLocks(6, EAGAIN);
  // OK starts another round of attempts, and the refusals are used up by then. The three boxes
  // include the one from the cancelled run.
  window_.script_answers({IDOK, IDNO});
  ASSERT_TRUE(runner_.Run());
  EXPECT_EQ(window_.boxes().size(), 3u);  // the question, then the print offer
  EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(ReportRunnerTest, AnotherRefusalStopsWithTheLockPath) {
  platform::OsOverride restore;
  // ENOLCK does not mean that another user holds the lock, so a single refusal stops the run
  // without waiting or asking.
  RefuseLocks(1, ENOLCK);
  runner_.ClickCompany(0, true);
  runner_.OkButton();
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_NE(window_.boxes()[0].text.find(LockPath()), std::string::npos) << window_.boxes()[0].text;
  EXPECT_EQ(window_.boxes()[0].style, 16u);
  EXPECT_TRUE(g_calls.empty());
}

// A window whose first box releases the lock that a Python process holds.
class ReleasingWindow : public platform::RecordingWindow {
 public:
  int message_box(std::string_view text, std::string_view caption, unsigned style) override {
    if (holder != nullptr) {
      // The holder waits for a line on its input, so this lets it finish, and pclose waits until
      // it has exited. The lock is thus gone before the answer is returned and the next attempt is
      // made. Clearing holder limits this to the first box.
      std::fputs("release\n", holder);
      pclose(holder);
      holder = nullptr;
    }
    return platform::RecordingWindow::message_box(text, caption, style);
  }
  FILE* holder = nullptr;
};

TEST_F(ReportRunnerTest, ALockHeldByAnotherProcessIsAskedAboutAndTakenAfterItsRelease) {
  const std::string marker = root_ + "/held";
  // A second process is needed because fcntl record locks do not conflict within one process. The
  // script creates the marker only after it has the lock, so waiting for the marker ensures that
  // the runner meets a held lock.
  const std::string command = "python3 -c 'import fcntl, os, sys\n"
                              "f = open(sys.argv[1], \"a+\")\n"
                              "fcntl.lockf(f, fcntl.LOCK_EX)\n"
                              "open(sys.argv[2], \"w\").close()\n"
                              "sys.stdin.readline()' " +
                              LockPath() + " " + marker;
  ReleasingWindow window;
  window.holder = popen(command.c_str(), "w");
  ASSERT_NE(window.holder, nullptr);
  while (!std::filesystem::exists(marker)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  runner_.set_owner(&window);
  runner_.ClickCompany(0, true);
  window.script_answers({IDOK, IDNO});
  ASSERT_TRUE(runner_.Run());
  ASSERT_EQ(window.boxes().size(), 2u);
  EXPECT_EQ(window.boxes()[0].style, 65u);
  EXPECT_EQ(window.boxes()[1].style, 36u);
  EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(ReportRunnerTest, StartersSetTheRunnerByNameBeforeShowingIt) {
  struct Seen {
    int16_t mode;
    std::string title, header, program;
    int16_t orientation;
  };
  std::vector<Seen> seen;
  // Stands in for showing the form and runs inside StartReportRunner, so what it sees was set
  // beforehand. The strings are copied because Unload lets go of the runner, and ReportsObject is
  // empty afterwards.
  state_.ShowReportsForm = [&](ReportRunner& runner) {
    EXPECT_EQ(ReportRunnerOf(state_.ReportsObject.get()), &runner);
    seen.push_back({runner.mode(), runner.title(), runner.page_header(), runner.prog_name(), runner.page_orient()});
    runner.Unload();
  };
  platform::RecordingWindow starter;
  StartReportRunner(state_, &starter, kModeCompanyProfileReport);
  StartReportRunner(state_, &starter, kModeProdConvReport);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].title, "Nexus Report");
  EXPECT_EQ(seen[0].header, "Company Profile Report");
  EXPECT_EQ(seen[0].program, "DOMICA");
  EXPECT_EQ(seen[0].orientation, 1);
  EXPECT_EQ(seen[1].mode, kModeProdConvReport);
  EXPECT_EQ(seen[1].title, "Product Code Conversion Report");
  EXPECT_EQ(seen[1].header, "PRODUCT CODE CONVERSION REPORT");
  EXPECT_EQ(seen[1].program, "PRODUCT CODE CONVERSION REPORT");
  EXPECT_EQ(state_.ToolMode, kModeProdConvReport);
  EXPECT_FALSE(state_.ReportsObject);
}

}  // namespace
}  // namespace shell
