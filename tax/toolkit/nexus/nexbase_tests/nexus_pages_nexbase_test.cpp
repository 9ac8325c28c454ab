// The state and local nexus pages and the deletion over the real NEXBASE.so in a scratch
// directory, with the tax engine QLTTAX.so reading the nexus this form wrote.
//
// NEXBASE and the engine keep the directories they read while loaded, so the suite makes one
// configuration for the process; each test works on a company of its own.
#include <cstring>

#include "los_angeles_tax_fixture.h"
#include "nexus/profile_fields.h"

namespace nexus::testing {
namespace {

namespace tt = taxdata::testing;
using tt::set_text;

class NexusPagesNexbaseTest : public NexbaseTest {
 protected:
  static void SetUpTestSuite() {
    MakeConfiguration("nexus-pages");
    WriteText(root_ / "windows/QLTTAX.INI", QltTaxIni() + "[TOOLKIT]\nTOOLKITOUT=" + out().string() + "\n");
    WriteText(in() / "taxstapd", "05CACalifornia\n06COColorado\n52CNCanada\n");
    WriteText(in() / "nexdesc",
              "00No nexus\n01Nexus in the state only\n02Nexus everywhere\n03State level only\n04Local nexus where "
              "recorded\n05Local nexus but where recorded\n");
    WriteText(in() / "txlocadm", "00001100000000000000000000000000000000000000000000001\n");
    WriteText(in() / "txnexadm", "00052LOS ANGELES\n00052ORANGE\n00053LOS ANGELES\n00053PASADENA\n");
    WriteData();
  }
  // California with Los Angeles county and city; the nexus database holds GAMMA, a master with two
  // locations, nexus and conversion records, for the deletion.
  static void WriteData() {
    tt::TaxFixture f = LosAngelesTaxes();
    // The conversion file lies with the tax files.
    f.add(tt::conversion("GAMMA", "HQ", "A1", "", "10001")).add(tt::conversion("GAMMA", "EAST", "E1", "", "10001"));
    f.add(tt::conversion("GAMMA", "", "ALL", "", "10001")).add(tt::conversion("OMEGA", "HQ", "O1", "", "10001"));
    ASSERT_TRUE(f.write_tax_files(out().string()));
    const auto in_los_angeles = [](taxdata::merchant_profile p) {
      FieldOf(p.state).Set("05");
      FieldOf(p.city).Set("LOS ANGELES");
      FieldOf(p.zip_code).Set("90001");
      p.tax_all_states = 'N';
      return p;
    };
    tt::TaxFixture nexus;
    nexus.add(in_los_angeles(tt::profile("GAMMA", "HQ"))).add(in_los_angeles(tt::profile("GAMMA", "EAST", false)));
    nexus.add(in_los_angeles(tt::profile("GAMMA", "WEST", false))).add(in_los_angeles(tt::profile("OMEGA", "HQ")));
    nexus.add(tt::state_nexus("GAMMA", "05", "HQ", "04")).add(tt::state_nexus("GAMMA", "06", "HQ", "01"));
    nexus.add(tt::local_nexus("GAMMA", "05", '2', "LOS ANGELES", "HQ"));
    nexus.add(tt::local_nexus("GAMMA", "05", '3', "LOS ANGELES", "EAST"));
    nexus.add(tt::local_nexus("OMEGA", "05", '2', "LOS ANGELES", "HQ"));
    ASSERT_TRUE(nexus.write_nexus_files(out().string()));
    WriteEngineTables(in());
  }

