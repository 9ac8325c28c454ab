// The two reports run through the libraries and printed to PDF: pdftotext finds a page for each
// page the report file starts (at its page headers and its form feeds), the first beginning with
// the report's header.
#include <gtest/gtest.h>
#include <stdio.h>

#include <fstream>

#include "library_setup.h"
#include "platform/window.h"
#include "qt_printer.h"
#include "shell/controller_objects.h"
#include "shell/print_report.h"
#include "widget_fixture.h"

namespace shell_qt {
namespace {

// Splits the output of pdftotext at its form feeds. One ends each page, so "A\fB\f" gives "A", "B"
// and an empty piece that is dropped at the end. If the pipe cannot be opened, or the tool prints
// nothing, the result is empty and the caller's assertion stops the test.
std::vector<std::string> PdfPages(const std::string& pdf) {
  std::vector<std::string> pages(1);
  FILE* pipe = popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r");
  if (pipe == nullptr) return {};
  // The character is held in an int so that EOF stays distinct from every byte value.
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c == '\f') {
      pages.emplace_back();
    } else {
      pages.back() += static_cast<char>(c);
    }
  }
  pclose(pipe);
  if (pages.back().find_first_not_of(" \n") == std::string::npos) pages.pop_back();
  return pages;
}

std::string FirstLine(const std::string& page) {
  const std::size_t start = page.find_first_not_of(" \n");
  // With no line break after the start, find gives npos and substr simply runs to the end of the
  // page.
  return start == std::string::npos ? "" : page.substr(start, page.find('\n', start) - start);
}

class ReportPrintTest : public testing::WidgetTest, public ::testing::WithParamInterface<int16_t> {
 protected:
  ReportPrintTest() : setup_(shell::testing::LibrarySetup::Use()), printer_(root_ + "/report.pdf") {
    std::vector<std::string> ids;
    // Twelve companies, CO100 to CO111, are enough to carry either report past one page, which the
    // last expectation of the test requires.
    for (int i = 0; i < 12; ++i) ids.push_back("CO" + std::to_string(100 + i));
    setup_.WriteCompanies(ids);
    state_.DefaultPrinter = &printer_;
  }
  const shell::testing::LibrarySetup& setup_;
  QtListingPrinter printer_;
};

TEST_P(ReportPrintTest, PagesBreakWhereTheReportsHeadersStand) {
  platform::RecordingWindow window;
  // Takes the place of the reports form: StartReportRunner calls it with the runner, and the whole
  // run happens inside. The owner and the scripted Yes must be set before Run, which may put its
  // question to the window.
  state_.ShowReportsForm = [&](shell::ReportRunner& runner) {
    runner.set_owner(&window);
    runner.CheckAll(true);
    window.script_answers({platform::IDYES});
    EXPECT_TRUE(runner.Run()) << state_.ErrorMessage;
    runner.Unload();
  };
  shell::StartReportRunner(state_, nullptr, GetParam());
  // Checked before the exact count, because the message of the next assertion reads the last box
  // and needs one to exist.
  ASSERT_GE(window.boxes().size(), 1u);
  ASSERT_EQ(window.boxes().size(), 1u) << window.boxes().back().text;

  const bool profile = GetParam() == shell::kModeCompanyProfileReport;
  const std::string program = profile ? "DOMICA" : "PRODUCT CODE CONVERSION REPORT";
  const std::string header = profile ? "Company Profile Report" : "PRODUCT CODE CONVERSION REPORT";
  std::string report = window.boxes()[0].text;
  // The path of the report file is the second line of the box's text, so the first line is cut off
  // with its two-character line end, then all after the path.
  report = report.substr(report.find("\r\n") + 2);
  report = report.substr(0, report.find("\r\n"));
  std::ifstream in(report);
  int page_starts = 0;
  int line_number = 0;
  for (std::string line; std::getline(in, line); ++line_number) {
    const bool form_feed = !line.empty() && line.front() == '\f';
    if ((line_number >= 2 && shell::IsPageHeaderLine(line, program, header)) || (form_feed && line_number > 0)) {
      ++page_starts;
    }
  }
  const std::vector<std::string> pages = PdfPages(root_ + "/report.pdf");
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(static_cast<int>(pages.size()), page_starts + 1);
  EXPECT_NE(FirstLine(pages[0]).find(header), std::string::npos) << FirstLine(pages[0]);
  EXPECT_GE(pages.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(BothReports, ReportPrintTest,
                         ::testing::Values(shell::kModeCompanyProfileReport, shell::kModeProdConvReport));

}  // namespace
}  // namespace shell_qt
