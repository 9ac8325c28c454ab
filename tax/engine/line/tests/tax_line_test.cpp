// The tax of a sale line through the dispatcher over real tax data: rates of the state, county
// and city records, the maximum combined rate, the backward calculation types and the line's
// results and audit record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "levels.h"
#include "real_tax_data.h"

namespace taxengine {
namespace {

using testing::audit_field;
using testing::county_master_with;
using testing::local_master_with;
using testing::RealTaxData;
using testing::Request;
using testing::state_master_with;

// State 05 with a county and a city record for ZIP 90001: 6.25 %, 1 % and 0.5 %.
class CaliforniaLine : public ::testing::Test {
 protected:
  // Only the state and its ZIP range are fixed here. Each test adds its own records and then calls
  // open(), so that it can vary the rates first.
  CaliforniaLine() : data_({{5, "CA", "90000", "96199"}}) {}

  // The three rates add up to 7.75 %. A max_rate of 0.10f leaves them alone, while 0.07f and 0.06f
  // are low enough to cut the county. Call this before data_.open().
  void add_masters(float max_rate) {
    data_.fixture.add(state_master_with("05", 0.0625f, max_rate, true, true));
    data_.fixture.add(county_master_with("05", "037", "LOS ANGELES", 0.01f));
    data_.fixture.add(local_master_with("05", "90001", "00", "LOS ANGELES", "037", 0.005f));
  }
  Request line() const { return data_.line("05", "90001"); }

  RealTaxData data_;
};

// The reference case on a gross amount of 100.00, where each tax equals its rate in percent. run()
// returns 1 even though return_code holds QLT_RC_NO_COMPANY, so the two results have to be checked
// separately.
TEST_F(CaliforniaLine, EveryLevelFromItsRecord) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(r.p.return_code, QLT_RC_NO_COMPANY);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 6.25);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 1.00);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::city), 0.50);
  EXPECT_FLOAT_EQ(level_rate(r.p, Level::county), 0.01f);
  EXPECT_EQ(level_code(r.p, Level::county), 0);
  // The line's address is completed from the records found.
  EXPECT_EQ(std::string(r.p.city_name, 26), std::string("LOS ANGELES") + std::string(15, ' '));
  // The request gives only the state and ZIP code; the county comes from the local record, which
  // names county 037.
  EXPECT_EQ(std::string(r.p.county_code, 3), "037");
  EXPECT_EQ(std::string(r.p.geo_code, 2), "00");
  EXPECT_DOUBLE_EQ(basis_amount(r.p, Level::city), 100.0);
  EXPECT_DOUBLE_EQ(exempt_amount(r.p, Level::city), 0.0);
}

TEST_F(CaliforniaLine, MaximumCombinedRateCutsTheCounty) {
  add_masters(0.07f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  ASSERT_EQ(r.run(), 1);
  EXPECT_FLOAT_EQ(level_rate(r.p, Level::county), 0.0025f);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 0.25);
  EXPECT_EQ(level_code(r.p, Level::county), 40);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 6.25);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::city), 0.50);
}

// State and city alone make 6.75 %, above the maximum of 6 %. The county's share would be negative
// and stops at zero; the state is not cut to make up the difference.
TEST_F(CaliforniaLine, OtherRatesAboveTheMaximumLeaveNoCountyTax) {
  add_masters(0.06f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(level_rate(r.p, Level::county), 0.0f);
  EXPECT_EQ(level_tax(r.p, Level::county), 0.0);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 6.25);
}

// The gross amount comes from the uncut rates: 0.50 / 0.0775 is 6.4516, rounded to 6.45, even
// though the maximum is 7 %. The level taxes round to 0.40, 0.06 and 0.03, one cent short of 0.50,
// and the state takes that cent so that the parts add up to the given tax.
TEST_F(CaliforniaLine, TaxAmountGivesTheGrossAndTheRemainingCentGoesToTheState) {
  add_masters(0.07f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  r.p.calc_type = 'T';
  r.p.gross_amount = 0.0;
  r.p.tax_amount = 0.50;
  ASSERT_EQ(r.run(), 1);
  EXPECT_DOUBLE_EQ(r.p.gross_amount, 6.45);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 0.41);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 0.06);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::city), 0.03);
  EXPECT_DOUBLE_EQ(basis_amount(r.p, Level::state), 6.45);
}

