// The tax master form over the real toolkit library, QLTINSTL and QLTREPRT, bound by name from
// beside the test program, in the scratch directories of library_configuration.h: the sample tax
// master file loaded by TAX021 and listed by TAX022 into tax022.0, the listing printed landscape
// to a PDF file that poppler's tools read; and the administration codes mode, opened as its menu
// entry opens it, over an empty parm025: two entries saved, read back by the library, and TAX025
// run into tax025.0.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "library_form_fixture.h"
#include "masters/job_kit/listing_print.h"
#include "masters/tax_master/tax_master_form.h"
#include "shell/bound_export.h"
#include "shell/main_commands.h"
#include "shell/text_file.h"

namespace masters {
namespace {

namespace fs = std::filesystem;

class TaxMasterLibraryTest : public testing::LibraryFormTest<TaxMasterForm, TaxMasterServices> {
 protected:
  TaxMasterLibraryTest() : LibraryFormTest("tax-listing.pdf") {}
  // The sample tax master file loaded through the form's load mode.
  void LoadTaxMaster() {
    TaxMasterForm& load = Open(kModeTaxLoad);
    ASSERT_EQ(load.LoadStatus, 1000) << state_.ErrorMessage;
    load.Click("btnRun");
    ASSERT_TRUE(owner_.boxes().empty()) << LastBox();
    load.Unload();
  }
};

TEST_F(TaxMasterLibraryTest, LoadThenReportThenPrintLandscape) {
  TaxMasterForm& load = Open(kModeTaxLoad);
  ASSERT_EQ(load.LoadStatus, 1000) << state_.ErrorMessage;
  // The sample card leaves New York out.
  ASSERT_FALSE(load.states().ChosenEmpty());
  EXPECT_EQ(load.states().SelectedStates[0].AlphaCode.str(), "NY");
  EXPECT_TRUE(load.controls().set(job_kit::kExcludeStates));
  load.Click("btnRun");
  EXPECT_TRUE(owner_.boxes().empty()) << LastBox();
  ASSERT_FALSE(results_.boxes().empty());
  EXPECT_NE(results_.boxes().back().text.find("Completed Successfully"), std::string::npos)
      << results_.boxes().back().text;
  load.Unload();

  TaxMasterForm& report = Open(kModeTaxReport);
  ASSERT_EQ(report.LoadStatus, 1000) << state_.ErrorMessage;
  EXPECT_TRUE(report.controls().set(kByZipCode));
  report.Click(kByCountyCity);
  report.Click("btnRun");
  ASSERT_EQ(report.LastListingPath, config_.dir("toolkitout") + "/tax022.0") << LastBox();
  EXPECT_EQ(LastBox(),
            "Report file tax022.0 has been generated and is located in " + config_.dir("toolkitout") + "\r\n");
  std::vector<std::string> lines;
  ASSERT_EQ(shell::ReadTextLines(report.LastListingPath, lines), 0);
  const size_t pages = job_kit::PaginateListing(lines).size();
  EXPECT_GT(pages, 1u) << "a listing of several pages";

  owner_.script_answers({platform::IDYES});
  report.Click("cmdPrint");
  ASSERT_TRUE(fs::exists(pdf_)) << LastBox();
  PdfInfo info;
  ASSERT_NO_FATAL_FAILURE(ReadPdfInfo(info));
  EXPECT_EQ(info.pages, static_cast<int>(pages)) << info.text;
  EXPECT_GT(info.width, info.height) << "landscape";
  const std::string text = testing::CommandOutput("pdftotext -layout '" + pdf_ + "' -");
  EXPECT_NE(text.find("T A X L I S T"), std::string::npos) << text;
  EXPECT_NE(text.find("CALIFORNIA"), std::string::npos) << text;
  EXPECT_NE(text.find("COUNTY 179"), std::string::npos) << text;
  EXPECT_EQ(text.find("NEW YORK"), std::string::npos) << "the load left New York out";
  EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\f')), pages);
}

TEST_F(TaxMasterLibraryTest, AdministrationCodesSavedReadBackAndRun) {
  LoadTaxMaster();
  const int16_t mode = shell::CommandOf(shell::Command::ReportAdminCodes).mode;
  ASSERT_EQ(mode, kModeAdminCodes);
  TaxMasterForm& form = Open(mode);
  ASSERT_EQ(form.LoadStatus, 1000) << state_.ErrorMessage;
  EXPECT_EQ(form.AdminCodeEntries, (std::vector<std::string>{""}));
  ASSERT_FALSE(form.cbxAdminStates.items.empty());
  EXPECT_EQ(form.cbxAdminStates.items[0], "CA  CALIFORNIA");

  form.ChooseAdminState(0);
  form.Click(kStateRecord);
  form.ChooseAdminCode(0);
  form.Click("btnSave");
  EXPECT_EQ(LastBox(), "0511");
  form.Click(kCountyRecord);
  form.ChooseAdminCode(0);
  form.Click("btnSave");
  EXPECT_EQ(LastBox(), "0523");
  EXPECT_FALSE(state_.RecordChanged);

  using GetEntries = uint8_t(char*, int32_t*, int32_t);
  std::string why;
  auto* get = shell::BoundFunction<GetEntries>("toolkit", "GETADMINCODEPARMS", why);
  ASSERT_NE(get, nullptr) << why;
  char entries[4 * 16] = {};
  int32_t entry_count = -1;
  ASSERT_NE(get(entries, &entry_count, 16), 0);
  ASSERT_EQ(entry_count, 2);
  EXPECT_EQ(std::string(entries, 8), "05110523");

  form.Click("btnRun");
  ASSERT_EQ(form.LastListingPath, config_.dir("toolkitout") + "/tax025.0") << LastBox();
  EXPECT_EQ(LastBox(),
            "Report file tax025.0  has been generated and is located in " + config_.dir("toolkitout") + "\r\n");
  std::vector<std::string> lines;
  ASSERT_EQ(shell::ReadTextLines(form.LastListingPath, lines), 0);
  std::string listing;
  for (const std::string& line : lines) listing += line + "\n";
  EXPECT_NE(listing.find("S A L E S   A N D   U S E   T A X   R E P O R T"), std::string::npos) << listing;
  EXPECT_NE(listing.find("00002 TRANSACTIONS PROCESSED"), std::string::npos) << listing;
  EXPECT_TRUE(form.controls().enabled("cmdPrint"));
}

}  // namespace
}  // namespace masters
