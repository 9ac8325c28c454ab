// The nexus form over the real NEXBASE.so in a scratch directory: a company master and two
// business locations added, shown, changed and saved; NEXBASE lists them back to a fresh form and
// the tax engine QLTTAX.so, reading the same nexus files, taxes by what was stored.
//
// NEXBASE and the engine keep the directories they read while loaded, so the suite makes one
// configuration for the process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "nexus/nexbase_store.h"
#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"
#include "platform/module.h"
#include "qlttax/qlttax.h"
#include "shell/form_host.h"
#include "taxdata/testing/fixture_builder.h"

namespace nexus {
namespace {

namespace fs = std::filesystem;
using taxdata::testing::set_text;

class Host : public shell::FormHost {
 public:
  shell::ShellState& state() override { return state_; }
  void ShowMainPictures() override {}
  void EnableNexusCommand() override {}
  void RequestExit() override {}
  shell::ShellState state_;
};

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

taxdata::RateGroup Rates(const char* date, float sales) {
  return {{date[0], date[1], date[2], date[3], date[4], date[5], date[6], date[7]}, sales, sales, 0.0f};
}

template <typename Master>
Master WithRates(Master r, float sales) {
  r.current = Rates("19900101", sales);
  r.previous = Rates("19780101", 0.0f);
  return r;
}

// California with Los Angeles county and city: 6.25, 1 and 0.5 percent.
void WriteTaxData(const fs::path& root) {
  auto state = WithRates(taxdata::testing::state_master("05", "California"), 0.0625f);
  state.county_indicator = state.local_indicator = 1;
  state.sec_county_ok = state.sec_local_ok = '0';
  state.max_rate = 0.2f;
  auto city = WithRates(taxdata::testing::local_master("05", "90001", "00", "LOS ANGELES", "037"), 0.005f);
  city.local_indicator = 1;
  city.duplicate_city = 0;
  city.local_option = '1';
  taxdata::testing::TaxFixture f;
  f.add(state).add(WithRates(taxdata::testing::county_master("05", "037", "LOS ANGELES"), 0.01f)).add(city);
  ASSERT_TRUE(f.write_tax_files((root / "out").string()));
  ASSERT_TRUE(taxdata::testing::TaxFixture().write_nexus_files((root / "out").string()));
  Write(root / "in/taxcuspd", "05      \n06      \n");
  Write(root / "in/taxvalzp", "059000096199\n068000081699\n");
  Write(root / "in/taxexczp", "");
  Write(root / "in/taxjurpd", "050102030405\n060102030405\n");
  for (const char* file : {"taxfrtpd", "taxprizp", "taxbyitm"}) Write(root / "in" / file, std::string(100, 'N') + "\n");
  Write(root / "in/taxrntpd", std::string(100, ' ') + "\n");
}

struct Line {
  alignas(8) LineHeaderRec header;
  alignas(8) AmountsRec amounts = {};
  alignas(8) ProductRec product;
  alignas(8) CustomerRec customer;
  alignas(8) CodesRec codes = {};
  alignas(8) TaxesRec taxes = {};
  alignas(8) RatesRec rates = {};