// With no level taxed there is no rate to divide by. The line reports that in return_code while
// run() still returns 1, and the gross amount keeps the 100.00 it came with.
TEST_F(CaliforniaLine, TaxAmountWithEveryLevelNotTaxedHasNoRate) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  r.p.calc_type = 'T';
  r.p.tax_amount = 0.50;
  for (Level l : kAllLevels) level_not_taxed(r.p, l) = 1;
  EXPECT_EQ(r.run(), 1);
  EXPECT_EQ(r.p.return_code, QLT_RC_NO_RATE);
  EXPECT_DOUBLE_EQ(r.p.gross_amount, 100.0);
}

// In state 5 a secondary city of county 073 takes its rate off the combined rate: a combined rate
// at or below zero has no gross amount rather than a negative one.
TEST_F(CaliforniaLine, TaxAmountWithANegativeCombinedRateHasNoRate) {
  auto state = state_master_with("05", 0.01f, 0.10f, true, true);
  state.sec_local_ok = '1';
  data_.fixture.add(state);
  data_.fixture.add(county_master_with("05", "073", "SAN DIEGO", 0.0f));
  auto local = local_master_with("05", "90001", "00", "SAN DIEGO", "073", 0.0f);
  // The state's 1 % less this 2 % gives -1 %, and 0.50 divided by that would be -50.00. The test
  // expects the gross amount to stay at zero instead.
  local.current.secondary_rate = 0.02f;
  data_.fixture.add(local);
  ASSERT_TRUE(data_.open());
  Request r = line();
  r.p.calc_type = 'T';
  r.p.gross_amount = 0.0;
  r.p.tax_amount = 0.50;
  EXPECT_EQ(r.run(), 1);
  EXPECT_EQ(r.p.return_code, QLT_RC_NO_RATE);
  EXPECT_EQ(r.p.gross_amount, 0.0);
}

TEST_F(CaliforniaLine, OverrideAmountsGiveExemptAndBasisAmounts) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  r.p.calc_type = 'E';
  set_override_amount(r.p, Level::state, 6.25);
  set_override_amount(r.p, Level::county, 0.50);
  set_exempt_amount(r.p, Level::county, 40.0);  // the caller's own
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(r.p.credit_flag, 1);
  EXPECT_EQ(r.p.gross_amount, 0.0);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 6.25);
  EXPECT_DOUBLE_EQ(exempt_amount(r.p, Level::state), 100.0);
  EXPECT_DOUBLE_EQ(basis_amount(r.p, Level::state), 100.0);
  EXPECT_EQ(level_code(r.p, Level::state), 72);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 0.50);
  EXPECT_DOUBLE_EQ(exempt_amount(r.p, Level::county), 40.0);
  EXPECT_DOUBLE_EQ(basis_amount(r.p, Level::county), 40.0);
  EXPECT_EQ(level_code(r.p, Level::county), 0);
  EXPECT_EQ(level_tax(r.p, Level::city), 0.0);
}

// Only the state's certificate is filled in. It has to reach the city's slot as well, and the full
// 100.00 becomes exempt at all three levels.
TEST_F(CaliforniaLine, StateCertificateAloneExemptsStateCountyAndCity) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  testing::put(r.p.exempt_cert[QLT_CERT_STATE], "CERT-1");
  ASSERT_EQ(r.run(), 1);
  for (Level l : {Level::state, Level::county, Level::city}) {
    EXPECT_EQ(level_tax(r.p, l), 0.0);
    EXPECT_DOUBLE_EQ(exempt_amount(r.p, l), 100.0);
    EXPECT_EQ(level_rate(r.p, l), 0.0f);  // a level that ends without tax reports no rate
  }
  EXPECT_EQ(r.p.exempt_all, 1);
  EXPECT_EQ(std::string(r.p.exempt_cert[QLT_CERT_CITY], 6), "CERT-1");
}

