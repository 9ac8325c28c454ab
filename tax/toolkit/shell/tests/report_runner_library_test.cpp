// The report runner over NEXBASE's and the toolkit library's report exports, bound by name: a
// report written where the library says, its lock file left in TOOLKITEXE, and a typed name the
// libraries refuse shown with their text.
#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>

#include "adminlib/nexbase.h"
#include "adminlib/toolkit.h"
#include "library_setup.h"
#include "platform/window.h"
#include "shell/report_runner.h"

namespace shell {
namespace {

// The runner calls the exports through these pointer types after finding them by name, where
// nothing checks the signature. Comparing the types here turns a changed parameter list into a
// compile error.
static_assert(std::is_same_v<decltype(ReportCalls::NEXREPORT), decltype(&::NEXREPORT)>);
static_assert(std::is_same_v<decltype(ReportCalls::PCCREPORT), decltype(&::PCCREPORT)>);

class ReportRunnerLibraryTest : public ::testing::TestWithParam<int16_t> {
 protected:
  // The mode and title are set before DisplayForm, and the companies are checked after it, once
  // the list is filled. runner_ is the last member, so it is destroyed before the window and the
  // state it refers to.
  ReportRunnerLibraryTest() : setup_(testing::LibrarySetup::Use()), runner_(state_) {
    setup_.WriteCompanies({"ACME", "BETA"});
    platform::set_desktop_window(&window_);
    runner_.set_owner(&window_);
    runner_.SetMode(GetParam());
    runner_.SetTitle("Report");
    runner_.DisplayForm();
    runner_.CheckAll(true);
  }
  // The desktop window is a process-wide pointer to this fixture's member, so it is cleared before
  // window_ is destroyed.
  ~ReportRunnerLibraryTest() override { platform::set_desktop_window(nullptr); }

  const testing::LibrarySetup& setup_;
  ShellState state_;
  platform::RecordingWindow window_;
  ReportRunner runner_;
};

TEST_P(ReportRunnerLibraryTest, TheReportIsWrittenUnderTheLockAndNamedInTheQuestion) {
  ASSERT_EQ(runner_.controls().company_ids.size(), 2u) << state_.ErrorMessage;
  // Answering no declines the print offer, so the run ends after its single box.
  window_.script_answers({platform::IDNO});
  ASSERT_TRUE(runner_.Run()) << state_.ErrorMessage;
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text.rfind("Report completed and placed in: \r\n", 0), 0u) << window_.boxes()[0].text;
  EXPECT_TRUE(std::filesystem::is_regular_file(runner_.file_name())) << runner_.file_name();
  // Each mode has a lock file of its own, and the file is still there after the run.
  const char* lock = GetParam() == kModeCompanyProfileReport ? "/nexreport.lck" : "/pccreport.lck";
  EXPECT_TRUE(std::filesystem::exists(setup_.dir("exe") + lock));
}

TEST_P(ReportRunnerLibraryTest, ANameTheLibraryRefusesIsShownWithItsText) {
  // One name holds a path separator and the other a control character. Run returns true for both,
  // because a refusal by the library is shown to the user and does not count as a stopped run.
  for (const char* name : {"sub/report", "bad\tname"}) {
    SCOPED_TRACE(name);
    runner_.EditFileName(name);
    ASSERT_TRUE(runner_.Run());
    const auto boxes = window_.boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text.rfind("Error creating report:\r\n", 0), 0u) << boxes.back().text;
    // Only asks for some text after the prefix, so the library's wording can change without
    // breaking this test.
    EXPECT_GT(boxes.back().text.size(), std::string("Error creating report:\r\n").size());
    EXPECT_EQ(boxes.back().style, 64u);
  }
}

// Runs every test above once for each of the two reports.
INSTANTIATE_TEST_SUITE_P(BothReports, ReportRunnerLibraryTest,
                         ::testing::Values(kModeCompanyProfileReport, kModeProdConvReport));

}  // namespace
}  // namespace shell