  // A new company master that taxes by its nexus, saved, in Los Angeles.
  void AddMaster(const char* company) {
    window_.script_answers({platform::IDNO});
    form_->Click("btnNew");
    form_->Edit("tbxCompID", company);
    form_->Edit("tbxBusLocID", "HQ");
    form_->SetValue("tbtnCompMaster", 1);
    form_->Choose("cbxCompStates", 0);  // California
    form_->Edit("tbxCompCity", "LOS ANGELES");
    form_->Edit("tbxCompZipCode", "90001");
    form_->SetValue("tbtnTaxAllStates", 0);
    host_.state_.gbCompVerified = true;  // the verify command's part
    window_.script_answers({platform::IDNO});  // no nexus now
    form_->Click("btnSave");
    ASSERT_EQ(LastBox(), "Company profile record saved.");
  }
  // The company shown from a search of it alone.
  void Show(NexusForm& form, const char* company) {
    form.Edit("tbxEnterCompID", company);
    form.Click("btnSearch");
    if (form.iScreenMode != kModeShown) {
      // The company's master line: "Yes" and the company.
      const std::vector<std::string>& lines = form.controls().Find("cbxSearchDisplay")->items;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("Yes", 0) == 0 && lines[i].find(company) != std::string::npos)
          form.Choose("cbxSearchDisplay", static_cast<int>(i));
      }
      form.Click("btnSearchSelect");
    }
    ASSERT_EQ(form.iScreenMode, kModeShown) << LastBox();
  }
  // California given the code of description row `description` and saved.
  void GiveCalifornia(int description) {
    form_->ClickRow("lblDStates", 0);
    form_->ClickRow("lblDNexDesc", description);
    form_->Click("btnAddNexus");
    form_->Click("btnSave");
    ASSERT_EQ(LastBox(), "\r\nState Nexus added.");
  }
  std::string StoredCode(const char* company, const char* state) {
    EXPECT_TRUE(store_.Open('o'));
    taxdata::stnexus r;
    std::memset(&r, ' ', sizeof r);
    set_text(r.company_id, company);
    set_text(r.state, state);
    set_text(r.business_location, "HQ");
    bool end = false;
    const bool found = store_.ReadStateNexus(r, false, 0, end, 0);
    EXPECT_TRUE(store_.Close());
    return found ? std::string(r.nexus_type, 2) : "none";
  }
  int LocalCount(const char* company) {
    EXPECT_TRUE(store_.Open('o'));
    taxdata::loclnexus r;
    std::memset(&r, ' ', sizeof r);
    set_text(r.company_id, company);
    bool end = false;
    int count = 0;
    bool read = store_.ReadLocalNexus(r, false, 0, end, 1);
    while (read && !end && std::string(r.company_id, std::strlen(company)) == company) {
      ++count;
      read = store_.ReadLocalNexus(r, true, 0, end, 1);
    }
    EXPECT_TRUE(store_.Close());
    return count;
  }
  std::vector<std::string> Chosen(NexusForm& form, const char* list) {
    std::vector<std::string> names;
    for (const shell::PagedRow& row : form.Rows(list)->rows()) {
      if (!row.empty()) names.emplace_back(Trimmed(row.text));
    }
    return names;
  }
};

TEST_F(NexusPagesNexbaseTest, StateAndLocalNexusWrittenHereAreWhatTheEngineTaxesBy) {
  ASSERT_FALSE(host_.state_.gbLoadFailed) << host_.state_.ErrorMessage;
  AddMaster("ACME");
  form_->Click("btnNexus");
  ASSERT_EQ(form_->iCurrentScreen, kPageStateNexus) << LastBox();
  EXPECT_EQ(form_->arrStateNexus.size(), 3u);
  // "00" everywhere: no tax, the state marked as without nexus.
  EngineResult tax = EngineTax("ACME");
  EXPECT_DOUBLE_EQ(tax.total, 0.0);
  EXPECT_EQ(tax.state_level_code, 63);

  GiveCalifornia(2);  // "02" nexus everywhere
  EXPECT_EQ(StoredCode("ACME", "05"), "02");
  EXPECT_NEAR(EngineTax("ACME").total, 7.75, 0.0001);

  GiveCalifornia(4);  // "04", with the county and city chosen on the local page
  form_->ClickRow("lblDStates", 0);
  form_->Click("btnLocalNexus");
  ASSERT_EQ(form_->iCurrentScreen, kPageLocalNexus) << LastBox();
  EXPECT_EQ(Chosen(*form_, "lblSelectCounties"), (std::vector<std::string>{"LOS ANGELES", "ORANGE"}));
  form_->ClickRow("lblSelectCounties", 0);
  form_->Click("btnAddCounties");
  form_->ClickRow("lblSelectCities", 0);
  form_->ClickRow("lblSelectCities", 1);
  form_->Click("btnAddCities");
  form_->Click("btnSave");
  ASSERT_EQ(LastBox(), "\r\nLocal Nexus added.");
  EXPECT_EQ(LocalCount("ACME"), 3);
  const EngineResult local = EngineTax("ACME");
  EXPECT_GT(local.total, 0.0);

  // Read back by a fresh form after a reload.
  auto again = ActiveForm();
  Show(*again, "ACME");
  again->Click("btnNexus");
  ASSERT_EQ(again->iCurrentScreen, kPageStateNexus) << LastBox();
  EXPECT_EQ(again->arrStateNexus[0].NexusCode, "04");
  again->ClickRow("lblDStates", 0);
  again->Click("btnLocalNexus");
  ASSERT_EQ(again->iCurrentScreen, kPageLocalNexus) << LastBox();
  EXPECT_EQ(Chosen(*again, "lblSelectedCounties"), std::vector<std::string>{"LOS ANGELES"});
  EXPECT_EQ(Chosen(*again, "lblSelectedCities"), (std::vector<std::string>{"LOS ANGELES", "PASADENA"}));
  // Pasadena removed and saved: deleted from the file, Los Angeles kept.
  again->ClickRow("lblSelectedCities", 1);
  again->Click("btnRemoveCities");
  again->Click("btnSave");
  ASSERT_EQ(LastBox(), "\r\nLocal Nexus added.");
  EXPECT_EQ(LocalCount("ACME"), 2);
  EXPECT_NEAR(EngineTax("ACME").total, local.total, 0.0001);

  // Back on the state page, Delete resets every state to "00" and takes the local records.
  again->Click("btnStateNexus");
  window_.script_answers({platform::IDOK});
  again->Click("btnDelete");
  ASSERT_EQ(LastBox(), "State nexus records deleted.");
  EXPECT_EQ(StoredCode("ACME", "05"), "00");
  EXPECT_EQ(LocalCount("ACME"), 0);
  tax = EngineTax("ACME");
  EXPECT_DOUBLE_EQ(tax.total, 0.0);
  EXPECT_EQ(tax.state_level_code, 63);
}

