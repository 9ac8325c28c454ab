// The tax request's line set-up and tax master lookups over the fake file layer: uniform level
// letters, the line checks, the lookups of jurisdictions A and B and of the four points, and the
// province table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine_test_support.h"
#include "fake_tax_files.h"
#include "levels.h"
#include "line_setup.h"
#include "master_lookup.h"
#include "province.h"
#include "taxdata/testing/fixture_builder.h"

namespace taxengine {
namespace {

using testing::fake;
using testing::put;
using testing::Request;

// V, C and R each beat S and U, and the R cases show that V and C beat R. Only the mode for both
// requests writes use_code: 'S' for V and 'R' for R, while C leaves it blank. In the tax and blank
// modes V still spreads over all six letters, but use_code stays as it was.
TEST(UniformLetters, OneLetterDecidesAllSix) {
  struct Case {
    const char* letters;  // state to secondary city
    char expected;
    int32_t mode;
    char use_code;
  } cases[] = {
      {"SUSSRV", 'V', QLT_MODE_BOTH, 'S'}, {"SSCSRS", 'C', QLT_MODE_BOTH, ' '}, {"RSSSSS", 'R', QLT_MODE_BOTH, 'R'},
      {"SSSSSV", 'V', QLT_MODE_TAX, ' '},  {"SSSSSV", 'V', QLT_MODE_BLANK, ' '},
  };
  for (const Case& c : cases) {
    Request r = Request::line();
    // Index 0 is the federal letter, which takes no part, so the copy and the comparison both
    // start at index 1.
    std::memcpy(r.p.level_type + 1, c.letters, 6);
    r.j.use_code = ' ';
    tax010_uniform_letters(r.p, c.mode, r.j);
    EXPECT_EQ(std::string(r.p.level_type + 1, 6), std::string(6, c.expected)) << c.letters;
    EXPECT_EQ(r.j.use_code, c.use_code) << c.letters;
  }
  // S and U are no reason to unify, so a mix of the two comes back unchanged.
  Request plain = Request::line();
  std::memcpy(plain.p.level_type + 1, "SUSUSU", 6);
  tax010_uniform_letters(plain.p, QLT_MODE_BOTH, plain.j);
  EXPECT_EQ(std::string(plain.p.level_type + 1, 6), "SUSUSU");
}

// The type decides which amount must not be zero: gross for 'G', tax for 'T', an override for 'E'.
// An unknown type fails even with a gross amount of 100.
TEST(CheckLine, CalculationTypes) {
  struct Case {
    char type;
    double gross;
    double tax;
    double override;
    bool passes;
    int32_t code;
  } cases[] = {
      {'G', 100, 0, 0, true, 0}, {'G', 0, 0, 0, false, QLT_RC_NO_GROSS}, {'T', 0, 0, 0, false, QLT_RC_NO_TAX},
      {'T', 0, 1, 0, true, 0},   {'E', 0, 0, 0, false, QLT_RC_NO_OVERRIDE}, {'E', 0, 0, 2, true, 0},
      {'X', 100, 0, 0, false, QLT_RC_BAD_CALC_TYPE},
  };
  EngineState s;
  std::memcpy(s.run_date, "20240201", 8);
  for (const Case& c : cases) {
    Request r = Request::line();
    r.p.calc_type = c.type;
    r.p.gross_amount = c.gross;
    r.p.tax_amount = c.tax;
    // An override at the district alone is enough for type 'E'; the state need not have one.
    set_override_amount(r.p, Level::district, c.override);
    EXPECT_EQ(tax010_check_line(s, r.p), c.passes) << c.type;
    EXPECT_EQ(r.p.return_code, c.code) << c.type;
    // A passing 'E' line also leaves the check with its credit flag set.
    if (c.type == 'E' && c.passes) {
      EXPECT_EQ(r.p.credit_flag, 1);
    }
  }
}

TEST(CheckLine, DatesAndLetters) {
  EngineState s;
  std::memcpy(s.run_date, "20240201", 8);
  Request r = Request::line();
  // Three ways for a date to be unusable: eight digits that are no calendar day (30 February), an
  // empty text, and a year alone. Each is replaced by the run date, so run_date has to be filled
  // before the check.
  put(r.p.invoice_date, "20230230");
  put(r.p.fiscal_date, "");
  put(r.p.delivery_date, "2023");
  std::memcpy(r.p.level_type, " U X QZ ", 8);
  ASSERT_TRUE(tax010_check_line(s, r.p));
  // This code is a warning: the check has returned true and the line goes on with the replaced
  // dates.
  EXPECT_EQ(r.p.return_code, QLT_RC_DATE_REPLACED);
  EXPECT_EQ(std::string(r.p.invoice_date, 8), "20240201");
  EXPECT_EQ(std::string(r.p.fiscal_date, 8), "20240201");
  EXPECT_EQ(std::string(r.p.delivery_date, 8), "20240201");
  // Federal is not checked; the state's invalid letter becomes 'S', the others take the state's.
  EXPECT_EQ(std::string(r.p.level_type, 8), " UUUUUUU");
  // A blank letter takes the state's 'U' without a mark, so the county keeps code 0. Letters that
  // are not accepted, here X, Q and Z, are replaced as well but leave code 21 on their level.
  EXPECT_EQ(level_code(r.p, Level::county), 0);
  EXPECT_EQ(level_code(r.p, Level::city), 21);
  EXPECT_EQ(level_code(r.p, Level::sec_county), 21);
  EXPECT_EQ(level_code(r.p, Level::sec_city), 21);
  // After the check, jurisdiction A stands for the ship-from records and B for the ship-to
  // records; swapping them would exchange the primary and secondary levels.
  EXPECT_EQ(s.county_a, &s.county[static_cast<int>(Point::ship_from)]);
  EXPECT_EQ(s.local_b, &s.local[static_cast<int>(Point::ship_to)]);
}

// A province name decides before the letter: ONTARIO with 'H' gives the entry of 'K'. The letter
// counts when the name is blank, and a digit finds nothing, so callers must expect a null pointer.
TEST(Province, TableAndFlags) {
  const Province* h = province_for_lookup("                          ", 'H');
  ASSERT_NE(h, nullptr);
  EXPECT_STREQ(h->zip, "00059");
  EXPECT_STREQ(h->geo, "00");
  const Province* named = province_for_lookup("ONTARIO                   ", 'H');
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->letter, 'K');
  EXPECT_EQ(province_for_lookup("QUEBEC                    ", 'J')->letter, 'J');
  EXPECT_EQ(province_for_lookup("                          ", '1'), nullptr);

