// The district rates of state 44: the parts of a rate by code letter, the district rate string,
// the choice of the two jurisdictions' records, the admission under the local cap of 0.02 and
// the levels and rule digits that result; and a line of state 44 through the whole computation.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "engine_test_support.h"
#include "fake_tax_files.h"
#include "levels.h"
#include "real_tax_data.h"
#include "state44_districts.h"

namespace taxengine {
namespace {

using taxdata::TCTaxMst;
using taxdata::TLTaxMst;
using testing::fake;
using testing::put;

struct SplitCase {
  char code;
  float sales, use, secondary;
  double want_sales, want_use, want_district, want_fourth;
};

TEST(State44Parts, SplitByCodeLetter) {
  const SplitCase cases[] = {
      {'A', 0.06f, 0.05f, 0.01f, 0.06, 0.05, 0.0, 0.01},
      {'S', 0.06f, 0.05f, 0.01f, 0.06, 0.05, 0.0, 0.01},
      {'1', 0.06f, 0.05f, 0.01f, 0.055, 0.045, 0.005, 0.0},
      {'5', 0.06f, 0.05f, 0.01f, 0.055, 0.045, 0.005, 0.0},
      {'3', 0.06f, 0.05f, 0.01f, 0.0575, 0.0475, 0.0025, 0.0},
      {'7', 0.06f, 0.05f, 0.01f, 0.0575, 0.0475, 0.0025, 0.0},
      {'8', 0.06f, 0.05f, 0.01f, 0.05, 0.04, 0.01, 0.0},
      // The whole sales rate becomes the district part.
      {'2', 0.06f, 0.05f, 0.01f, 0.0, 0.0, 0.06, 0.0},
      {'C', 0.0015f, 0.0015f, 0.00015f, 0.0015, 0.0015, 0.00125, 0.00015},
      {'C', 0.0016f, 0.0015f, 0.00015f, 0.0016, 0.0015, 0.0, 0.00015},
      {'F', 0.015f, 0.015f, 0.005f, 0.01, 0.01, 0.005, 0.005},
      {'F', 0.016f, 0.015f, 0.005f, 0.016, 0.015, 0.0, 0.005},
      {'Z', 0.06f, 0.05f, 0.01f, 0.06, 0.05, 0.0, 0.0},
      {' ', 0.06f, 0.05f, 0.01f, 0.06, 0.05, 0.0, 0.0},
  };
  for (const SplitCase& c : cases) {
    RateParts parts;
    taxcalc_split_by_code(testing::rate_group("19900101", c.sales, c.use, c.secondary), parts, c.code);
    EXPECT_NEAR(parts.sales, c.want_sales, 1e-9) << c.code << " " << c.sales;
    EXPECT_NEAR(parts.use, c.want_use, 1e-9) << c.code << " " << c.sales;
    EXPECT_NEAR(parts.district, c.want_district, 1e-9) << c.code << " " << c.sales;
    EXPECT_NEAR(parts.fourth, c.want_fourth, 1e-9) << c.code << " " << c.sales;
  }
}

class State44 : public ::testing::Test {
 protected:
  State44() {
    s_ = &engine();
    tax010_clear_block(p_);
    put(p_.invoice_date, "20240115");
    put(p_.state_code, "44");
    std::memset(s_->local, ' ', sizeof s_->local);
    std::memset(s_->county, ' ', sizeof s_->county);
    s_->local_a = &local(Point::ship_from);
    s_->county_a = &county(Point::ship_from);
    s_->local_b = &local(Point::ship_to);
    s_->county_b = &county(Point::ship_to);
    for (double& basis : s_->work.basis) basis = 100.0;
    s_->line_state = 44;
  }
  TLTaxMst& local(Point at) { return s_->local[static_cast<int>(at)]; }
  TCTaxMst& county(Point at) { return s_->county[static_cast<int>(at)]; }

