// Address verification against the real QLTZIP.so over the sample zip and tax data sets, and the save
// through the real NEXBASE.so: a company address verified end to end, saved, and read back as
// verified by a fresh form.
//
// The libraries keep the directories they read while loaded, so the suite makes one
// configuration for the process.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "nexbase_fixture.h"
#include "nexus/profile_fields.h"
#include "taxdata/testing/fixture_builder.h"
#include "zipio/directories.h"
#include "zipio/errors.h"
#include "zipio/testing/zip_fixture.h"
#include "zipio/zipioseq.h"

namespace nexus::testing {
namespace {

namespace fs = std::filesystem;

// The zip master and county record files from the sample's load lines, as the load jobs make them.
bool BuildZipRecordFiles() {
  std::vector<zipio::ZipLoadLine> zips;
  std::vector<zipio::CountyLine> counties;
  bool end = false;
  zipio::ZipTextFile zipseq("zipseq");
  if (!zipseq.open()) return false;
  for (zipio::ZipLoadLine line; zipio::zipioseq_read_load_line(zipseq, line, end);) zips.push_back(line);
  if (!zipseq.close() || !end) return false;
  zipio::ZipTextFile cntyseq("cntyseq");
  if (!cntyseq.open()) return false;
  for (zipio::CountyLine line; zipio::zipioseq_read_county_line(cntyseq, line, end);) counties.push_back(line);
  if (!cntyseq.close() || !end) return false;
  return zipio::testing::write_zip_record_files(zips, counties);
}

class VerifyWithEngineTest : public NexbaseTest {
 protected:
  static void SetUpTestSuite() {
    MakeConfiguration("nexus-qltzip", {"zip"});
    const std::string zip = (root_ / "zip").string();
    WriteText(root_ / "windows/QLTZIP.INI", "[QLTZIP]\nZIPIN=" + zip + "\nZIPOUT=" + zip + "\n");
    for (const auto& file : fs::directory_iterator(fs::path(TEST_SOURCE_DIR) / "samples/zip"))
      fs::copy_file(file.path(), root_ / "zip" / file.path().filename());
    zipio::zipio_forget_directories();
    ASSERT_TRUE(BuildZipRecordFiles()) << zipio::zipio_error_text();

    // The sample tax files beside them: the state table numbers the states as the zip data does.
    const fs::path tax = fs::path(TEST_SOURCE_DIR) / "samples/tax";
    for (const fs::path& file : {tax / "jobs/taxstapd", tax / "nexdesc", tax / "txlocadm", tax / "txnexadm"})
      fs::copy_file(file, in() / file.filename());
    ASSERT_TRUE(taxdata::testing::TaxFixture().write_nexus_files(out().string()));
  }
};

TEST_F(VerifyWithEngineTest, ACompanyAddressVerifiedSavedAndReadBack) {
  ASSERT_FALSE(host_.state_.gbLoadFailed) << host_.state_.ErrorMessage;
  form_->Click("btnNew");
  form_->Edit("tbxCompID", "ACME");
  form_->Edit("tbxBusLocID", "HQ");
  const std::vector<std::string>& states = form_->controls().Find("cbxCompStates")->items;
  const auto new_york = std::find_if(states.begin(), states.end(),
                                     [](const std::string& item) { return item.find("NEW YORK") != std::string::npos; });
  ASSERT_NE(new_york, states.end()) << "the sample state table lists New York";
  form_->Choose("cbxCompStates", static_cast<int>(new_york - states.begin()));
  form_->Edit("tbxCompCity", "NEW YORK");
  form_->Edit("tbxCompZipCode", "10002");
  form_->Click("btnVerifyCompany");
  ASSERT_TRUE(host_.state_.gbCompVerified) << LastBox() << "\n" << host_.state_.ErrorMessage;
  EXPECT_FALSE(form_->picker_open());
  EXPECT_EQ(host_.state_.ErrorMessage, "Successful Postiva search");
  const Control* county = form_->controls().Find("lblDCompCounty");
  ASSERT_NE(county, nullptr);
  EXPECT_EQ(Trimmed(county->caption), "NEW YORK") << "the county file's name of county 061";
  EXPECT_EQ(form_->controls().Find("tbxCompCountyCode")->text, "061");
  EXPECT_EQ(form_->controls().Find("lblDGeoCode")->caption, "01");
  EXPECT_FALSE(form_->controls().Find("btnVerifyCompany")->visible);

  form_->Click("btnSave");
  ASSERT_EQ(LastBox(), "Company profile record saved.");

  // A fresh form finds it in NEXBASE and shows it verified, with what the engine filled in.
  NexusForm again(host_, store_, &window_);
  again.Load();
  again.Click("btnSearch");
  ASSERT_EQ(again.iScreenMode, kModeShown) << LastBox();
  EXPECT_TRUE(host_.state_.gbCompVerified);
  EXPECT_FALSE(again.controls().Find("btnVerifyCompany")->visible);
  const taxdata::merchant_profile& p = host_.state_.gCurrentProfile;
  EXPECT_EQ(std::string(p.state, 2), "33");
  EXPECT_EQ(std::string(p.zip_code, 5), "10002");
  EXPECT_EQ(std::string(p.geo_code, 2), "01");
  EXPECT_EQ(std::string(p.county_code, 3), "061");
  EXPECT_EQ(Trimmed(FieldOf(host_.state_.gCurrentProfile.county_name).View()), "NEW YORK");
  EXPECT_EQ(again.controls().Find("tbxCompCountyCode")->text, "061");
}

TEST_F(VerifyWithEngineTest, ACityOverARangeOpensThePicker) {
  host_.state_.giVerifySection = kSectionCompany;
  FieldOf(form_->gZipSearch.state).Set("33");
  FieldOf(form_->gZipSearch.zip).Set("");
  FieldOf(form_->gZipSearch.city).Set("BUFFALO");
  ASSERT_EQ(form_->VerifyAddress(), shell::kSuccess) << host_.state_.ErrorMessage;
  ASSERT_TRUE(form_->picker_open()) << LastBox();
  const std::vector<std::string>& lines = form_->picker_controls().Find("cbxPostivaResults")->items;
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_EQ(line.size(), kMatchLineLength);
    EXPECT_EQ(Trimmed(line.substr(25, 26)), "BUFFALO");
  }
}

}  // namespace
}  // namespace nexus::testing
