// The calculation and jurisdiction error records, field by field, and when they are written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "blocks.h"
#include "error_records.h"
#include "fake_tax_files.h"
#include "levels.h"

namespace taxengine {
namespace {

using testing::fake;

// Compares error records with the text expected at fixed offsets. The CalcErrorRecord tests and
// the layout test call the builders directly on a cleared block and touch no files. The
// ErrorWriting tests go through the taxerr functions with fake files and look at what was
// appended, what was returned and which code was left. The blocks are cleared before each test
// fills them, so a field that a test does not set has its cleared value.
std::string field(const std::string& record, std::size_t offset, std::size_t width) {
  return record.substr(offset, width);
}

class CalcErrorRecord : public ::testing::Test {
 protected:
  void SetUp() override { tax010_clear_block(p_); }
  std::string build(char mode = '2') {
    char record[kCalcErrorRecordSize];
    build_calc_error(p_, mode, record);
    return std::string(record, sizeof record);
  }
  alignas(8) Tax010Parm p_;
};

TEST_F(CalcErrorRecord, EmptyBlock) {
  const std::string r = build();
  ASSERT_EQ(r.size(), 1224u);
  EXPECT_EQ(field(r, 0, 139), std::string(139, ' '));
  EXPECT_EQ(field(r, 139, 13), "0000000000000");
  EXPECT_EQ(field(r, 322, 1), " ");
  EXPECT_EQ(field(r, 323, 7), "0000000");
  EXPECT_EQ(field(r, 357, 6), "000000");
  // No-tax and exempt marks, nine of each: one for all levels together and eight by level.
  EXPECT_EQ(field(r, 376, 18), std::string(18, ' '));
  EXPECT_EQ(field(r, 394, 18), "000000000000000000");
  EXPECT_EQ(field(r, 634, 5), "00000");
  // audit_flag is on in a cleared block, so its mark is Y rather than a blank.
  EXPECT_EQ(field(r, 925, 1), "Y");
  // The return code and twelve level codes, 13 fields of two digits.
  EXPECT_EQ(field(r, 927, 26), std::string(26, '0'));
  EXPECT_EQ(field(r, 1211, 11), "N   " "   " " " "   ");
  EXPECT_EQ(r[1222], '2');
  EXPECT_EQ(r[1223], '\n');
}

TEST_F(CalcErrorRecord, AmountsRatesAndCodesInTheirFields) {
  p_.gross_amount = 12.34;
  p_.tax_amount = 0.5;
  set_exempt_amount(p_, Level::sec_city, 1.0);
  // The largest amount that 13 digits can hold: 9999999999999 hundredths.
  p_.discount_amount = 99999999999.99;
  p_.credit_flag = 1;
  p_.item_count = 12;
  p_.basis_percent = 1.0f;
  level_not_taxed(p_, Level::district) = 1;
  level_exempt(p_, Level::state) = 1;
  set_override_amount(p_, Level::federal, 2.5);
  set_override_percent(p_, Level::federal, 0.5f);
  set_override_amount(p_, Level::district, 7.0);
  p_.invoice_line = 3;
  p_.return_code = 17;
  set_level_code(p_, Level::district, 63);
  p_.level_code[11] = 5;
  set_level_tax(p_, Level::state, 6.25);
  set_level_rate(p_, Level::state, 0.06f);
  set_basis_amount(p_, Level::district, 100.0);
  std::memcpy(p_.line_flags, "ABCDEFGHIJK", 11);
  const std::string r = build('1');
  EXPECT_EQ(field(r, 139, 13), "0000000001234");  // nine zeros and 1234
  EXPECT_EQ(field(r, 152, 13), "0000000000050");
  EXPECT_EQ(field(r, 139 + 13 * 9, 13), "0000000000100");  // the eighth exempt amount
  // Gross, tax, eight exempt amounts, contract, installation and freight come before the discount,
  // 13 fields of 13.
  EXPECT_EQ(field(r, 139 + 13 * 13, 13), "9999999999999");
  EXPECT_EQ(field(r, 322, 1), "Y");
  EXPECT_EQ(field(r, 323, 7), "0000012");
  EXPECT_EQ(field(r, 357, 6), "100000");
  EXPECT_EQ(field(r, 377 + 7, 1), "N");       // district not taxed
  EXPECT_EQ(field(r, 377 + 9 + 1, 1), "N");   // state exempt
  EXPECT_EQ(field(r, 394, 18), "000000000025050000");
  // District is the last of the eight in kTaxOrder, so seven pairs of 18 come before it.
  EXPECT_EQ(field(r, 394 + 18 * 7, 13), "0000000000700");
  EXPECT_EQ(field(r, 634, 5), "00003");
  EXPECT_EQ(field(r, 927, 2), "17");
  EXPECT_EQ(field(r, 929 + 2 * 7, 2), "63");
  EXPECT_EQ(field(r, 929 + 2 * 11, 2), "05");
  EXPECT_EQ(field(r, 953 + 13, 13), "0000000000625");
  EXPECT_EQ(field(r, 1057 + 5, 5), "06000");
  EXPECT_EQ(field(r, 1097 + 13 * 7, 13), "0000000010000");
  EXPECT_EQ(field(r, 1211, 11), "BAC EFG IJK");
  EXPECT_EQ(r[1222], '1');
}

TEST_F(CalcErrorRecord, TextsWithTheBoundedCopy) {
  std::memcpy(p_.prefix_code, "ABC", 3);
  std::memcpy(p_.city_name, "FRESNO\0XYZ", 10);
  std::memcpy(p_.company_id, "ACME", 4);
  std::memcpy(p_.user_field_1, "NOT IN THE RECORD", 17);
  const std::string r = build();
  EXPECT_EQ(field(r, 0, 3), "ABC");
  // The copy stops at the NUL, so XYZ is lost and the other 20 of the 26 places hold NUL. ACME
  // below has no NUL after it and keeps the blanks of the cleared block.
  EXPECT_EQ(field(r, 56, 26), std::string("FRESNO") + std::string(20, '\0'));
  EXPECT_EQ(field(r, 786, 20), "ACME" + std::string(16, ' '));
  EXPECT_EQ(r.find("NOT IN THE RECORD"), std::string::npos);
}

// Values that do not fit never spill into the next field.
TEST_F(CalcErrorRecord, OversizedNumbersStayInTheirFields) {
  p_.gross_amount = 1e20;
  // In hundredths this is -100000000000000, 16 characters with the sign, for a field of 13.
  p_.tax_amount = -1e12;
  p_.item_count = 123456789;
  p_.return_code = 123;
  set_override_percent(p_, Level::federal, 2.0f);
  const std::string r = build();
  EXPECT_EQ(field(r, 139, 13), std::string(13, '*'));
  EXPECT_EQ(field(r, 152, 13), std::string(13, '*'));
  EXPECT_EQ(field(r, 323, 7), std::string(7, '*'));
  // The neighbours keep their own values: the product code stays blank, and the first level code
  // is still 00 after the starred return code.
  EXPECT_EQ(field(r, 330, 25), std::string(25, ' '));
  EXPECT_EQ(field(r, 394 + 13, 5), "*****");
  EXPECT_EQ(field(r, 927, 2), "**");
  EXPECT_EQ(field(r, 929, 2), "00");
  p_.gross_amount = -12.34;
  EXPECT_EQ(field(build(), 139, 13), "-000000001234");
}

TEST(JurErrorRecord, Layout) {
  alignas(8) JurisBlock j;
  tax010_clear_result(j);
  std::memcpy(j.ship_from.state, "05", 2);
  std::memcpy(j.tax_city, "FRESNO\0", 7);
  j.juris_rc = 99;
  j.point_rc[QLT_POINT_SHIP_TO] = 4;
  char record[kJurErrorRecordSize];
  build_jur_error(j, '1', record);
  const std::string r(record, sizeof record);
  EXPECT_EQ(field(r, 3, 2), "05");
  EXPECT_EQ(field(r, 239, 26), std::string("FRESNO") + std::string(20, '\0'));
  // juris_rc 99 fills the first two places, then the five point codes follow, with the 4 in the
  // third of them.
  EXPECT_EQ(field(r, 324, 12), "990000040000");  // origin, acceptance, ship-to, ...
  EXPECT_EQ(r[336], '1');
  EXPECT_EQ(r[337], '\n');
}

class ErrorWriting : public ::testing::Test {
 protected:
  void SetUp() override {
    tax010_clear_block(p_);
    tax010_clear_result(j_);
    s_.errors_enabled = true;
  }
  testing::FakeFilesScope files_;
  EngineState s_;
  alignas(8) Tax010Parm p_;
  alignas(8) JurisBlock j_;
};

TEST_F(ErrorWriting, CalcRecordAppendedWhenEnabled) {
  p_.return_code = 10;
  EXPECT_TRUE(taxerr_write_calc_error(s_, p_, '2'));
  ASSERT_EQ(fake().calc_errors.size(), 1u);
  EXPECT_EQ(fake().calc_errors[0].substr(927, 2), "10");
  EXPECT_EQ(p_.return_code, 10);
}

TEST_F(ErrorWriting, NothingWrittenWhenDisabled) {
  s_.errors_enabled = false;
  EXPECT_TRUE(taxerr_write_calc_error(s_, p_, '2'));
  EXPECT_TRUE(fake().calc_errors.empty());
  j_.juris_rc = 99;
  int32_t rc = 95;
  // The false comes from juris_rc 99, not from the file, so rc keeps its 95.
  EXPECT_FALSE(taxerr_write_jur_error(s_, j_, '1', rc));
  EXPECT_TRUE(fake().jur_errors.empty());
  EXPECT_EQ(rc, 95);
}

TEST_F(ErrorWriting, FailuresReplaceTheCode) {
  const auto cases = {&testing::FakeTaxFiles::error_file_opens, &testing::FakeTaxFiles::error_write_ok,
                      &testing::FakeTaxFiles::error_close_ok};
  for (bool testing::FakeTaxFiles::*what : cases) {
    // Clears the blocks again for this pass. It does not reset the fake files, so each switch is
    // turned back on by hand at the end.
    SetUp();
    fake().*what = false;
    p_.return_code = 10;
    EXPECT_FALSE(taxerr_write_calc_error(s_, p_, '2'));
    EXPECT_EQ(p_.return_code, QLT_RC_ERROR_FILE);
    int32_t rc = 95;
    // The cleared block has a juris_rc of 0, so this false can only come from the failed file
    // step.
    EXPECT_FALSE(taxerr_write_jur_error(s_, j_, '1', rc));
    EXPECT_EQ(rc, QLT_RC_JUR_ERROR_FILE);
    fake().*what = true;
  }
}

TEST_F(ErrorWriting, JurisdictionResultFollowsJurisRc) {
  int32_t rc = 0;
  EXPECT_TRUE(taxerr_write_jur_error(s_, j_, '1', rc));
  j_.juris_rc = 1;
  EXPECT_FALSE(taxerr_write_jur_error(s_, j_, '1', rc));
  // Both calls appended a record, the one that returned false as well as the good one.
  EXPECT_EQ(fake().jur_errors.size(), 2u);
  EXPECT_EQ(rc, 0);
}

}  // namespace
}  // namespace taxengine
