// State rules on county and city taxes, each over a data set of its state with one county and
// one local record whose code letters select the rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "levels.h"
#include "real_tax_data.h"

namespace taxengine {
namespace {

using testing::county_master_with;
using testing::local_master_with;
using testing::RealTaxData;
using testing::Request;
using testing::state_master_with;

// Rates are fractions: 0.005f is 0.5 %. A level left at zero still gets its record.
struct Rates {
  float state = 0.0f;
  float county = 0.0f;
  float city = 0.0f;
};

// State n with ZIP codes 10000 to 19999, county 001 and the local record of ZIP 10001.
class StateRules : public ::testing::Test {
 protected:
  // Has to run before line(), which reads the state_ and data_ set here. It returns void because
  // ASSERT_TRUE can only be used in a void function.
  void open(int state, char county_letter, char local_letter, Rates rates, bool freight_taxable = false) {
    char number[8];
    // Pads to two digits, so state 4 becomes "04" in the record keys.
    std::snprintf(number, sizeof number, "%02d", state);
    state_ = number;
    data_ = std::make_unique<RealTaxData>(
        std::vector<testing::StateSpec>{{state, "ST", "10000", "19999", freight_taxable}});
    // The maximum combined rate of 50 % lies far above the rates used here, 9 % together at most,
    // so a lowered tax comes from the code letter and not from that maximum.
    data_->fixture.add(state_master_with(state_, rates.state, 0.5f, true, true));
    auto county = county_master_with(state_, "001", "FIRST COUNTY", rates.county);
    county.exception_code = county_letter;
    data_->fixture.add(county);
    auto local = local_master_with(state_, "10001", "00", "FIRST CITY", "001", rates.city);
    local.exception_code = local_letter;
    data_->fixture.add(local);
    ASSERT_TRUE(data_->open());
  }
  Request line(double gross, const char* date = "20240115") const {
    Request r = data_->line(state_, "10001");
    r.p.gross_amount = gross;
    testing::put(r.p.invoice_date, date);
    return r;
  }

  std::string state_;
  // Null until open(), because the constructor needs the state that each test chooses.
  std::unique_ptr<RealTaxData> data_;
};

struct Outcome {
  double tax;
  int32_t code;
};

// Works on its own copy of the request, so the caller sees only the tax and the code; tests that
// also check a rate or basis run their request themselves. EXPECT_EQ is used because ASSERT_EQ
// cannot stand in a function that returns a value.
Outcome run_level(Request r, Level l) {
  EXPECT_EQ(r.run(), 1);
  return {level_tax(r.p, l), level_code(r.p, l)};
}

// 0.5 % of 5000.00 is exactly 25.00, so the cap is reached but not applied and the code stays 0.
// One cent more applies it and gives code 40.
TEST_F(StateRules, State4CountyCode2CapsTheTaxAt25BeforeJuly1993) {
  open(4, '2', ' ', {0.0f, 0.005f, 0.0f});
  const Outcome at_5000 = run_level(line(5000.0, "19930630"), Level::county);
  EXPECT_DOUBLE_EQ(at_5000.tax, 25.0);
  EXPECT_EQ(at_5000.code, 0);
  const Outcome above = run_level(line(5000.01, "19930630"), Level::county);
  EXPECT_DOUBLE_EQ(above.tax, 25.0);
  EXPECT_EQ(above.code, 40);
}

// One day after the last date of the older rule, the same letter and amount limit the basis
// instead of the tax: 0.5 % of 2500.00 is 12.50.
TEST_F(StateRules, State4CapsTheBasisAt2500FromJuly1993) {
  open(4, '2', ' ', {0.0f, 0.005f, 0.0f});
  Request r = line(5000.01, "19930701");
  ASSERT_EQ(r.run(), 1);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 12.5);
  EXPECT_EQ(level_code(r.p, Level::county), 40);
  EXPECT_DOUBLE_EQ(basis_amount(r.p, Level::county), 2500.0);
}

TEST_F(StateRules, State4SplitRateCapsEachPart) {
  // Code '6' at 2 %: two parts of 1 %, each at most 25.
  open(4, '6', ' ', {0.0f, 0.02f, 0.0f});
  // Each part is 1 % of 2000.00, or 20.00, below its cap; together they give 40.00.
  const Outcome small = run_level(line(2000.0, "19930101"), Level::county);
  EXPECT_DOUBLE_EQ(small.tax, 40.0);
  EXPECT_EQ(small.code, 0);
  // Each part would be 30.00 and is cut to 25.00, which gives 50.00 instead of 60.00.
  const Outcome large = run_level(line(3000.0, "19930101"), Level::county);
  EXPECT_DOUBLE_EQ(large.tax, 50.0);
  EXPECT_EQ(large.code, 40);
}

// The city falls from 2 % to 1 % and the state rises from 4 % to 5 %, so the total stays 6 %. Both
// the reported rates and the taxes have to show the move.
TEST_F(StateRules, State4CityCodeTMovesOnePercentToTheState) {
  open(4, ' ', 'T', {0.04f, 0.0f, 0.02f});
  Request r = line(100.0);
  ASSERT_EQ(r.run(), 1);
  EXPECT_FLOAT_EQ(level_rate(r.p, Level::city), 0.01f);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::city), 1.0);
  EXPECT_FLOAT_EQ(level_rate(r.p, Level::state), 0.05f);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 5.0);
}

