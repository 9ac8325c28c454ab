// The product taxability step over real product records: a product's own rate, exemption, the
// markers that fail a line, the link that keys the county record and the class letter of state 14.
#include <gtest/gtest.h>

#include <string>

#include "levels.h"
#include "real_tax_data.h"

namespace taxengine {
namespace {

using taxdata::testing::county_product;
using taxdata::testing::state_product;
using testing::audit_field;
using testing::county_master_with;
using testing::local_master_with;
using testing::RealTaxData;
using testing::Request;
using testing::state_master_with;

// State 05 at 6.25 %, county 037 at 1 % and the city at 0.5 %; the line sells product "11111".
class ProductLine : public ::testing::Test {
 protected:
  ProductLine() : data_({{5, "CA", "90000", "96199"}}) {
    data_.fixture.add(state_master_with("05", 0.0625f, 0.10f, true, true));
    data_.fixture.add(county_master_with("05", "037", "LOS ANGELES", 0.01f));
    data_.fixture.add(local_master_with("05", "90001", "00", "LOS ANGELES", "037", 0.005f));
  }
  // A blank county or city letter leaves that level to its tax master. The 1990 dates put the line
  // after both effective dates, so current_rate applies unless a test moves the date.
  static taxdata::ProdStPF product(char state_letter, char county_letter = ' ', char city_letter = ' ') {
    taxdata::ProdStPF r = state_product("11111", "05");
    r.state_taxability = state_letter;
    r.county_taxability = county_letter;
    r.city_taxability = city_letter;
    testing::put(r.effective_date, "19900101");
    testing::put(r.max_effective_date, "19900101");
    return r;
  }
  // Opens the data itself, so a test must add its product records before calling it. The result of
  // the run is not checked here; the tests look at the return code and the taxes.
  Request run(char state_type = ' ') {
    EXPECT_TRUE(data_.open());
    Request r = data_.line("05", "90001");
    testing::put(r.p.product_code, "11111");
    r.p.level_type[level_index(Level::state)] = state_type;
    r.run();
    return r;
  }

  RealTaxData data_;
};

TEST_F(ProductLine, WithoutAStateRecordNothingChanges) {
  Request r = run();
  // This code does not stop the computation: the taxes are there, each the level's rate on a basis
  // of 100, such as 100 x 0.0625 = 6.25.
  EXPECT_EQ(r.p.return_code, QLT_RC_NO_COMPANY);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 6.25);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 1.0);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::city), 0.5);
  EXPECT_EQ(level_code(r.p, Level::county), 0);
}

TEST_F(ProductLine, TaxedAtTheProductsOwnRate) {
  taxdata::ProdStPF st = product('T');
  st.current_rate = 0.04f;
  // An earlier rate that differs from the current one makes a wrong choice visible: it would give
  // 3.0 instead of 4.0.
  st.prior_rate = 0.03f;
  data_.fixture.add(st);
  Request r = run();
  EXPECT_FLOAT_EQ(level_rate(r.p, Level::state), 0.04f);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 4.0);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 1.0);
}

TEST_F(ProductLine, TheEarlierRateBeforeTheRateDate) {
  taxdata::ProdStPF st = product('T');
  st.current_rate = 0.04f;
  st.prior_rate = 0.03f;
  // This date lies after the line's invoice date, so prior_rate applies: 100 x 0.03 = 3.0.
  testing::put(st.effective_date, "20240201");
  data_.fixture.add(st);
  Request r = run();
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 3.0);
}

// The exemption belongs to the state level alone; the county keeps its 1 %.
TEST_F(ProductLine, ExemptProductLeavesNoStateTax) {
  data_.fixture.add(product('E'));
  Request r = run();
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 0.0);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 1.0);
}

TEST_F(ProductLine, MarkerFailsALineOfLetterVWithCode39) {
  taxdata::ProdStPF st = product('T');
  // max_rate_2 holds a marker here, not a rate. Together with the state letter 'V' it fails the
  // whole line, so the county and city, which the product does not mention, end at 0 as well.
  st.max_rate_2 = 0.88881f;
  data_.fixture.add(st);
  Request r = run('V');
  EXPECT_EQ(r.p.return_code, QLT_RC_TAXABILITY);
  for (Level l : {Level::state, Level::county, Level::city}) EXPECT_DOUBLE_EQ(level_tax(r.p, l), 0.0);
}

// The marker works only together with its letter: with 'S' the product's 4 % is charged as if
// max_rate_2 were empty.
TEST_F(ProductLine, SameMarkerWithAnotherLetterTaxesAsUsual) {
  taxdata::ProdStPF st = product('T');
  st.current_rate = 0.04f;
  st.max_rate_2 = 0.88881f;
  data_.fixture.add(st);
  Request r = run('S');
  EXPECT_EQ(r.p.return_code, QLT_RC_NO_COMPANY);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 4.0);
}

TEST_F(ProductLine, NotTaxedMarkerSetsCode38) {
  taxdata::ProdStPF st = product('T');
  st.max_rate_2 = 0.77771f;
  data_.fixture.add(st);
  Request r = run('S');
  // The marker leaves a code on the level but does not remove the tax: the state master's 6.25 %
  // still applies.
  EXPECT_EQ(level_code(r.p, Level::state), 38);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 6.25);
}