  static TLTaxMst local_record(const std::string& state, const std::string& city, float sales, float use,
                               char code = 'A', float secondary = 0.0f) {
    TLTaxMst r = testing::local_master_with(state, "98001", "00", city, "033", sales);
    r.current = testing::rate_group("19900101", sales, use, secondary);
    r.exception_code = code;
    return r;
  }
  static TCTaxMst county_record(const std::string& state, const std::string& code_text, float sales, float use,
                                char code = 'A') {
    TCTaxMst r = testing::county_master_with(state, code_text, "COUNTY " + code_text, sales);
    r.current = testing::rate_group("19900101", sales, use, 0.0f);
    r.exception_code = code;
    return r;
  }
  void run() { taxcalc_state44_rules(*s_, p_); }
  std::string digits() const { return std::string(s_->work.rule_digits.digits, 4); }
  double rate(Level l) const { return level_rate(p_, l); }

  testing::FakeFilesScope files_;
  EngineState* s_;
  alignas(8) Tax010Parm p_;
};

// One city in both jurisdictions and no origin: the shared record's sales parts.
TEST_F(State44, OneCityTakesTheSalesParts) {
  local(Point::ship_from) = local(Point::ship_to) = local_record("44", "SEATTLE", 0.01f, 0.01f);
  county(Point::ship_from) = county(Point::ship_to) = county_record("44", "033", 0.0025f, 0.0025f);
  run();
  EXPECT_NEAR(rate(Level::city), 0.01, 1e-7);
  EXPECT_NEAR(level_tax(p_, Level::city), 1.0, 1e-9);
  EXPECT_NEAR(rate(Level::county), 0.0025, 1e-7);
  EXPECT_NEAR(level_tax(p_, Level::county), 0.25, 1e-9);
  EXPECT_EQ(rate(Level::sec_city), 0.0f);
  EXPECT_EQ(rate(Level::sec_county), 0.0f);
  EXPECT_EQ(digits(), "1010");
  EXPECT_TRUE(s_->work.rule_digits.set);
}

// A part that would take the sum above 0.02 is skipped; a smaller later part still fits.
TEST_F(State44, APartAboveTheCapIsSkippedAndALaterOneFits) {
  local(Point::ship_from) = local(Point::ship_to) = local_record("44", "SEATTLE", 0.015f, 0.015f);
  county(Point::ship_from) = county(Point::ship_to) = county_record("44", "033", 0.015f, 0.015f, '1');
  run();
  EXPECT_NEAR(rate(Level::city), 0.015, 1e-7);
  EXPECT_NEAR(rate(Level::county), 0.005, 1e-7);  // its district part only
  EXPECT_EQ(digits(), "1020");
}

// Without the county-applies flag the county record gives nothing.
TEST_F(State44, CountyRecordOnlyWhenTheLocalRecordSaysSo) {
  TLTaxMst l = local_record("44", "SEATTLE", 0.01f, 0.01f);
  l.local_indicator = 0;
  local(Point::ship_from) = local(Point::ship_to) = l;
  county(Point::ship_from) = county(Point::ship_to) = county_record("44", "033", 0.0025f, 0.0025f);
  run();
  EXPECT_NEAR(rate(Level::city), 0.01, 1e-7);
  EXPECT_EQ(rate(Level::county), 0.0f);
  EXPECT_EQ(digits(), "1000");
}

// Code '2': the whole sales rate is a district part.
TEST_F(State44, Code2MakesTheSalesRateADistrictPart) {
  local(Point::ship_from) = local(Point::ship_to) = local_record("44", "SEATTLE", 0.01f, 0.01f, '2');
  run();
  EXPECT_NEAR(rate(Level::city), 0.01, 1e-7);
  EXPECT_EQ(digits(), "2000");
}

// The district rate string: the earlier rate before its date, the later one from it.
TEST_F(State44, DistrictRateByItsDate) {
  TLTaxMst l = local_record("44", "SEATTLE", 0.02f, 0.02f);
  std::memcpy(l.spd_date, "20250101", 8);
  std::memcpy(l.spd_rate_before, "005000", 6);
  std::memcpy(l.spd_rate_from, "010000", 6);
  local(Point::ship_from) = local(Point::ship_to) = l;
  county(Point::ship_from) = county(Point::ship_to) = county_record("44", "033", 0.003f, 0.003f);
  // Before the date: sales 0.015 and county 0.003 fit, the district part 0.005 does not.
  run();
  EXPECT_NEAR(rate(Level::city), 0.015, 1e-7);
  EXPECT_NEAR(rate(Level::county), 0.003, 1e-7);
  // From the date: sales 0.01, and the district part 0.01 does not fit either.
  put(p_.invoice_date, "20250101");
  s_->work.rule_digits = RuleDigits{};
  run();
  EXPECT_NEAR(rate(Level::city), 0.01, 1e-7);
  EXPECT_EQ(p_.return_code, 0);
}

TEST_F(State44, DistrictRateStrings) {
  struct Case {
    const char* text;
    double rate;
    bool fails;
  };
  const Case cases[] = {{"010000", 0.01, false}, {"005000", 0.005, false}, {"      ", 0.0, false},
                        {"000125", 0.000125, false}, {"01A000", 0.0, true}, {"12345 ", 0.0, true},
                        {"-01000", 0.0, true}};
  for (const Case& c : cases) {
    p_.return_code = 0;
    fake().message = "none";
    char field[6];
    std::memcpy(field, c.text, 6);
    EXPECT_NEAR(taxcalc_spd_rate(field, p_, "Juris B county record"), c.rate, 1e-9) << c.text;
    EXPECT_EQ(p_.return_code, c.fails ? QLT_RC_TAX_MASTER : 0) << c.text;
    if (c.fails) {
      EXPECT_EQ(fake().message,
                "Unable to process Juris B county record SPD rate string. No further processing occurred.");
      EXPECT_EQ(fake().message_kind, 5u);
    }
  }
}

// A bad string leaves its part 0 and the computation goes on.
TEST_F(State44, BadDistrictStringFailsTheLineWithCode8) {
  TLTaxMst l = local_record("44", "SEATTLE", 0.02f, 0.02f);
  std::memcpy(l.spd_date, "20200101", 8);
  std::memcpy(l.spd_rate_from, "0X0000", 6);
  local(Point::ship_from) = local(Point::ship_to) = l;
  run();
  EXPECT_EQ(p_.return_code, QLT_RC_TAX_MASTER);
  EXPECT_NEAR(rate(Level::city), 0.02, 1e-7);
  EXPECT_NE(fake().message.find("Juris A local record"), std::string::npos);
}

// The origin outside the state and two cities: jurisdiction A is reported under the secondary
// levels and digits, B under the primary ones.
TEST_F(State44, OriginOutsideAndTwoCitiesReportsJurisdictionAAsSecondary) {
  local(Point::order_origin) = local_record("05", "FRESNO", 0.01f, 0.01f);
  local(Point::ship_from) = local_record("44", "SEATTLE", 0.01f, 0.01f);
  county(Point::ship_from) = county_record("44", "033", 0.002f, 0.002f);
  local(Point::ship_to) = local_record("44", "TACOMA", 0.015f, 0.015f);
  county(Point::ship_to) = county_record("44", "053", 0.01f, 0.01f);
  level_type(p_, Level::sec_county) = 'S';
  run();
  // B local sales 0.015; B county sales would pass the cap, so A county's use part comes in.
  EXPECT_NEAR(rate(Level::city), 0.015, 1e-7);
  EXPECT_EQ(rate(Level::county), 0.0f);
  EXPECT_EQ(rate(Level::sec_city), 0.0f);
  EXPECT_NEAR(rate(Level::sec_county), 0.002, 1e-7);
  EXPECT_NEAR(level_tax(p_, Level::sec_county), 0.2, 1e-9);
  EXPECT_EQ(digits(), "1001");
  EXPECT_EQ(std::string(p_.sec_county_code, 3), "033");
  EXPECT_EQ(std::string(p_.sec_county_name, 10), "COUNTY 033");
  EXPECT_EQ(level_type(p_, Level::sec_county), 'U');
}

// An origin in the state with another city: its sales parts first, the ship-to's use parts
// where the origin's sales part did not come in.
TEST_F(State44, OriginInTheStateWithAnotherCity) {
  local(Point::order_origin) = local_record("44", "SPOKANE", 0.015f, 0.015f);
  county(Point::order_origin) = county_record("44", "063", 0.01f, 0.01f);
  local(Point::ship_from) = local(Point::ship_to) = local_record("44", "TACOMA", 0.004f, 0.004f);
  county(Point::ship_from) = county(Point::ship_to) = county_record("44", "053", 0.003f, 0.003f);
  run();
  EXPECT_NEAR(rate(Level::city), 0.015, 1e-7);
  EXPECT_EQ(rate(Level::county), 0.0f);
  EXPECT_EQ(rate(Level::sec_city), 0.0f);
  EXPECT_NEAR(rate(Level::sec_county), 0.003, 1e-7);
  EXPECT_EQ(digits(), "1001");
  EXPECT_EQ(std::string(p_.sec_county_code, 3), "053");
}

// The primary local record outside the state: its use parts alone.
TEST_F(State44, PrimaryOutsideTheStateTakesItsUseParts) {
  local(Point::ship_from) = local_record("05", "FRESNO", 0.01f, 0.007f);
  local(Point::ship_to) = local_record("44", "TACOMA", 0.004f, 0.004f);
  run();
  EXPECT_NEAR(rate(Level::city), 0.007, 1e-7);
  EXPECT_EQ(rate(Level::sec_city), 0.0f);
  EXPECT_EQ(digits(), "1000");
}

// The secondary local record outside the state: nothing changes.
TEST_F(State44, SecondaryOutsideTheStateChangesNothing) {
  local(Point::ship_from) = local_record("44", "SEATTLE", 0.01f, 0.01f);
  local(Point::ship_to) = local_record("05", "FRESNO", 0.01f, 0.01f);
  set_level_rate(p_, Level::city, 0.05f);
  run();
  EXPECT_EQ(rate(Level::city), 0.05f);
  EXPECT_EQ(digits(), "0000");
  EXPECT_FALSE(s_->work.rule_digits.set);
}

// An invoice date before both rate groups takes the current one with code 45.
TEST_F(State44, DateBeforeBothGroupsGivesCode45) {
  local(Point::ship_from) = local(Point::ship_to) = local_record("44", "SEATTLE", 0.01f, 0.01f);
  put(p_.invoice_date, "19700101");
  run();
  EXPECT_NEAR(rate(Level::city), 0.01, 1e-7);
  EXPECT_EQ(level_code(p_, Level::city), 45);
}

// A line of state 44 through the computation: the district rule rebuilds the levels and its
// digits go into the audit record.
TEST(State44Line, RatesAndAuditDigits) {
  testing::RealTaxData data({{44, "WA", "98000", "99499"}});
  data.fixture.add(testing::state_master_with("44", 0.065f, 0.5f, true, true));
  auto county = testing::county_master_with("44", "033", "KING", 0.003f);
  county.exception_code = 'A';
  data.fixture.add(county);
  auto local = testing::local_master_with("44", "98001", "00", "AUBURN", "033", 0.012f);
  local.exception_code = '1';
  data.fixture.add(local);
  ASSERT_TRUE(data.open());
  testing::Request r = data.line("44", "98001");
  r.p.audit_flag = 1;
  ASSERT_EQ(r.run(), 1);
  // Local: code '1' takes 0.005 out as a district part: 0.007 + county 0.003 + 0.005.
  EXPECT_NEAR(level_rate(r.p, Level::city), 0.012, 1e-7);
  EXPECT_NEAR(level_tax(r.p, Level::city), 1.2, 1e-9);
  EXPECT_NEAR(level_rate(r.p, Level::county), 0.003, 1e-7);
  EXPECT_NEAR(level_tax(r.p, Level::county), 0.3, 1e-9);
  EXPECT_NEAR(level_tax(r.p, Level::state), 6.5, 1e-9);
  const auto records = data.audit_records();
  ASSERT_EQ(records.size(), 1u);
  const std::string& audit = records[0];
  // The digits city 3 (sales and district), county 1, as the audit record orders them.
  EXPECT_EQ(testing::audit_field(audit, offsetof(TaxAuditRec, rule_digits), 4), "1030");
}

}  // namespace
}  // namespace taxengine