  Request r = Request::line();
  put(r.p.zip_code, "H2X1Y");
  put(r.p.invoice_date, "19970331");
  EXPECT_TRUE(tax010_province_tax_on_tax(r.p));
  EXPECT_FALSE(tax010_province_combined(r.p));
  // 1 April 1997 is the first day of the combined tax, so the test takes that day and the one
  // before. For this line nothing changes between them until NOVA SCOTIA is named.
  put(r.p.invoice_date, "19970401");
  EXPECT_TRUE(tax010_province_tax_on_tax(r.p));
  EXPECT_FALSE(tax010_province_combined(r.p));
  // The zip code still starts with 'H', yet the name changes both answers: the name wins over the
  // zip here too.
  put(r.p.city_name, "NOVA SCOTIA");
  EXPECT_FALSE(tax010_province_tax_on_tax(r.p));
  EXPECT_TRUE(tax010_province_combined(r.p));
  put(r.p.invoice_date, "19970331");
  EXPECT_TRUE(tax010_province_tax_on_tax(r.p));
  EXPECT_FALSE(tax010_province_combined(r.p));
}

// ---- Lookups ----

class Lookups : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::open_engine(), 1);
    // State 10 has county and local taxes (fake state masters).
    fake().local_masters.push_back(local("10", "32001", "00", "FIRST CITY", "001"));
    // Same zip as the first record but another geo code and county, so a lookup with a blank geo
    // code has to choose between them; the tests expect geo 00.
    fake().local_masters.push_back(local("10", "32001", "01", "OTHER CITY", "002"));
    fake().local_masters.push_back(local("10", "32002", "00", "SECOND CITY", "002"));
    fake().county_masters.push_back(county("10", "001", "FIRST COUNTY"));
    fake().county_masters.push_back(county("10", "002", "SECOND COUNTY"));
  }
  static taxdata::TLTaxMst local(const char* st, const char* zip, const char* geo, const char* city, const char* cn) {
    auto r = taxdata::testing::local_master(st, zip, geo, city, cn);
    r.local_indicator = 1;
    return r;
  }
  static taxdata::TCTaxMst county(const char* st, const char* code, const char* name) {
    return taxdata::testing::county_master(st, code, name);
  }
  Request line() {
    Request r = Request::line();
    put(r.p.state_code, "10");
    put(r.p.zip_code, "32001");
    return r;
  }
  // The stages of a tax request up to the lookups.
  bool locate(Request& r) {
    EngineState& s = engine();
    tax010_setup_tax(s, r.p);
    std::memcpy(s.run_date, "20240201", 8);
    s.line_state = 10;
    return tax010_check_line(s, r.p) && tax010_locate_jurisdictions(s, r.p);
  }

  testing::FakeFilesScope files_;
};