TEST_F(ProductLine, LinkKeysTheCountyRecord) {
  taxdata::ProdStPF st = product('T', 'T');
  st.current_rate = 0.0625f;
  // The five decimals of the link form the product code "12345" under which the county record is
  // looked up, in place of the line's own "11111".
  st.max_rate_1 = 0.12345f;
  // Set together with the county letter 'T', this sends the step to the county's product record,
  // whose 2 % replaces the master's 1 %.
  st.county_records = '1';
  data_.fixture.add(st);
  taxdata::ProdCnPF cn = county_product("12345", "05", "037");
  cn.current_rate = 0.02f;
  testing::put(cn.effective_date, "19900101");
  testing::put(cn.max_effective_date, "19900101");
  data_.fixture.add(cn);
  Request r = run();
  EXPECT_FLOAT_EQ(level_rate(r.p, Level::county), 0.02f);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 2.0);
  EXPECT_EQ(level_code(r.p, Level::county), 35);
}

// The letter 'E' on the state record is enough to exempt the county; no county product record is
// needed. Code 35 marks the level just as it does when such a record supplies the rate.
TEST_F(ProductLine, CountyExemptWithoutItsRecord) {
  data_.fixture.add(product('T', 'E'));
  Request r = run();
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 0.0);
  EXPECT_EQ(level_code(r.p, Level::county), 35);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::city), 0.5);
}

// The state record's rule: code, the amount fields it reads and the item count of the line.
struct RuleCase {
  const char* code;
  // Goes into max_tax, the cap that rule 03 puts on the tax itself.
  double amount_1;
  // Goes into max_taxable, an amount compared with the basis: a threshold for rule 02, an exempt
  // first part for rule 01 and a taxed first part for rule 08.
  double amount_2;
  int32_t items;
  double state_tax;
  double state_exempt;
  int state_code;
  // '1' in the cases where the rule changed the tax, blank where the full 4.0 remains.
  const char* class_letter;
};

class ProductRuleLine : public ProductLine, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ProductRuleLine, StateRule) {
  const RuleCase& c = GetParam();
  taxdata::ProdStPF st = product('T');
  st.current_rate = 0.04f;
  testing::put(st.max_tax_code, c.code);
  st.max_tax = c.amount_1;
  st.max_taxable = c.amount_2;
  data_.fixture.add(st);
  ASSERT_TRUE(data_.open());
  Request r = data_.line("05", "90001");
  testing::put(r.p.product_code, "11111");
  // The item count has to be set between building and running the line, which is why run() of the
  // fixture is not used.
  r.p.item_count = c.items;
  r.run();
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), c.state_tax);
  EXPECT_DOUBLE_EQ(exempt_amount(r.p, Level::state), c.state_exempt);
  EXPECT_EQ(level_code(r.p, Level::state), c.state_code);
  const auto records = data_.audit_records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(audit_field(records[0], 1019, 1), c.class_letter);
}

// Without a rule each line is taxed 100 x 0.04 = 4.0. Rule 01 exempts the first 25: 75 x 0.04 =
// 3.0. Rule 03 cuts 4.0 down to 2.5. Rule 08 taxes 25 for one item, 25 x 0.04 = 1.0, and exempts
// 75; with no items it leaves the full tax and code 37.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProductRuleLine,
    ::testing::Values(RuleCase{"02", 0.0, 50.0, 1, 0.0, 100.0, 0, "1"},    // exempt from 50 on
                      RuleCase{"02", 0.0, 150.0, 1, 4.0, 0.0, 0, " "},     // below the threshold
                      RuleCase{"03", 2.5, 0.0, 1, 2.5, 0.0, 0, "1"},       // capped tax
                      RuleCase{"01", 0.0, 25.0, 1, 3.0, 25.0, 0, "1"},     // only the excess
                      RuleCase{"08", 0.0, 25.0, 0, 4.0, 0.0, 37, " "},     // no items to count
                      RuleCase{"08", 0.0, 25.0, 1, 1.0, 75.0, 36, "1"},    // taxed up to 25
                      RuleCase{"13", 0.0, 0.0, 1, 0.0, 100.0, 36, "1"},    // no rate above 0
                      RuleCase{"09", 0.0, 0.0, 1, 4.0, 0.0, 0, " "}));     // no certificate

TEST(ProductClass, StateFourteenLeavesItsLetterInTheAuditRecord) {
  RealTaxData data({{14, "KY", "40000", "42799"}});
  data.fixture.add(state_master_with("14", 0.06f, 0.10f));
  taxdata::ProdStPF st = state_product("70100", "14");
  st.state_taxability = 'T';
  st.current_rate = 0.06f;
  testing::put(st.effective_date, "19900101");
  testing::put(st.max_effective_date, "19900101");
  data.fixture.add(st);
  ASSERT_TRUE(data.open());
  Request r = data.line("14", "40001");
  testing::put(r.p.product_code, "70100");
  r.run();
  const auto records = data.audit_records();
  ASSERT_EQ(records.size(), 1u);
  // The letter is in the same position as the '1' of the state rules, though this product record
  // sets no rule code.
  EXPECT_EQ(audit_field(records[0], 1019, 1), "Y");
}

}  // namespace
}  // namespace taxengine
