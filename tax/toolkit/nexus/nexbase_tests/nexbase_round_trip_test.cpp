// The nexus form over the real NEXBASE.so in a scratch directory: a company master and two
// business locations added, shown, changed and saved; NEXBASE lists them back to a fresh form and
// the tax engine QLTTAX.so, reading the same nexus files, taxes by what was stored.
//
// NEXBASE and the engine keep the directories they read while loaded, so the suite makes one
// configuration for the process.
#include <cstring>

#include "los_angeles_tax_fixture.h"
#include "nexus/profile_fields.h"

namespace nexus::testing {
namespace {

using taxdata::testing::set_text;

class NexbaseRoundTripTest : public NexbaseTest {
 protected:
  static void SetUpTestSuite() {
    MakeConfiguration("nexus-nexbase");
    WriteText(in() / "taxstapd", "05CACalifornia\n06COColorado\n52CNCanada\n");
    WriteText(in() / "nexdesc", "00No nexus\n01Nexus in the state only\n");
    WriteText(in() / "txlocadm", "0405\n");
    WriteText(in() / "txnexadm", "05037LOS ANGELES\n");
    WriteTaxData();
  }
  // California with Los Angeles county and city, and an empty nexus database.
  static void WriteTaxData() {
    ASSERT_TRUE(LosAngelesTaxes().write_tax_files(out().string()));
    ASSERT_TRUE(taxdata::testing::TaxFixture().write_nexus_files(out().string()));
    WriteEngineTables(in());
  }

  void Fill(const char* location, bool master) {
    window_.script_answers({platform::IDNO});
    form_->Click("btnNew");
    form_->Edit("tbxCompID", "ACME");
    form_->Edit("tbxBusLocID", location);
    if (master) form_->SetValue("tbtnCompMaster", 1);
    form_->Choose("cbxCompStates", 0);  // California
    form_->Edit("tbxCompCity", "LOS ANGELES");
    form_->Edit("tbxCompZipCode", "90001");
    // The verify command's part, which is not the form's to test here.
    host_.state_.gbCompVerified = true;
  }
};

TEST_F(NexbaseRoundTripTest, AddShowChangeAndSaveReadBackByNexbaseAndTheEngine) {
  ASSERT_FALSE(host_.state_.gbLoadFailed) << host_.state_.ErrorMessage;
  Fill("HQ", true);
  form_->Click("btnSave");
  ASSERT_EQ(LastBox(), "Company profile record saved.");
  for (const char* location : {"EAST", "WEST"}) {
    Fill(location, false);
    form_->Click("btnSave");
    ASSERT_EQ(LastBox(), "Company profile record saved.") << location;
  }

  // Taxes all states: the engine taxes the sale at every level.
  const EngineResult all_states = EngineTax("ACME");
  EXPECT_NEAR(all_states.total, 7.75, 0.0001);

  // A fresh form lists what NEXBASE holds, the master first.
  NexusForm again(host_, store_, &window_);
  again.Load();
  again.Click("btnSearch");
  const std::vector<std::string>& lines = again.controls().Find("cbxSearchDisplay")->items;
  ASSERT_EQ(lines.size(), 3u) << LastBox();
  EXPECT_EQ(lines[0].substr(0, 30), "Yes  ACME                  HQ ");
  EXPECT_EQ(lines[1].substr(0, 30), "No   ACME                  EAS");
  EXPECT_EQ(lines[2].substr(0, 30), "No   ACME                  WES");

  // Shown, set to tax by nexus and saved: the state nexus records of the add say "00" everywhere.
  const std::string first = lines[0];
  again.Choose("cbxSearchDisplay", 0);
  again.Click("btnSearchSelect");
  ASSERT_EQ(again.iScreenMode, kModeShown) << LastBox() << "\n" << first;
  again.SetValue("tbtnTaxAllStates", 0);
  again.Edit("tbxCostCenter", "CC-7");
  again.Click("btnSave");
  ASSERT_EQ(LastBox(), "Company profile record saved.");

  const EngineResult by_nexus = EngineTax("ACME");
  EXPECT_DOUBLE_EQ(by_nexus.total, 0.0);
  EXPECT_EQ(by_nexus.state_level_code, 63);  // no nexus in the state

  // The stored record as NEXBASE reads it.
  ASSERT_TRUE(store_.Open('o'));
  taxdata::merchant_profile key;
  std::memset(&key, ' ', sizeof key);
  key.master_flag = 'Y';
  set_text(key.company_id, "ACME");
  bool end = false;
  ASSERT_TRUE(store_.ReadProfile(key, false, 0, end, 5));
  EXPECT_EQ(std::string(key.cost_center, 4), "CC-7");
  EXPECT_EQ(key.tax_all_states, 'N');
  EXPECT_EQ(std::string(key.city, 11), "LOS ANGELES");
  taxdata::stnexus nexus;
  std::memset(&nexus, ' ', sizeof nexus);
  set_text(nexus.company_id, "ACME");
  set_text(nexus.state, "06");
  set_text(nexus.business_location, "HQ");
  ASSERT_TRUE(store_.ReadStateNexus(nexus, false, 0, end, 0));
  EXPECT_EQ(std::string(nexus.nexus_type, 2), "00");
  EXPECT_TRUE(store_.Close());
}

}  // namespace
}  // namespace nexus::testing