// The county keeps its full 5 % and the city gets what is left of 7.5 %: 2.50 rather than 4.00.
// Only the city is cut, so the code is checked there.
TEST_F(StateRules, State43CombinedLocalCap) {
  open(43, '2', ' ', {0.0f, 0.05f, 0.04f});
  Request r = line(100.0);
  ASSERT_EQ(r.run(), 1);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 5.0);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::city), 2.5);
  EXPECT_EQ(level_code(r.p, Level::city), 40);
}

TEST_F(StateRules, State43FreightIsTaxedOutsideTheCap) {
  open(43, '2', ' ', {0.0f, 0.05f, 0.04f}, true);
  Request r = line(100.0);
  r.p.freight_amount = 10.0;
  ASSERT_EQ(r.run(), 1);
  // County: 5.00 on the goods and 0.50 on the freight; city: 2.50 up to the cap and 0.40.
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 5.5);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::city), 2.9);
}

// Each level taxes only the first 1600.00 of the 2000.00, so 1 % gives 16.00 and not 20.00. The
// cap applies to county and city separately.
TEST_F(StateRules, State43SingleArticleCap) {
  open(43, '1', ' ', {0.0f, 0.01f, 0.01f});
  Request r = line(2000.0);
  ASSERT_EQ(r.run(), 1);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 16.0);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::city), 16.0);
  EXPECT_DOUBLE_EQ(basis_amount(r.p, Level::county), 1600.0);
}

// The reported rate above the limit is that of the upper part, although the tax mixes both rates:
// 29.9998 on the first 1499.99 and 5.0001 on the other 500.01 round to 35.00. Tax divided by basis
// therefore does not give the reported rate.
TEST_F(StateRules, State3Code6ReportsOnePercentOnlyAbove1499_99) {
  open(3, ' ', '6', {0.0f, 0.0f, 0.02f});
  Request at = line(1499.99);
  ASSERT_EQ(at.run(), 1);
  EXPECT_FLOAT_EQ(level_rate(at.p, Level::city), 0.02f);
  EXPECT_NE(level_code(at.p, Level::city), 40);
  Request above = line(2000.0);
  ASSERT_EQ(above.run(), 1);
  EXPECT_FLOAT_EQ(level_rate(above.p, Level::city), 0.01f);
  EXPECT_EQ(level_code(above.p, Level::city), 40);
  EXPECT_DOUBLE_EQ(level_tax(above.p, Level::city), 35.0);  // 2 % of 1499.99, 1 % of the rest
}