TEST_F(NexusPagesNexbaseTest, TaxAllStatesYesResetsTheStatesAndDeletesTheLocalRecords) {
  AddMaster("BETA");
  form_->Click("btnNexus");
  GiveCalifornia(4);
  form_->ClickRow("lblDStates", 0);
  form_->Click("btnLocalNexus");
  form_->ClickRow("lblSelectCounties", 1);
  form_->Click("btnAddCounties");
  form_->Click("btnSave");
  ASSERT_EQ(LocalCount("BETA"), 1);
  form_->Click("btnLocalCompanyProfiles");
  ASSERT_EQ(form_->iCurrentScreen, kPageProfile);
  window_.script_answers({platform::IDYES});
  form_->SetValue("tbtnTaxAllStates", 1);
  EXPECT_EQ(LastBox(), "State nexus records deleted.\r\n");
  EXPECT_EQ(StoredCode("BETA", "05"), "00");
  EXPECT_EQ(StoredCode("BETA", "06"), "00");
  EXPECT_EQ(LocalCount("BETA"), 0);
  form_->Click("btnSave");
  EXPECT_EQ(LastBox(), "Company profile record saved.");
  EXPECT_NEAR(EngineTax("BETA").total, 7.75, 0.0001);
}

TEST_F(NexusPagesNexbaseTest, DeletingAMasterTakesItsLocationsNexusAndConversions) {
  Show(*form_, "GAMMA");
  form_->Click("btnDelete");
  EXPECT_EQ(LastBox(), "3 product code conversion record(s) deleted.\r\nCompany master record deleted.");
  EXPECT_EQ(host_.state_.NexusFilesUpdated, 1);
  EXPECT_EQ(host_.state_.ProdConvFilesUpdated, 1);
  EXPECT_EQ(StoredCode("GAMMA", "05"), "none");
  EXPECT_EQ(StoredCode("GAMMA", "06"), "none");
  EXPECT_EQ(LocalCount("GAMMA"), 0);
  EXPECT_EQ(LocalCount("OMEGA"), 1);
  // No profile of GAMMA is left; OMEGA's stays.
  ASSERT_TRUE(store_.Open('o'));
  for (const char* company : {"GAMMA", "OMEGA"}) {
    taxdata::merchant_profile key;
    std::memset(&key, ' ', sizeof key);
    set_text(key.company_id, company);
    bool end = false;
    EXPECT_EQ(store_.ReadProfile(key, false, 0, end, 2), std::string(company) == "OMEGA") << company;
  }
  EXPECT_TRUE(store_.Close());
  ASSERT_TRUE(store_.OpenConversions('o'));
  taxdata::prodconv_data conversion;
  std::memset(&conversion, ' ', sizeof conversion);
  set_text(conversion.company_id, "GAMMA");
  bool end = false;
  EXPECT_FALSE(store_.ReadConversion(conversion, false, 0, end, 1));
  set_text(conversion.company_id, "OMEGA");
  EXPECT_TRUE(store_.ReadConversion(conversion, false, 0, end, 1));
  EXPECT_TRUE(store_.CloseConversions());
}

}  // namespace
}  // namespace nexus::testing
