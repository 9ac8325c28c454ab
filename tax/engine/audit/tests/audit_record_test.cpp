// The audit record built from a line's blocks: field encodings, exempt caps, point states and
// the record's text form; its append through the file table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audit_record.h"
#include "engine_test_support.h"
#include "fake_tax_files.h"
#include "levels.h"

namespace taxengine {
namespace {

using testing::put;
using testing::Request;

// Checks the audit record as a plain string, cut at fixed offsets, and its append against fake
// files. The record depends on the request block and on the shared state behind engine(), so the
// fixture resets that state before and after each test, then enters CA as state 5 and TX as state
// 33. build() hands the block itself to audit_build, which can change it, so some tests look at
// the block afterwards.
class AuditRecord : public ::testing::Test {
 protected:
  AuditRecord() {
    engine() = EngineState{};
    EngineState& s = engine();
    s.line_state = 5;
    taxdata::StateRow& row = s.states[5];
    std::memcpy(row.alpha_code, "CA", 2);
    row.present = 1;
    std::memcpy(s.states[33].alpha_code, "TX", 2);
    s.states[33].present = 1;
    std::memcpy(s.run_date, "20240201", 8);
    r_ = Request::line();
    r_.p.credit_flag = 0;
  }
  ~AuditRecord() override { engine() = EngineState{}; }

  std::string build() {
    TaxAuditRec record;
    audit_build(engine(), r_.p, r_.j, record);
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
  }

