// Printing a listing onto a printer that records its pages: the page breaks at the listing's own
// headers, the orientation rule and the failures.
#include "shell/print_report.h"

#include <gtest/gtest.h>

#include "recording_printer.h"
#include "shell_fixture.h"

namespace shell {
namespace {

using testing::RecordingPrinter;

class PrintReportTest : public testing::ShellTest {
 protected:
  // Each line is ended with CR LF, and the path is fixed, so a test that calls this twice writes
  // to the same file both times.
  std::string Listing(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    const std::string path = root_ + "/listing.out";
    WriteFile(path, text);
    return path;
  }
  RecordingPrinter printer_;
};

TEST_F(PrintReportTest, PagesBreakBeforeTheListingsHeadersFromTheThirdLineOn) {
  const std::string header = "DOMICA      Company Profile Report        Page:    1";
  const std::string path = Listing({header, "", "ACME", header, "ZEBRA", "DOMICA      Company Profile Report  PAGE 3",
                                    "DOMICA Company Profile Report", "Company Profile Report Page: 4"});
  int16_t orientation = kLandscape;
  ASSERT_EQ(PrintReport(state_, path, "DOMICA", "Company Profile Report", orientation, printer_), kSuccess);
  EXPECT_EQ(printer_.font, "Fixedsys");
  EXPECT_DOUBLE_EQ(printer_.point_size, 8.25);
  EXPECT_EQ(printer_.orientation, kLandscape);
  ASSERT_EQ(printer_.pages.size(), 3u);
  EXPECT_EQ(printer_.pages[0], (std::vector<std::string>{header, "", "ACME"}));
  EXPECT_EQ(printer_.pages[1], (std::vector<std::string>{header, "ZEBRA"}));
  EXPECT_EQ(printer_.pages[2].size(), 3u);
  EXPECT_TRUE(printer_.ended);
}

TEST_F(PrintReportTest, AFormFeedStartsAPageOnceAndIsNotPrinted) {
  // The form feed on the first line must not leave an empty page in front. The third line breaks
  // by its form feed alone, having no header. The fourth has both a form feed and a header and
  // still makes one break, which gives three pages and not four.
  const std::string path = Listing({"\fHEADER Page: 1", "one", "\fnext company", "\fHEADER Page: 2", "two"});
  int16_t orientation = kPortrait;
  ASSERT_EQ(PrintReport(state_, path, "HEADER", "HEADER", orientation, printer_), kSuccess);
  ASSERT_EQ(printer_.pages.size(), 3u);
  EXPECT_EQ(printer_.pages[0], (std::vector<std::string>{"HEADER Page: 1", "one"}));
  EXPECT_EQ(printer_.pages[1], std::vector<std::string>{"next company"});
  EXPECT_EQ(printer_.pages[2], (std::vector<std::string>{"HEADER Page: 2", "two"}));
}

TEST_F(PrintReportTest, AnOrientationOtherThanPortraitOrLandscapeBecomesPortrait) {
  const std::string path = Listing({"line"});
  for (int16_t given : {0, 3, -1}) {
    // PrintReport takes the orientation by reference and writes the corrected value back, so each
    // round needs a fresh copy; both the caller's variable and the printer must end up with
    // portrait.
    int16_t orientation = given;
    ASSERT_EQ(PrintReport(state_, path, "P", "H", orientation, printer_), kSuccess);
    EXPECT_EQ(orientation, kPortrait);
    EXPECT_EQ(printer_.orientation, kPortrait);
  }
}

TEST_F(PrintReportTest, MissingArgumentsAndFilesFailWithTheirText) {
  struct Case {
    std::string file;
    std::string program;
    std::string header;
    const char* text;
  };
  const std::string path = Listing({"line"});
  // Each row spoils one argument and keeps the others valid, so the text shows which check
  // answered. The empty file name leaves two blanks in its message, and a named but absent file is
  // reported with an error number instead.
  const Case cases[] = {
      {"", "P", "H", "Report file  does not exist."},
      {path, "", "H", "No program name passed to function: PrintReport."},
      {path, "P", "", "No page header passed to function: PrintReport."},
      {root_ + "/none.out", "P", "H", "53 File not found"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    int16_t orientation = kPortrait;
    EXPECT_EQ(PrintReport(state_, test.file, test.program, test.header, orientation, printer_), kFailure);
    EXPECT_EQ(state_.ErrorMessage, std::string("Error in Public Function PrintReport:\r\n") + test.text);
    EXPECT_EQ(state_.MessageStyle, 16);
  }
  // All four failures come before Begin, so no document is ever opened on the printer.
  EXPECT_FALSE(printer_.begun);
}

TEST_F(PrintReportTest, APrinterFailureGivesItsText) {
  const std::string path = Listing({"line"});
  // Begin and the page calls still succeed here; only End returns false, and the text then comes
  // from the printer's error().
  printer_.fail_end = true;
  int16_t orientation = kPortrait;
  EXPECT_EQ(PrintReport(state_, path, "P", "H", orientation, printer_), kFailure);
  EXPECT_EQ(state_.ErrorMessage, "Error in Public Function PrintReport:\r\nThe printer refused the document.");
}

}  // namespace
}  // namespace shell