TEST_F(Lookups, PrimaryAndSecondaryShareOneRead) {
  Request r = line();
  ASSERT_TRUE(locate(r));
  EXPECT_TRUE(engine().flags.a_local_found);
  EXPECT_TRUE(engine().flags.a_county_found);
  EXPECT_TRUE(engine().flags.b_local_found);
  // The secondary address is left blank and takes the primary's, so one local and one county read
  // serve both jurisdictions.
  EXPECT_EQ(fake().local_reads, 1);
  EXPECT_EQ(fake().county_reads, 1);
  EXPECT_EQ(std::string(r.p.city_name, 10), "FIRST CITY");
  EXPECT_EQ(std::string(r.p.county_name, 12), "FIRST COUNTY");
  EXPECT_EQ(std::string(r.p.sec_zip_code, 5), "32001");
  EXPECT_EQ(std::string(r.p.sec_county_name, 12), "FIRST COUNTY");
  EXPECT_EQ(level_code(r.p, Level::city), 20);  // blank geo and city, record with local tax
}

// Only the secondary zip differs. That costs a second local read, and the record found fills in
// the secondary city, county and geo code.
TEST_F(Lookups, SecondaryZipOfItsOwn) {
  Request r = line();
  put(r.p.sec_zip_code, "32002");
  ASSERT_TRUE(locate(r));
  EXPECT_EQ(fake().local_reads, 2);
  EXPECT_EQ(std::string(r.p.sec_city_name, 11), "SECOND CITY");
  EXPECT_EQ(std::string(r.p.sec_county_name, 13), "SECOND COUNTY");
  EXPECT_EQ(std::string(r.p.sec_county_code, 3), "002");
  EXPECT_EQ(std::string(r.p.sec_geo_code, 2), "00");
}

// A missing record is no failure: the lookups return true and mark the level, 22 for a local
// record and 23 for a county record.
TEST_F(Lookups, MissingRecordsGiveTheirCodes) {
  Request r = line();
  put(r.p.zip_code, "32009");
  put(r.p.sec_zip_code, "32008");
  ASSERT_TRUE(locate(r));
  EXPECT_FALSE(engine().flags.a_local_found);
  EXPECT_EQ(level_code(r.p, Level::city), 22);
  EXPECT_EQ(level_code(r.p, Level::sec_city), 22);

  Request county_only = line();
  put(county_only.p.sec_county_code, "009");
  put(county_only.p.sec_city_name, "FIRST CITY");
  ASSERT_TRUE(locate(county_only));
  EXPECT_EQ(level_code(county_only.p, Level::sec_county), 23);
}