  Request r_;
};

TEST_F(AuditRecord, NumbersInTheirFields) {
  set_level_rate(r_.p, Level::state, 0.0825f);
  r_.p.basis_percent = 1.0f;
  set_level_tax(r_.p, Level::city, -12.34);
  set_level_tax(r_.p, Level::county, 0.005);  // half a cent rounds away from zero
  r_.p.item_count = 12;
  r_.p.invoice_line = 123456;  // only the first five characters fit
  const std::string a = build();
  EXPECT_EQ(a.substr(289, 5), "08250");
  EXPECT_EQ(a.substr(532, 6), "100000");
  EXPECT_EQ(a.substr(219, 13), "-000000001234");
  EXPECT_EQ(a.substr(206, 13), "0000000000001");
  EXPECT_EQ(a.substr(973, 7), "0000012");
  // Too long a line number is cut here, where the calculation error record would show stars.
  EXPECT_EQ(a.substr(60, 5), "12345");
  EXPECT_EQ(a.substr(76, 2), "05");
}

// With calc_type E the gross is written as zero, and the letter at 145 is C although credit_flag
// is 0. The exempt amount of 500.00 is above the gross of 100.00 and is still kept, in the record
// and in the block.
TEST_F(AuditRecord, OverrideLineHasNoGrossAndKeepsItsExemptAmounts) {
  r_.p.calc_type = 'E';
  r_.p.gross_amount = 100.0;
  set_exempt_amount(r_.p, Level::state, 500.0);
  const std::string a = build();
  EXPECT_EQ(a[144], 'E');
  EXPECT_EQ(a[145], 'C');
  EXPECT_EQ(a.substr(146, 13), "0000000000000");
  EXPECT_EQ(a.substr(337, 13), "0000000050000");
  EXPECT_DOUBLE_EQ(exempt_amount(r_.p, Level::state), 500.0);
}

TEST_F(AuditRecord, ExemptAmountAboveGrossAndFreightIsCutInTheBlockToo) {
  r_.p.gross_amount = 100.0;
  r_.p.freight_amount = 20.0;
  // The cap is gross plus freight, 100 + 20 = 120, so 150 is cut to 120.00 while the 80 below
  // stays.
  set_exempt_amount(r_.p, Level::state, 150.0);
  set_exempt_amount(r_.p, Level::sec_city, 80.0);
  const std::string a = build();
  EXPECT_EQ(a.substr(337, 13), "0000000012000");
  EXPECT_DOUBLE_EQ(exempt_amount(r_.p, Level::state), 120.0);
  EXPECT_EQ(a.substr(324 + 7 * 13, 13), "0000000008000");
  EXPECT_EQ(a[145], ' ');
}

// Each point takes 34 characters from 1152 on, with its state at 3 and its city at 8. A letter
// code found in the state table is written as its number, so TX gives 33, while digits, blanks and
// unknown letters stay as they are.
TEST_F(AuditRecord, PointStates) {
  put(r_.j.ship_to.state, "TX");
  put(r_.j.order_accept.state, "33");
  put(r_.j.order_origin.state, "  ");
  put(r_.j.fifth_group.state, "QQ");  // not in the table: kept as given
  put(r_.p.ship_from_state, "05");
  put(r_.j.ship_from.state, "CA");
  put(r_.j.ship_to.city, "HOUSTON");
  const std::string a = build();
  EXPECT_EQ(a.substr(1152 + 3, 2), "05");
  EXPECT_EQ(a.substr(1186 + 3, 2), "33");
  EXPECT_EQ(a.substr(1186 + 8, 7), "HOUSTON");
  EXPECT_EQ(a.substr(1220 + 3, 2), "33");
  EXPECT_EQ(a.substr(1254 + 3, 2), "  ");
  EXPECT_EQ(a.substr(1288 + 3, 2), "QQ");
}

TEST_F(AuditRecord, ShortTextIsBlankPaddedAndTheRecordHoldsNoNul) {
  std::memset(r_.p.customer_name, 0, sizeof r_.p.customer_name);
  std::memcpy(r_.p.customer_name, "ACME", 4);
  r_.p.rounding_flag = '\0';
  const std::string a = build();
  EXPECT_EQ(a.substr(904, 20), "ACME" + std::string(16, ' '));
  EXPECT_EQ(a.find('\0'), std::string::npos);
  EXPECT_EQ(a.size(), 1368u);
  EXPECT_EQ(a.find('\n'), 1367u);
}

TEST_F(AuditRecord, RuleDigitsOrCompletionCodes) {
  r_.p.level_code[10] = 7;
  r_.p.level_code[11] = 12;
  EXPECT_EQ(build().substr(560, 4), "0712");
  RuleDigits& digits = engine().work.rule_digits;
  std::memcpy(digits.digits, "1234", 4);
  digits.set = true;
  // Once set, the digits take the place of the two level codes, with their halves swapped: 1234
  // gives 3412.
  EXPECT_EQ(build().substr(560, 4), "3412");
}

TEST_F(AuditRecord, ProductCodesAndLineFlags) {
  put(r_.p.product_code, "12345");
  put(engine().user_product_code, "WIDGET-9");
  r_.p.prodconv_flag = 'Y';
  std::memcpy(r_.p.line_flags, "YNxABCDEFGH", 11);
  std::string a = build();
  EXPECT_EQ(a.substr(672, 9), "12345    ");
  EXPECT_EQ(a.substr(681, 8), "WIDGET-9");
  EXPECT_EQ(a.substr(841, 8), "ABCDEFGH");
  r_.p.prodconv_flag = 'N';
  a = build();
  EXPECT_EQ(a.substr(681, 5), "12345");
}

TEST_F(AuditRecord, StateRuleLetter) {
  struct Case {
    int state;
    char state_letter;
    bool blank_product;
    char expected;
  } cases[] = {{1, 'R', false, 'N'}, {1, 'S', false, ' '}, {12, 'S', false, 'N'}, {14, 'S', true, 'G'},
               {14, 'S', false, ' '}, {5, 'S', true, ' '}};
  for (const Case& c : cases) {
    engine().line_state = c.state;
    // engine() keeps its contents from one case to the next, so what a case depends on is set
    // again before its build.
    engine().work.product_class = ' ';
    level_type(r_.p, Level::state) = c.state_letter;
    put(r_.p.product_code, c.blank_product ? "" : "12345");
    EXPECT_EQ(build()[1019], c.expected) << c.state;
  }
  engine().line_state = 52;
  // For state 52 the letter follows the province flags: combined gives H, tax on tax gives Y,
  // neither gives N. Each flag goes back to 0 so that the next check has a single cause.
  engine().flags.province_combined = 1;
  EXPECT_EQ(build()[1019], 'H');
  engine().flags.province_combined = 0;
  engine().flags.province_tax_on_tax = 1;
  EXPECT_EQ(build()[1019], 'Y');
  engine().flags.province_tax_on_tax = 0;
  EXPECT_EQ(build()[1019], 'N');
}

TEST_F(AuditRecord, TaxMasterFieldsOnlyForRecordsFound) {
  EngineState& s = engine();
  s.states[5].ad_code = 'A';
  s.states[5].marker = '1';
  taxdata::TCTaxMst county;
  std::memset(&county, ' ', sizeof county);
  county.county_option = 'D';
  std::memcpy(county.tax_code, "CN0001    ", 10);
  county.exception_code = 'P';
  taxdata::TLTaxMst local;
  std::memset(&local, ' ', sizeof local);
  local.local_option = '\0';
  std::memcpy(local.tax_code, "LC0001    ", 10);
  local.exception_code = 'Q';
  std::memcpy(local.city_name, "SECOND CITY", 11);
  // The engine only points at these two locals, and the fixture's destructor drops the pointers
  // when the test ends. They are set for both builds, so only the found flags differ between the
  // two.
  s.county_a = s.county_b = &county;
  s.local_a = s.local_b = &local;
  std::string a = build();
  EXPECT_EQ(a[714], 'A');
  EXPECT_EQ(a[715], ' ');  // an AD code of 0
  // The option letter is written although no found flag is set yet; the codes and the city name
  // wait for the flags.
  EXPECT_EQ(a[716], 'D');
  EXPECT_EQ(a[1016], '*');
  EXPECT_EQ(a.substr(720, 10), std::string(10, ' '));
  EXPECT_EQ(a.substr(775, 26), std::string(26, ' '));
  s.flags.a_county_found = s.flags.a_local_found = 1;
  s.flags.b_local_found = 1;
  a = build();
  EXPECT_EQ(a.substr(720, 10), "CN0001    ");
  EXPECT_EQ(a.substr(730, 10), "LC0001    ");
  EXPECT_EQ(a.substr(760, 10), "LC0001    ");
  EXPECT_EQ(a[770], 'P');
  EXPECT_EQ(a[771], 'Q');
  EXPECT_EQ(a.substr(775, 11), "SECOND CITY");
}

class AuditAppend : public ::testing::Test {
 protected:
  testing::FakeFilesScope files_;
};

TEST_F(AuditAppend, FailuresGiveCode25) {
  for (int failing = 0; failing < 3; ++failing) {
    // One step fails per pass: 0 the open, 1 the write, 2 the close. The request is new each time,
    // so a code 25 cannot be left over from an earlier pass.
    testing::fake().audit_opens = failing != 0;
    testing::fake().audit_write_ok = failing != 1;
    testing::fake().audit_close_ok = failing != 2;
    Request r = Request::line();
    EXPECT_FALSE(audit_build_and_write(engine(), r.p, r.j)) << failing;
    EXPECT_EQ(r.p.return_code, QLT_RC_AUDIT_WRITE) << failing;
  }
  // Turns every step back on and drops whatever the failed passes recorded, so that the count of 1
  // is the good append alone.
  testing::fake() = testing::FakeTaxFiles{};
  Request r = Request::line();
  EXPECT_TRUE(audit_build_and_write(engine(), r.p, r.j));
  ASSERT_EQ(testing::fake().audit_records.size(), 1u);
}

}  // namespace
}  // namespace taxengine
