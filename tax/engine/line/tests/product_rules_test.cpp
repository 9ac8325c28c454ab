// The product rules of the state record that reach the other levels (rule code 10) and the rule
// rate of rule 6, and the taxability step's own examples: the rental product code of state 1,
// the link that keys the county and local records, and rates given back after the step.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "levels.h"
#include "real_tax_data.h"

namespace taxengine {
namespace {

using taxdata::testing::county_product;
using taxdata::testing::local_product;
using taxdata::testing::state_product;
using testing::audit_field;
using testing::county_master_with;
using testing::local_master_with;
using testing::RealTaxData;
using testing::Request;
using testing::state_master_with;

constexpr std::size_t kClassLetter = 1019;

// State 05 at 6.25 %, county 037 at 1 % and the city at 0.5 %, each with a secondary rate that
// the secondary county (0.3 %) and city (0.2 %) take when the state allows them.
struct RuleLine {
  explicit RuleLine(bool secondary = true) : data_({{5, "CA", "90000", "96199"}}) {
    auto state = state_master_with("05", 0.0625f, 0.20f, true, true);
    if (secondary) state.sec_county_ok = state.sec_local_ok = '1';
    data_.fixture.add(state);
    auto county = county_master_with("05", "037", "LOS ANGELES", 0.01f);
    county.current = testing::rate_group("19900101", 0.01f, 0.01f, 0.003f);
    data_.fixture.add(county);
    auto local = local_master_with("05", "90001", "00", "LOS ANGELES", "037", 0.005f);
    local.current = testing::rate_group("19900101", 0.005f, 0.005f, 0.002f);
    data_.fixture.add(local);
  }
  static taxdata::ProdStPF product(const char* rule_code, float value, double amount_1 = 0.0) {
    taxdata::ProdStPF r = state_product("11111", "05");
    r.state_taxability = 'T';
    r.current_rate = 0.04f;
    r.prior_rate = 0.04f;
    testing::put(r.effective_date, "19900101");
    testing::put(r.max_effective_date, "19900101");
    testing::put(r.max_tax_code, rule_code);
    r.max_rate_1 = value;
    r.max_tax = amount_1;
    return r;
  }
  Request run() {
    EXPECT_TRUE(data_.open());
    Request r = data_.line("05", "90001");
    testing::put(r.p.product_code, "11111");
    r.run();
    return r;
  }
  std::string class_letter() {
    const auto records = data_.audit_records();
    return records.size() == 1 ? audit_field(records[0], kClassLetter, 1) : "?";
  }