// 6.25 % of 10.01 is 0.625625. With 'N' it is kept in full, hence the comparison with a tolerance;
// the second request leaves the flag as the fixture sets it and gets 0.63.
TEST_F(CaliforniaLine, RoundingFlagNLeavesTaxesUnrounded) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  r.p.gross_amount = 10.01;
  r.p.rounding_flag = 'N';
  ASSERT_EQ(r.run(), 1);
  EXPECT_NEAR(level_tax(r.p, Level::state), 0.625625, 1e-9);
  Request rounded = line();
  rounded.p.gross_amount = 10.01;
  ASSERT_EQ(rounded.run(), 1);
  EXPECT_DOUBLE_EQ(level_tax(rounded.p, Level::state), 0.63);
}

// The count must be the caller's 4 again after the run, although the tax is worked out as if it
// had not been given.
TEST_F(CaliforniaLine, ItemModeIIgnoresTheCountAndPutsItBack) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  r.p.item_count = 4;
  r.p.item_mode = 'I';
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(r.p.item_count, 4);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 6.25);
}

// The default is written back into the request, so the caller reads 'G' afterwards and not the
// blank.
TEST_F(CaliforniaLine, BlankCalculationTypeIsGross) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  r.p.calc_type = ' ';
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(r.p.calc_type, 'G');
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 6.25);
}

// 'X' is replaced in the request by the state's 'S', and code 21 reports the replacement. The
// county is still taxed at its normal 1 %.
TEST_F(CaliforniaLine, InvalidCountyLetterTakesTheStateLetter) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  level_type(r.p, Level::state) = 'S';
  level_type(r.p, Level::county) = 'X';
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(level_type(r.p, Level::county), 'S');
  EXPECT_EQ(level_code(r.p, Level::county), 21);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 1.00);
}

// The city name alone decides this: the ZIP code still has records with rates. run() returns 1,
// and the special case shows in return_code and in the reason code of every entry.
TEST_F(CaliforniaLine, MilitaryAddressTakesNoRates) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  testing::put(r.p.city_name, "APO AE");
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(r.p.return_code, QLT_RC_MILITARY);
  for (const auto& code : r.p.reason_code) EXPECT_EQ(std::string(code, 2), "BM");
  for (Level l : kAllLevels) {
    EXPECT_EQ(level_tax(r.p, l), 0.0);
    EXPECT_EQ(basis_amount(r.p, l), 0.0);
  }
  // No tax master was read: the city stays the caller's.
  EXPECT_EQ(std::string(r.p.city_name, 6), "APO AE");
}

// 90002 lies within the state's ZIP range, so the state tax is still found. The local record is
// what ties a ZIP code to county 037; without one the county has no tax either.
TEST_F(CaliforniaLine, ZipWithoutLocalRecordGivesCode22) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  Request r = data_.line("05", "90002");
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(level_code(r.p, Level::city), 22);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 6.25);
  EXPECT_EQ(level_tax(r.p, Level::county), 0.0);
}

// Two records share ZIP 90001 and differ in geo code and name. The name selects the second, so the
// city tax is 0.75 and not the 0.50 of LOS ANGELES, and the geo code is filled in from the record
// found.
TEST_F(CaliforniaLine, CityNamedByTheCallerFindsItsRecordWithoutGeoCode) {
  add_masters(0.10f);
  data_.fixture.add(local_master_with("05", "90001", "01", "WATTS", "037", 0.0075f));
  ASSERT_TRUE(data_.open());
  Request r = line();
  testing::put(r.p.city_name, "WATTS");
  ASSERT_EQ(r.run(), 1);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::city), 0.75);
  EXPECT_EQ(std::string(r.p.geo_code, 2), "01");
  EXPECT_EQ(level_code(r.p, Level::city), 0);
}

// A group applies from its own date onwards, that day included: 20240115 takes 7 % and the day
// before takes 6 %. A date before both groups falls back to the current 7 % and is marked with
// code 45.
TEST_F(CaliforniaLine, InvoiceDateSelectsTheRateGroup) {
  auto state = state_master_with("05", 0.0625f, 0.10f);
  state.current = testing::rate_group("20240115", 0.07f);
  state.previous = testing::rate_group("20200101", 0.06f);
  data_.fixture.add(state);
  ASSERT_TRUE(data_.open());
  struct Case {
    const char* date;
    float rate;
    int32_t code;
  } cases[] = {{"20240115", 0.07f, 0}, {"20240114", 0.06f, 0}, {"20200101", 0.06f, 0}, {"20191231", 0.07f, 45}};
  // Each date gets a fresh request, because run() writes its results into the request it is given.
  for (const Case& c : cases) {
    Request r = line();
    testing::put(r.p.invoice_date, c.date);
    ASSERT_EQ(r.run(), 1) << c.date;
    EXPECT_FLOAT_EQ(level_rate(r.p, Level::state), c.rate) << c.date;
    EXPECT_EQ(level_code(r.p, Level::state), c.code) << c.date;
  }
}