  explicit Line(const char* company) {
    std::memset(&header, ' ', sizeof header);
    std::memset(&product, ' ', sizeof product);
    std::memset(&customer, ' ', sizeof customer);
    set_text(header.state_code, "05");
    set_text(header.zip_code, "90001");
    product.calc_type = 'G';
    product.credit_flag = 0;
    product.item_count = 1;
    product.basis_percent = 0.0f;
    product.no_tax_all = 0;
    std::memset(product.level_not_taxed, 0, sizeof product.level_not_taxed);
    product.exempt_all = 0;
    std::memset(product.level_exempt, 0, sizeof product.level_exempt);
    customer.invoice_line = 0;
    set_text(customer.invoice_date, "20240115");
    set_text(customer.company_id, company);
    customer.audit_flag = 'N';
    amounts.gross_amount = 100.0;
  }
};

// The tax of a 100.00 sale in Los Angeles for the company, computed by the engine from the files.
struct EngineResult {
  double total = -1;
  int32_t state_level_code = -1;
};
EngineResult EngineTax(const char* company) {
  static platform::Module engine;
  if (!engine.loaded() && !engine.load("QLTTAX")) return {};
  auto* open = engine.function<decltype(QLTTAXOPEN)>("QLTTAXOPEN");
  auto* close = engine.function<decltype(QLTTAXCLOSE)>("QLTTAXCLOSE");
  auto* exempt = engine.function<decltype(QLTTAXEXEMPT)>("QLTTAXEXEMPT");
  if (!open || !close || !exempt || open() != 1) return {};
  Line line(company);
  EngineResult result;
  if (exempt(&line.header, &line.amounts, &line.product, nullptr, &line.customer, &line.codes, &line.taxes,
             &line.rates, nullptr) == 1) {
    result.total = line.taxes.total;
    result.state_level_code = line.codes.level_code[QLT_LEVEL_STATE];
  }
  close();
  return result;
}

class NexbaseRoundTripTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/nexus-nexbase-XXXXXX";
    root_ = new fs::path(mkdtemp(pattern));
    for (const char* dir : {"windows", "registry", "pipes", "in", "out"}) fs::create_directories(*root_ / dir);
    setenv("WINDIR", (*root_ / "windows").c_str(), 1);
    setenv("REGISTRY_DIR", (*root_ / "registry").c_str(), 1);
    setenv("PIPE_DIR", (*root_ / "pipes").c_str(), 1);
    setenv("BT_PROCDIR", root_->c_str(), 1);
    Write(*root_ / "windows/QLTTAX.INI",
          "[QLTTAX]\nQLTIN=" + (*root_ / "in").string() + "\nQLTOUT=" + (*root_ / "out").string() + "\n");
    Write(*root_ / "in/taxstapd", "05CACalifornia\n06COColorado\n52CNCanada\n");
    Write(*root_ / "in/nexdesc", "00No nexus\n01Nexus in the state only\n");
    Write(*root_ / "in/txlocadm", "0405\n");
    Write(*root_ / "in/txnexadm", "05037LOS ANGELES\n");
    Write(*root_ / "in/canprovs", "KOntario                   ON\n");
    WriteTaxData(*root_);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(*root_, ignored);
    delete root_;
  }

  NexbaseRoundTripTest() : form_(host_, store_, &window_) {
    form_.Load();
    form_.Activate();
  }

  void Fill(const char* location, bool master) {
    window_.script_answers({platform::IDNO});
    form_.Click("btnNew");
    form_.Edit("tbxCompID", "ACME");
    form_.Edit("tbxBusLocID", location);
    if (master) form_.SetValue("tbtnCompMaster", 1);
    form_.Choose("cbxCompStates", 0);  // California
    form_.Edit("tbxCompCity", "LOS ANGELES");
    form_.Edit("tbxCompZipCode", "90001");
    // The verify command's part, which is not the form's to test here.
    host_.state_.gbCompVerified = true;
  }
  std::string LastBox() const { return window_.boxes().empty() ? "" : window_.boxes().back().text; }

  static fs::path* root_;
  Host host_;
  platform::RecordingWindow window_;
  NexbaseStore store_;
  NexusForm form_;
};
fs::path* NexbaseRoundTripTest::root_ = nullptr;

TEST_F(NexbaseRoundTripTest, AddShowChangeAndSaveReadBackByNexbaseAndTheEngine) {
  ASSERT_FALSE(host_.state_.gbLoadFailed) << host_.state_.ErrorMessage;
  Fill("HQ", true);
  form_.Click("btnSave");
  ASSERT_EQ(LastBox(), "Company profile record saved.");
  for (const char* location : {"EAST", "WEST"}) {
    Fill(location, false);
    form_.Click("btnSave");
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
}  // namespace nexus