  RealTaxData data_;
};

// Without a product record: the levels as the tax masters give them.
TEST(RuleLine, TheLevelsWithoutAProduct) {
  RuleLine line;
  EXPECT_TRUE(line.data_.open());
  Request r = line.data_.line("05", "90001");
  ASSERT_EQ(r.run(), 1);
  EXPECT_NEAR(level_tax(r.p, Level::state), 6.25, 1e-9);
  EXPECT_NEAR(level_tax(r.p, Level::county), 1.0, 1e-9);
  EXPECT_NEAR(level_tax(r.p, Level::city), 0.5, 1e-9);
  EXPECT_NEAR(level_tax(r.p, Level::sec_county), 0.3, 1e-9);
  EXPECT_NEAR(level_tax(r.p, Level::sec_city), 0.2, 1e-9);}

struct LevelTaxes {
  double state, county, city, sec_county, sec_city;
};

struct RuleCase {
  const char* name;
  const char* code;
  float value;
  LevelTaxes want;
  const char* class_letter;
};

// Rule 10 taxes the value's share of the basis at each level's own rate, every level after the
// state record; rule 6 taxes the state's basis at the rule's rate; other codes leave the
// county and city to their own (here missing) records.
TEST(RuleLine, StateRulesOverTheLevels) {
  const RuleCase cases[] = {
      {"share at every level", "10", 0.5f, {2.0, 0.5, 0.25, 0.15, 0.1}, "7"},
      {"quarter at every level", "10", 0.25f, {1.0, 0.25, 0.13, 0.08, 0.05}, "7"},  // taxes to cents
      {"rule rate for the state", "06", 0.07f, {7.0, 1.0, 0.5, 0.3, 0.2}, "1"},
      {"no rule", "  ", 0.0f, {4.0, 1.0, 0.5, 0.3, 0.2}, " "},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    RuleLine line;
    line.data_.fixture.add(RuleLine::product(c.code, c.value));
    Request r = line.run();
    EXPECT_EQ(r.p.return_code, QLT_RC_NO_COMPANY);
    EXPECT_NEAR(level_tax(r.p, Level::state), c.want.state, 1e-9);
    EXPECT_NEAR(level_tax(r.p, Level::county), c.want.county, 1e-9);
    EXPECT_NEAR(level_tax(r.p, Level::city), c.want.city, 1e-9);
    EXPECT_NEAR(level_tax(r.p, Level::sec_county), c.want.sec_county, 1e-9);
    EXPECT_NEAR(level_tax(r.p, Level::sec_city), c.want.sec_city, 1e-9);
    EXPECT_EQ(line.class_letter(), c.class_letter);
  }
}

TEST(RuleLine, RuleSixReportsItsRate) {
  RuleLine line;
  line.data_.fixture.add(RuleLine::product("06", 0.07f));
  Request r = line.run();
  EXPECT_FLOAT_EQ(level_rate(r.p, Level::state), 0.07f);
  EXPECT_NEAR(basis_amount(r.p, Level::state), 100.0, 1e-9);}

// An overridden level keeps its override under rule 10.
TEST(RuleLine, RuleTenSkipsAnOverriddenLevel) {
  RuleLine line;
  line.data_.fixture.add(RuleLine::product("10", 0.5f));
  EXPECT_TRUE(line.data_.open());
  Request r = line.data_.line("05", "90001");
  testing::put(r.p.product_code, "11111");
  set_override_amount(r.p, Level::sec_city, 0.9);
  ASSERT_EQ(r.run(), 1);
  EXPECT_NEAR(level_tax(r.p, Level::sec_city), 0.9, 1e-9);
  EXPECT_NEAR(level_tax(r.p, Level::sec_county), 0.15, 1e-9);
  EXPECT_NEAR(level_tax(r.p, Level::city), 0.25, 1e-9);}

// Without the secondary levels the rule reaches the county and city only.
TEST(RuleLineWithoutSecondary, RuleTenReachesCountyAndCity) {
  RuleLine line(false);
  line.data_.fixture.add(RuleLine::product("10", 0.5f));
  Request r = line.run();
  EXPECT_NEAR(level_tax(r.p, Level::state), 2.0, 1e-9);
  EXPECT_NEAR(level_tax(r.p, Level::county), 0.5, 1e-9);
  EXPECT_NEAR(level_tax(r.p, Level::city), 0.25, 1e-9);
  EXPECT_EQ(level_tax(r.p, Level::sec_county), 0.0);
  EXPECT_EQ(level_tax(r.p, Level::sec_city), 0.0);
}

// The link 0.12345 keys the county and the local product records with "12345".
TEST(RuleLine, LinkKeysTheCountyAndLocalRecords) {
  RuleLine line;
  taxdata::ProdStPF st = RuleLine::product("  ", 0.12345f);
  st.county_taxability = 'T';
  st.city_taxability = 'T';
  st.county_records = '1';
  st.city_records = '1';
  line.data_.fixture.add(st);
  taxdata::ProdCnPF cn = county_product("12345", "05", "037");
  cn.current_rate = 0.02f;
  testing::put(cn.effective_date, "19900101");
  testing::put(cn.max_effective_date, "19900101");
  line.data_.fixture.add(cn);
  taxdata::ProdLoPF lo = local_product("12345", "05", "LOS ANGELES");
  lo.current_rate = 0.015f;
  testing::put(lo.effective_date, "19900101");
  testing::put(lo.max_effective_date, "19900101");
  line.data_.fixture.add(lo);
  Request r = line.run();
  EXPECT_FLOAT_EQ(level_rate(r.p, Level::county), 0.02f);
  EXPECT_NEAR(level_tax(r.p, Level::county), 2.0, 1e-9);
  EXPECT_FLOAT_EQ(level_rate(r.p, Level::city), 0.015f);
  EXPECT_NEAR(level_tax(r.p, Level::city), 1.5, 1e-9);
  EXPECT_EQ(level_code(r.p, Level::county), 35);
  EXPECT_EQ(level_code(r.p, Level::city), 35);}

// A level the step leaves at rate 0 is given its rate from before the step: an exempt county
// product zeroes the county's tax and rate, and the audit record has the county rate back.
TEST(RuleLine, ARateLeftZeroIsGivenBack) {
  RuleLine line;
  taxdata::ProdStPF st = RuleLine::product("  ", 0.0f);
  st.county_taxability = 'E';
  line.data_.fixture.add(st);
  Request r = line.run();
  EXPECT_EQ(level_tax(r.p, Level::county), 0.0);
  EXPECT_NEAR(level_tax(r.p, Level::state), 4.0, 1e-9);
  const auto records = line.data_.audit_records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(audit_field(records[0], offsetof(TaxAuditRec, tax_rate) + 5 * QLT_LEVEL_COUNTY, 5), "01000");
  // The result has no rate for a level without tax.
  EXPECT_EQ(level_rate(r.p, Level::county), 0.0f);
}

// State 1: a rental line with no record of its product takes the rental product "QLTRT".
TEST(RentalProduct, StateOneRentalLineTakesTheRentalRecord) {
  RealTaxData data({{1, "AL", "35000", "36999"}});
  data.fixture.add(state_master_with("01", 0.04f, 0.20f));
  taxdata::ProdStPF st = state_product("QLTRT", "01");
  st.state_taxability = 'T';
  st.current_rate = 0.015f;
  testing::put(st.effective_date, "19900101");
  testing::put(st.max_effective_date, "19900101");
  data.fixture.add(st);
  ASSERT_TRUE(data.open());
  Request r = data.line("01", "35001");
  testing::put(r.p.product_code, "22222");
  r.p.level_type[level_index(Level::state)] = 'R';
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(std::string(r.p.product_code, 5), "QLTRT");
  EXPECT_FLOAT_EQ(level_rate(r.p, Level::state), 0.015f);
  // Letter 'R' in state 1 taxes rate x (rate + 1) x basis.
  EXPECT_NEAR(level_tax(r.p, Level::state), 1.52, 1e-9);
}

TEST(RentalProduct, WithoutTheRentalRecordNothingChanges) {
  RealTaxData data({{1, "AL", "35000", "36999"}});
  data.fixture.add(state_master_with("01", 0.04f, 0.20f));
  ASSERT_TRUE(data.open());
  Request r = data.line("01", "35001");
  testing::put(r.p.product_code, "22222");
  r.p.level_type[level_index(Level::state)] = 'R';
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(std::string(r.p.product_code, 5), "22222");
  EXPECT_NEAR(level_tax(r.p, Level::state), 4.16, 1e-9);
}

}  // namespace
}  // namespace taxengine
