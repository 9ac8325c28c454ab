// The product master form over the real toolkit library, QLTINSTL and QLTREPRT, bound by name
// from beside the test program, in the scratch directories of library_configuration.h: the report
// card saved and seen again, the product file loaded by TAX006 and listed by TAX008 into
// tax008.0, and the listing printed to a PDF file that poppler's tools read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "library_form_fixture.h"
#include "masters/job_kit/listing_print.h"
#include "masters/product_master/product_master_form.h"
#include "shell/text_file.h"

// The test program's one application outlives its tests, and fontconfig keeps a cache for the
// life of the process, which the leak checker of sanitizer builds would report.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace masters {
namespace {

namespace fs = std::filesystem;

class ProductMasterLibraryTest : public testing::LibraryFormTest<ProductMasterForm, ProductMasterServices> {
 protected:
  ProductMasterLibraryTest() : LibraryFormTest("listing.pdf") {}
};

TEST_F(ProductMasterLibraryTest, TheReportCardIsSavedAndSeenAgain) {
  fs::remove(config_.dir("in") + "/parm008");
  ProductMasterForm& form = Open(kModeProductReport);
  ASSERT_EQ(form.LoadStatus, kCardDefaults) << state_.ErrorMessage;
  form.Click(job_kit::kSelectProducts);
  form.selection().ToggleRow(1, false);
  form.Click("btnAddCodes");
  form.Click(job_kit::kSelectStates);
  form.states().ClickAvailable(1);
  form.Click("btnAddStates");
  form.Click("btnSave");
  EXPECT_FALSE(state_.RecordChanged) << state_.ErrorMessage;
  std::vector<std::string> lines;
  ASSERT_EQ(shell::ReadTextLines(config_.dir("in") + "/parm008", lines), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 6), "TAX008");
  EXPECT_TRUE(fs::exists(config_.dir("exe") + "/tax008.lck"));

  const size_t boxes = owner_.boxes().size();
  ProductMasterForm& again = Open(kModeProductReport);
  ASSERT_EQ(again.LoadStatus, 1000) << state_.ErrorMessage;
  EXPECT_EQ(owner_.boxes().size(), boxes);
  EXPECT_TRUE(again.controls().set(job_kit::kSelectProducts));
  EXPECT_EQ(again.selection().SelectedCodes.substr(0, 5), "00200");
  EXPECT_EQ(again.selection().SelectedCodeCount, 1);
  ASSERT_FALSE(again.states().ChosenEmpty());
  EXPECT_EQ(again.states().SelectedStates[0].AlphaCode.str(), "NY");
}

TEST_F(ProductMasterLibraryTest, LoadThenReportThenPrintToPdf) {
  ProductMasterForm& load = Open(kModeProductLoad);
  ASSERT_EQ(load.LoadStatus, 1000) << state_.ErrorMessage;
  load.Click("btnRun");
  EXPECT_TRUE(owner_.boxes().empty()) << owner_.boxes()[0].text;
  ASSERT_FALSE(results_.boxes().empty());
  EXPECT_NE(results_.boxes().back().text.find("Completed Successfully"), std::string::npos)
      << results_.boxes().back().text;
  load.Unload();

  ProductMasterForm& report = Open(kModeProductReport);
  owner_.script_answers({platform::IDYES});
  report.Click("btnReSet");
  report.Click("btnRun");
  ASSERT_EQ(report.LastListingPath, config_.dir("toolkitout") + "/tax008.0") << state_.ErrorMessage;
  ASSERT_FALSE(owner_.boxes().empty());
  EXPECT_EQ(owner_.boxes().back().text, "Report file tax008.0 has been generated and is located in " +
                                            config_.dir("toolkitout") + "\r\n");
  std::vector<std::string> lines;
  ASSERT_EQ(shell::ReadTextLines(report.LastListingPath, lines), 0);
  const size_t pages = job_kit::PaginateListing(lines).size();

  owner_.script_answers({platform::IDYES});
  report.Click("cmdPrint");
  ASSERT_TRUE(fs::exists(pdf_)) << (owner_.boxes().empty() ? "" : owner_.boxes().back().text);
  PdfInfo info;
  ASSERT_NO_FATAL_FAILURE(ReadPdfInfo(info));
  EXPECT_EQ(info.pages, static_cast<int>(pages)) << info.text;
  EXPECT_GT(info.pages, 1) << "a listing of several pages";
  // Portrait: the page is taller than it is wide.
  EXPECT_LT(info.width, info.height);
  const std::string text = testing::CommandOutput("pdftotext -layout '" + pdf_ + "' -");
  EXPECT_NE(text.find("PRODUCT FILE"), std::string::npos) << text;
  EXPECT_NE(text.find("00100"), std::string::npos) << text;
  EXPECT_NE(text.find("01079"), std::string::npos) << text;
  // pdftotext ends each page with a form feed.
  EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\f')), pages);
}

}  // namespace
}  // namespace masters