// At 2000.00 the full 2 % applies. At 2500.00 the tax is 30.00, which is 1.2 % of the whole amount
// and less than the 40.00 due on the smaller sale, so the tax does not rise steadily with the
// amount.
TEST_F(StateRules, State3WholeAmountRate) {
  open(3, ' ', 'C', {0.0f, 0.0f, 0.02f});
  EXPECT_DOUBLE_EQ(run_level(line(2000.0), Level::city).tax, 40.0);
  const Outcome above = run_level(line(2500.0), Level::city);
  EXPECT_DOUBLE_EQ(above.tax, 30.0);
  EXPECT_EQ(above.code, 40);
}

// Without a count set by the test, the 10.00 due at 1 % is cut to 5.00 with code 40. With two
// items the same 1000.00 keeps its 10.00 and reports code 41.
TEST_F(StateRules, State2CountyThresholdWithoutItems) {
  open(2, '1', ' ', {0.0f, 0.01f, 0.0f});
  const Outcome capped = run_level(line(1000.0), Level::county);
  EXPECT_DOUBLE_EQ(capped.tax, 5.0);
  EXPECT_EQ(capped.code, 40);
  Request items = line(1000.0);
  items.p.item_count = 2;
  const Outcome per_item = run_level(items, Level::county);
  EXPECT_DOUBLE_EQ(per_item.tax, 10.0);
  EXPECT_EQ(per_item.code, 41);
}

// 1 % of 8000.00 would be 80.00; the tax stops at the 50.00 due on 5000.00.
TEST_F(StateRules, State10CountyCapOver5000) {
  open(10, '1', ' ', {0.0f, 0.01f, 0.0f});
  const Outcome capped = run_level(line(8000.0), Level::county);
  EXPECT_DOUBLE_EQ(capped.tax, 50.0);
  EXPECT_EQ(capped.code, 40);
}

// The county's 1 % is dropped entirely, rate included, and is not added to the city's 2 %. Code 40
// tells this zero from a county without a rate.
TEST_F(StateRules, State26CountyGivesWayToTheCity) {
  open(26, '1', ' ', {0.0f, 0.01f, 0.02f});
  Request r = line(100.0);
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(level_tax(r.p, Level::county), 0.0);
  EXPECT_EQ(level_rate(r.p, Level::county), 0.0f);
  EXPECT_EQ(level_code(r.p, Level::county), 40);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::city), 2.0);
}

// Running a line changes shared engine data: the 50 % maximum from the state record becomes 8.5 %.
// The value is read after run() for that reason.
TEST_F(StateRules, State33LinesSetTheStateMaximum) {
  open(33, ' ', '5', {0.06f, 0.0f, 0.01f});
  ASSERT_EQ(line(100.0).run(), 1);
  EXPECT_FLOAT_EQ(engine().states[33].max_rate, 0.085f);
}

// The basis is cut to 833.33, of which 3 % is 24.9999, rounded to 25.00; the full 1000.00 would
// give 30.00.
TEST_F(StateRules, State35CityCap) {
  open(35, ' ', '1', {0.0f, 0.0f, 0.03f});
  Request r = line(1000.0);
  ASSERT_EQ(r.run(), 1);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::city), 25.0);
  EXPECT_DOUBLE_EQ(basis_amount(r.p, Level::city), 833.33);
  EXPECT_EQ(level_code(r.p, Level::city), 40);
}

// The limit is exclusive: 2499.99 is taxed in full, 24.9999 rounded to 25.00, while 2500.00 loses
// the city tax altogether instead of being capped.
TEST_F(StateRules, State45NoCityTaxFrom2500) {
  open(45, ' ', '1', {0.0f, 0.0f, 0.01f});
  EXPECT_DOUBLE_EQ(run_level(line(2499.99), Level::city).tax, 25.0);
  Request r = line(2500.0);
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(level_tax(r.p, Level::city), 0.0);
  EXPECT_EQ(level_rate(r.p, Level::city), 0.0f);
  EXPECT_EQ(level_code(r.p, Level::city), 40);
}

}  // namespace
}  // namespace taxengine