// The state has both kinds of override. The amount of 5.00 wins, and the reported rate is worked
// back from it: 5.00 / 100.00 is 5 %, not the 8 % given. Code 31 marks an amount and code 30 a
// percentage.
TEST_F(CaliforniaLine, OverrideAmountWinsOverPercentage) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  set_override_amount(r.p, Level::state, 5.0);
  set_override_percent(r.p, Level::state, 0.08f);
  set_override_percent(r.p, Level::city, 0.02f);
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(level_code(r.p, Level::state), 31);
  EXPECT_FLOAT_EQ(level_rate(r.p, Level::state), 0.05f);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 5.0);
  EXPECT_EQ(level_code(r.p, Level::city), 30);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::city), 2.0);
  // An override rate leaves the maximum combined rate alone.
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 1.0);
}

// Fields are read by offset and length, so a change of one field's width moves all those after it.
// Amounts are 13 digits in cents: 6.25 becomes 0000000000625. Rates are five digits in units of
// 0.001 %: 6.25 % becomes 06250.
TEST_F(CaliforniaLine, AuditRecordOfTheLine) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  testing::put(r.p.invoice_number, "INV-1");
  r.p.invoice_line = 3;
  ASSERT_EQ(r.run(), 1);
  const auto records = data_.audit_records();
  ASSERT_EQ(records.size(), 1u);
  const std::string& a = records[0];
  // The record has 1367 characters before its line end. It must hold no zero bytes, so unused
  // space cannot be left as cleared memory.
  EXPECT_EQ(a.substr(1367), "\r\n");
  EXPECT_EQ(a.find('\0'), std::string::npos);
  EXPECT_EQ(audit_field(a, 40, 5), "INV-1");
  EXPECT_EQ(audit_field(a, 60, 5), "00003");
  EXPECT_EQ(audit_field(a, 65, 8), "20240115");
  EXPECT_EQ(audit_field(a, 76, 2), "05");
  EXPECT_EQ(audit_field(a, 78, 3), "037");
  EXPECT_EQ(audit_field(a, 146, 13), "0000000010000");
  EXPECT_EQ(audit_field(a, 193, 13), "0000000000625");
  EXPECT_EQ(audit_field(a, 206, 13), "0000000000100");
  EXPECT_EQ(audit_field(a, 219, 13), "0000000000050");
  EXPECT_EQ(audit_field(a, 289, 5), "06250");
  EXPECT_EQ(audit_field(a, 294, 5), "01000");
  EXPECT_EQ(audit_field(a, 299, 5), "00500");
  EXPECT_EQ(audit_field(a, 532, 6), "100000");
  EXPECT_EQ(audit_field(a, 538, 2), "86");
  EXPECT_EQ(audit_field(a, 560, 4), "0000");
}

// The line is still calculated and succeeds; only the writing is skipped. The fixture's requests
// ask for auditing by default, as the test above gets its record without setting the flag.
TEST_F(CaliforniaLine, AuditFlagOffWritesNothing) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  Request r = line();
  r.p.audit_flag = 0;
  ASSERT_EQ(r.run(), 1);
  EXPECT_TRUE(data_.audit_records().empty());
}

TEST_F(CaliforniaLine, AuditFileThatCannotBeOpenedFailsTheLine) {
  add_masters(0.10f);
  ASSERT_TRUE(data_.open());
  // A directory at the path of the audit file makes opening it as a file fail. It is created after
  // data_.open(), so the failure belongs to the line and not to the setup.
  std::filesystem::create_directories(data_.audit_file());
  Request r = line();
  EXPECT_EQ(r.run(), 0);
  EXPECT_EQ(r.p.return_code, QLT_RC_AUDIT_WRITE);
}

// ---- State 52: the province of the postal code's letter ----