TEST_F(Lookups, GivenCountyCodeIsKeptAndMarked) {
  Request r = line();
  // The local record of zip 32001 names county 001. The request's own 002 wins, the name is read
  // for 002, and code 20 marks the county level.
  put(r.p.county_code, "002");
  ASSERT_TRUE(locate(r));
  EXPECT_EQ(level_code(r.p, Level::county), 20);
  EXPECT_EQ(std::string(r.p.county_code, 3), "002");
  EXPECT_EQ(std::string(r.p.county_name, 13), "SECOND COUNTY");
}

TEST_F(Lookups, ReadFailureGivesCode8) {
  // Unlike a missing record, a failed read stops the request: the lookups return false and the
  // return code is set.
  fake().line_reads_fail = true;
  Request r = line();
  EXPECT_FALSE(locate(r));
  EXPECT_EQ(r.p.return_code, QLT_RC_TAX_MASTER);
}

TEST_F(Lookups, MilitaryLineReadsNothing) {
  Request r = line();
  put(r.p.city_name, "APO AE");
  EngineState& s = engine();
  tax010_setup_tax(s, r.p);
  s.line_state = 10;
  // The flag has to be set between the set-up and the lookups, which locate() leaves no room for,
  // so the stages are called one by one.
  s.flags.military = 1;
  ASSERT_TRUE(tax010_check_line(s, r.p) && tax010_locate_jurisdictions(s, r.p));
  EXPECT_EQ(fake().local_reads, 0);
}

TEST_F(Lookups, FourPointsOfAJurisdictionRequest) {
  Request r = line();
  for (AddressGroup* g : {&r.j.ship_to, &r.j.ship_from, &r.j.order_origin, &r.j.order_accept}) {
    std::memset(g, ' ', sizeof *g);
    put(g->state, "10");
    put(g->zip, "32001");
    put(g->geo, "00");
  }
  put(r.j.ship_from.city, "WRONG NAME");
  put(r.j.order_accept.zip, "32002");
  // Starting from 1 proves that the 8 expected below was written by the lookup.
  r.j.point_rc[QLT_POINT_SHIP_TO] = 1;
  r.j.point_rc[QLT_POINT_SHIP_FROM] = 1;
  for (int& n : engine().point_state) n = 10;
  int32_t rc = 0;
  ASSERT_TRUE(taxjur_locate_points(engine(), r.j, rc));
  EXPECT_EQ(fake().local_reads, 2);  // ship-to and acceptance; the others reuse ship-to's
  EXPECT_EQ(std::string(r.j.ship_to.county, 3), "001");
  // The record's name replaces the wrong one, and the point's code 8 reports the difference while
  // the call itself still succeeds.
  EXPECT_EQ(std::string(r.j.ship_from.city, 10), "FIRST CITY");
  EXPECT_EQ(r.j.point_rc[QLT_POINT_SHIP_FROM], 8);
  EXPECT_EQ(r.j.point_rc[QLT_POINT_SHIP_TO], 8);  // the point had no city: it differs too
  EXPECT_EQ(std::string(r.j.order_accept.city, 11), "SECOND CITY");

  // The second call must read again to fail at all, so records from the first call are not reused.
  // The failure is reported both through rc and in the block.
  fake().line_reads_fail = true;
  EXPECT_FALSE(taxjur_locate_points(engine(), r.j, rc));
  EXPECT_EQ(rc, QLT_RC_TAX_MASTER);
  EXPECT_EQ(r.j.juris_rc, QLT_RC_TAX_MASTER);
}

}  // namespace
}  // namespace taxengine
