// The update-file utilities and the report runner as dialogs: the panels of the actions, a run
// from the Run button, the report's request check; and a listing printed to PDF, read back with
// pdftotext for its page breaks.
#include <gtest/gtest.h>
#include <stdio.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "file_utils_dialog.h"
#include "qt_printer.h"
#include "report_dialog.h"
#include "shell/print_report.h"
#include "widget_fixture.h"

namespace shell_qt {
namespace {

using shell::UtilityAction;

shell::Status TwoCompanies(shell::ShellState&, std::vector<std::string>& ids) {
  ids = {"ACME                ", "ZEBRA CO            "};
  return shell::kSuccess;
}

std::vector<std::string> g_merged;

const shell::UpdateFileCalls kCalls = {
    [](const char*, int32_t, const char*, const char*, const char*) -> uint8_t { return 1; },
    [](const char*, int32_t, const char*, const char*) -> uint8_t { return 1; },
    [](const char*, int32_t, const char*, const char*) -> uint8_t { return 1; },
    [](const char* names, int32_t count, const char*, const char*) -> uint8_t {
      for (int32_t i = 0; i < count; ++i) g_merged.emplace_back(names + i * 29, 29);
      return 1;
    },
    [](char* buffer) { return buffer; },
};

class ControllerDialogsTest : public testing::WidgetTest {
 protected:
  ControllerDialogsTest() {
    ConfigureAll();
    g_merged.clear();
  }
};

TEST_F(ControllerDialogsTest, TheUtilitiesShowThePanelOfEachActionAndMergeTheChosenFiles) {
  for (const char* name : {"ACME.nex0.001", "ACME.nex1.000", "ZEBRA CO.nex0.000"}) {
    WriteFile(dirs_["QLTIN"] + "/" + name, "x");
  }
  shell::FileUtils utils(state_, kCalls);
  utils.set_company_source(TwoCompanies);
  utils.SetMode(shell::kModeNexusFileUtilities);
  utils.SetTitle(shell::kNexusFileUtilitiesTitle);
  bool shown = false;
  state_.ShowFileUtilsForm = [&](shell::FileUtils& form) {
    FileUtilsDialog dialog(form, nullptr);
    dialog.resize(760, 480);
    dialog.show();
    Settle();
    EXPECT_EQ(dialog.windowTitle().toStdString(), shell::kNexusFileUtilitiesTitle);
    EXPECT_EQ(dialog.current_option()->text(), "Create Base Update File");
    EXPECT_TRUE(dialog.company_panel()->isVisible());
    EXPECT_TRUE(dialog.company_list()->item(0)->isSelected());
    Screenshot(&dialog, "file_utils_base");

    dialog.action(UtilityAction::view)->trigger();
    Settle();
    EXPECT_FALSE(dialog.company_panel()->isVisible());
    EXPECT_TRUE(dialog.view_list()->isVisible());
    EXPECT_EQ(dialog.view_list()->count(), 3);
    Screenshot(&dialog, "file_utils_view");

    dialog.action(UtilityAction::merge)->trigger();
    Settle();
    EXPECT_TRUE(dialog.merge_list()->isVisible());
    ASSERT_EQ(dialog.merge_list()->count(), 2);
    QListWidget* merge = dialog.merge_list();
    QTest::mouseClick(merge->viewport(), Qt::LeftButton, {}, merge->visualItemRect(merge->item(1)).center());
    Settle();
    Screenshot(&dialog, "file_utils_merge");
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnRunUtils"), Qt::LeftButton);
    Settle();
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnCancelUtils"), Qt::LeftButton);
    Settle();
    shown = true;
  };
  utils.DisplayForm();
  EXPECT_TRUE(shown);
  EXPECT_EQ(g_merged, (std::vector<std::string>{"ACME.nex0.001" + std::string(16, ' '),
                                                "ZEBRA CO.nex0.000" + std::string(12, ' ')}));
  EXPECT_TRUE(answerer_.boxes.empty());
}

TEST_F(ControllerDialogsTest, TheReportWindowChecksTheRequestBeforeRunning) {
  shell::ReportRunner runner(state_, shell::ReportCalls{});
  runner.set_company_source(TwoCompanies);
  runner.SetMode(shell::kModeCompanyProfileReport);
  runner.SetTitle("Nexus Report");
  state_.ShowReportsForm = [&](shell::ReportRunner& form) {
    ReportDialog dialog(form, nullptr);
    dialog.resize(560, 340);
    dialog.show();
    Settle();
    EXPECT_EQ(dialog.windowTitle(), "Nexus Report");
    EXPECT_EQ(dialog.file_name()->text(), "nexreport");
    EXPECT_EQ(dialog.company_list()->count(), 2);
    Screenshot(&dialog, "general_reports");
    QTest::mouseClick(dialog.ok_button(), Qt::LeftButton);
    Settle();
    dialog.reject();
  };
  runner.DisplayForm();
  ASSERT_EQ(answerer_.boxes.size(), 1u);
  EXPECT_EQ(answerer_.boxes[0].text, "No company IDs selected.");
  EXPECT_EQ(answerer_.boxes[0].title, "Nexus Report");
}

class PdfPrintTest : public testing::WidgetTest {
 protected:
  // The PDF's text, pages separated by form feeds.
  std::string PdfText(const std::string& pdf) {
    const std::string command = "pdftotext -layout '" + pdf + "' -";
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char chunk[4096];
    while (size_t got = fread(chunk, 1, sizeof chunk, pipe)) text.append(chunk, got);
    pclose(pipe);
    return text;
  }
  static std::vector<std::string> Pages(const std::string& text) {
    std::vector<std::string> pages(1);
    for (char c : text) {
      if (c == '\f') {
        pages.emplace_back();
      } else if (c != ' ' || pages.back().empty() || pages.back().back() != ' ') {
        pages.back() += c;  // runs of blanks as one, however the layout spaced them
      }
    }
    if (pages.back().find_first_not_of(" \n") == std::string::npos) pages.pop_back();
    return pages;
  }
  // A listing of pages, each a header line and a few body lines.
  std::string Listing(const std::string& header, int pages) {
    std::string text;
    for (int page = 1; page <= pages; ++page) {
      char line[128];
      std::snprintf(line, sizeof line, header.c_str(), page);
      text += std::string(line) + "\r\n\r\n";
      for (int row = 0; row < 3; ++row) text += "COMPANY " + std::to_string(page * 10 + row) + "\r\n";
    }
    const std::string path = root_ + "/listing.out";
    WriteFile(path, text);
    return path;
  }
};

TEST_F(PdfPrintTest, TheCompanyProfileReportBreaksAtItsHeaders) {
  const std::string listing = Listing("DOMICA            Company Profile Report            Page: %4d", 3);
  const std::string pdf = root_ + "/profile.pdf";
  QtListingPrinter printer(pdf);
  int16_t orientation = shell::kPortrait;
  ASSERT_EQ(shell::PrintReport(state_, listing, "DOMICA", "Company Profile Report", orientation, printer), shell::kSuccess)
      << state_.ErrorMessage;
  const std::vector<std::string> pages = Pages(PdfText(pdf));
  ASSERT_EQ(pages.size(), 3u);
  for (int page = 0; page < 3; ++page) {
    EXPECT_NE(pages[static_cast<std::size_t>(page)].find("Page: " + std::to_string(page + 1)), std::string::npos);
    EXPECT_NE(pages[static_cast<std::size_t>(page)].find("COMPANY " + std::to_string((page + 1) * 10 + 2)),
              std::string::npos);
  }
}

TEST_F(PdfPrintTest, TheConversionReportBreaksAtItsOwnHeaderLinesInLandscape) {
  const std::string listing = Listing("PRODUCT CODE CONVERSION REPORT                         Page: %d", 2);
  const std::string pdf = root_ + "/conversion.pdf";
  QtListingPrinter printer(pdf);
  int16_t orientation = shell::kLandscape;
  ASSERT_EQ(shell::PrintReport(state_, listing, "PRODUCT CODE CONVERSION REPORT", "PRODUCT CODE CONVERSION REPORT",
                               orientation, printer),
            shell::kSuccess);
  const std::vector<std::string> pages = Pages(PdfText(pdf));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[1].find("Page: 2"), std::string::npos);
  EXPECT_EQ(pages[1].find("COMPANY 12"), std::string::npos);
}

}  // namespace
}  // namespace shell_qt