class ProvinceLine : public ::testing::Test {
 protected:
  // Both records are added here, as no test varies them. The tests still have to call open().
  ProvinceLine() : data_({{52, "CN", "00000", "00000"}}) {
    data_.fixture.add(state_master_with("52", 0.07f, 0.5f, true, true));
    // The province is stored as a local record with a blank county code, although its tax is
    // reported at the county level.
    auto quebec = local_master_with("52", "00059", "00", "QUEBEC", "   ", 0.08f);
    quebec.local_indicator = 0;
    data_.fixture.add(quebec);
  }
  // The state is given by its letters, not as "52", and the ZIP field carries the start of a
  // postal code.
  Request line(const char* date) const {
    Request r = data_.line("CN", "H2X1Y");
    testing::put(r.p.invoice_date, date);
    return r;
  }
  RealTaxData data_;
};

TEST_F(ProvinceLine, PostalCodeLetterFindsTheProvinceAndItsTaxOnTax) {
  ASSERT_TRUE(data_.open());
  // Two neighbouring days around a month's end have to give the same result.
  for (const char* date : {"19970331", "19970401"}) {
    Request r = line(date);
    ASSERT_EQ(r.run(), 1) << date;
    // These flags belong to the shared engine, not to the request, so they are read straight after
    // the run.
    EXPECT_TRUE(engine().flags.province_tax_on_tax) << date;
    EXPECT_FALSE(engine().flags.province_combined) << date;
    EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 7.00);
    // The provincial tax on the amount and the federal tax, reported at the county level.
    EXPECT_DOUBLE_EQ(level_tax(r.p, Level::county), 8.56);
    EXPECT_EQ(level_tax(r.p, Level::city), 0.0);
    EXPECT_EQ(std::string(r.p.county_name, 6), "QUEBEC");
    const auto records = data_.audit_records();
    ASSERT_FALSE(records.empty());
    // The audit file still holds the first date's record in the second pass, so the last record is
    // the one to check.
    EXPECT_EQ(records.back()[1019], 'Y');
  }
}

}  // namespace
}  // namespace taxengine

namespace taxengine {
namespace {

// Type 'C' takes the rate the state's customer-type characters name, at the levels they mark.
TEST(CustomerTypeLine, RateKindOfTheState) {
  // The first character picks the rate: 'S' the sales rate of 6.25 %, 'U' the use rate of 5 %, and
  // a blank none. The second marks the state level, so "SNYYYY" gives no state tax although it
  // names a rate.
  struct Case {
    const char* types;
    double state_tax;
  } cases[] = {{"SYYYYY", 6.25}, {"UYYYYY", 5.00}, {" YYYYY", 0.0}, {"SNYYYY", 0.0}};
  for (const Case& c : cases) {
    // The characters are part of the state's specification, so each case builds its own data set.
    RealTaxData data({{5, "CA", "90000", "96199", false, false, ' ', c.types}});
    auto state = state_master_with("05", 0.0625f, 0.10f);
    state.current.use_rate = 0.05f;
    data.fixture.add(state);
    ASSERT_TRUE(data.open());
    Request r = data.line("05", "90001");
    level_type(r.p, Level::state) = 'C';
    ASSERT_EQ(r.run(), 1) << c.types;
    EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), c.state_tax) << c.types;
    // The test sets the letter for the state only; the city has to take it over.
    EXPECT_EQ(level_type(r.p, Level::city), 'C');
  }
}

// A state that taxes per item and taxes freight: the taxes of one unit times the items.
TEST(PerItemLine, UnitTaxesTimesItems) {
  // The goods and freight make 120.00, or 40.00 for each of 3 items. 6.25 % of that is 2.50, and
  // times 3 it gives 7.50. The basis is reported for all items and not for one, and the item count
  // has to survive the division.
  RealTaxData data({{5, "CA", "90000", "96199", true, true}});
  data.fixture.add(state_master_with("05", 0.0625f, 0.10f));
  ASSERT_TRUE(data.open());
  Request r = data.line("05", "90001");
  r.p.gross_amount = 100.0;
  r.p.freight_amount = 20.0;
  r.p.item_count = 3;
  ASSERT_EQ(r.run(), 1);
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 7.50);
  EXPECT_DOUBLE_EQ(basis_amount(r.p, Level::state), 120.0);
  EXPECT_EQ(r.p.item_count, 3);
}

}  // namespace
}  // namespace taxengine
