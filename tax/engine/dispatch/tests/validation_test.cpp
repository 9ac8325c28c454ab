// Request validation: the exact messages and codes, the audit-width bounds, and normalisation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "blocks.h"
#include "fake_tax_files.h"
#include "levels.h"
#include "validation.h"

namespace taxengine {
namespace {

using testing::fake;

// Each test starts from a type G request with a gross amount of 100.0, which passes, and then
// spoils the field it is about. Tests that loop over cases call SetUp() again themselves to get
// back to that request. This resets only the block: files_ lives for the whole test, so the fake's
// last message stays until another one replaces it.
class Validation : public ::testing::Test {
 protected:
  void SetUp() override {
    tax010_clear_block(p_);
    p_.calc_type = 'G';
    p_.gross_amount = 100.0;
  }
  bool validate() { return tax010_validate_input(p_); }

  testing::FakeFilesScope files_;
  alignas(8) Tax010Parm p_;
};

// The field name must be spelled and capitalised exactly as in the message, since the tests
// compare the whole text.
std::string negative(const std::string& field) {
  return field + " passed is less than zero. No further processing occurred.";
}

// The baseline for the other tests: if the untouched request failed, their refusals would prove
// nothing about the field they change.
TEST_F(Validation, PlainRequestPasses) {
  EXPECT_TRUE(validate());
  EXPECT_EQ(p_.return_code, 0);
}

// Every field below zero, in the order the checks run, with its exact message.
TEST_F(Validation, EachNegativeFieldNamesItself) {
  struct Case {
    const char* field;
    std::function<void(Tax010Parm&)> set;
  };
  // Each helper returns a setter for one level. The level is captured by value because the setter
  // is stored in the table and runs after the helper has returned.
  const auto exempt = [](Level l) { return [l](Tax010Parm& p) { set_exempt_amount(p, l, -1.0); }; };
  const auto override_amt = [](Level l) { return [l](Tax010Parm& p) { set_override_amount(p, l, -1.0); }; };
  const auto override_pct = [](Level l) { return [l](Tax010Parm& p) { set_override_percent(p, l, -1.0f); }; };
  const auto basis = [](Level l) { return [l](Tax010Parm& p) { set_basis_amount(p, l, -1.0); }; };
  // The order of levels differs between groups: district comes before the secondary levels among
  // the exempt amounts but last among the override and basis amounts, and secondary state follows
  // secondary city among the overrides. The table is therefore written out and not generated from
  // a loop over the levels.
  const Case cases[] = {
      {"Gross Amount", [](Tax010Parm& p) { p.gross_amount = -0.01; }},
      {"Tax Amount", [](Tax010Parm& p) { p.tax_amount = -1.0; }},
      {"Federal Exempt Amount", exempt(Level::federal)},
      {"State Exempt Amount", exempt(Level::state)},
      {"County Exempt Amount", exempt(Level::county)},
      {"City Exempt Amount", exempt(Level::city)},
      {"District Exempt Amount", exempt(Level::district)},
      {"Secondary State Exempt Amount", exempt(Level::sec_state)},
      {"Secondary County Exempt Amount", exempt(Level::sec_county)},
      {"Secondary City Exempt Amount", exempt(Level::sec_city)},
      {"Contract Amount", [](Tax010Parm& p) { p.contract_amount = -1.0; }},
      {"Installation Amount", [](Tax010Parm& p) { p.installation_amount = -1.0; }},
      {"Freight Amount", [](Tax010Parm& p) { p.freight_amount = -1.0; }},
      {"Discount Amount", [](Tax010Parm& p) { p.discount_amount = -1.0; }},
      {"Number of Items", [](Tax010Parm& p) { p.item_count = -1; }},
      {"Federal Override Amount", override_amt(Level::federal)},
      {"Federal Override Percentage", override_pct(Level::federal)},
      {"State Override Amount", override_amt(Level::state)},
      {"State Override Percentage", override_pct(Level::state)},
      {"County Override Amount", override_amt(Level::county)},
      {"County Override Percentage", override_pct(Level::county)},
      {"City Override Amount", override_amt(Level::city)},
      {"City Override Percentage", override_pct(Level::city)},
      {"Secondary County Override Amount", override_amt(Level::sec_county)},
      {"Secondary County Override Percentage", override_pct(Level::sec_county)},
      {"Secondary City Override Amount", override_amt(Level::sec_city)},
      {"Secondary City Override Percentage", override_pct(Level::sec_city)},
      {"Secondary State Override Amount", override_amt(Level::sec_state)},
      {"Secondary State Override Percentage", override_pct(Level::sec_state)},
      {"District Override Amount", override_amt(Level::district)},
      {"District Override Percentage", override_pct(Level::district)},
      {"Invoice Line Number", [](Tax010Parm& p) { p.invoice_line = -1; }},
      {"Federal Basis Amount", basis(Level::federal)},
      {"State Basis Amount", basis(Level::state)},
      {"County Basis Amount", basis(Level::county)},
      {"City Basis Amount", basis(Level::city)},
      {"Secondary State Basis Amount", basis(Level::sec_state)},
      {"Secondary County Basis Amount", basis(Level::sec_county)},
      {"Secondary City Basis Amount", basis(Level::sec_city)},
      {"District Basis Amount", basis(Level::district)},
  };
  for (const Case& c : cases) {
    // Without this reset the negative gross amount of the first case would stay in the block and
    // be reported for every later case.
    SetUp();
    c.set(p_);
    EXPECT_FALSE(validate()) << c.field;
    EXPECT_EQ(p_.return_code, QLT_RC_NEGATIVE) << c.field;
    EXPECT_EQ(fake().message, negative(c.field));
    EXPECT_EQ(fake().message_kind, 12u) << c.field;
  }
}

// With two negative fields the message names the gross amount, which shows both that its check
// comes before the tax amount's and that validation stops at the first failure.
TEST_F(Validation, OnlyTheFirstNegativeFieldIsReported) {
  p_.gross_amount = -1.0;
  p_.tax_amount = -1.0;
  EXPECT_FALSE(validate());
  EXPECT_EQ(fake().message, negative("Gross Amount"));
}

// The block is cleared in SetUp(), so every override amount is zero here. The gross amount of
// 100.0 does not make up for that.
TEST_F(Validation, TypeEWantsAnOverrideAmount) {
  p_.calc_type = 'E';
  EXPECT_FALSE(validate());
  EXPECT_EQ(p_.return_code, QLT_RC_NO_OVERRIDE);
  EXPECT_EQ(fake().message,
            "Calculation type is 'E' and all override amounts passed are zeros. No further processing occurred.");
  EXPECT_EQ(fake().message_kind, 5u);
}

// One cent at a single level is enough to satisfy type E. The state exempt amount of 500.0 exceeds
// the gross amount of 100.0, which for type G would end in QLT_RC_BELOW_EXEMPT.
TEST_F(Validation, TypeEWithOneOverrideSkipsTheExemptCheck) {
  p_.calc_type = 'E';
  set_override_amount(p_, Level::district, 0.01);
  set_exempt_amount(p_, Level::state, 500.0);
  EXPECT_TRUE(validate());
  EXPECT_EQ(p_.return_code, 0);
}

// The limit applies to the sum. A gross amount of 99999999999.99 passes alone, and one cent of
// freight brings the sum to 100000000000.00, which is refused although each amount would fit by
// itself.
TEST_F(Validation, GrossAndFreightUpToTheAuditMaximum) {
  p_.gross_amount = 99999999999.99;
  EXPECT_TRUE(validate());
  p_.freight_amount = 0.01;
  EXPECT_FALSE(validate());
  EXPECT_EQ(p_.return_code, QLT_RC_TOO_LARGE);
  EXPECT_EQ(fake().message,
            "The sum of gross and freight amount passed is greater than maximum amount that can be stored in the "
            "audit file. No further processing occurred.");
  EXPECT_EQ(fake().message_kind, 13u);
}

// The tax amount has a narrower limit than the gross amount: eight digits before the decimal point
// instead of eleven. The gross amount stays at 100.0, so it plays no part in the refusal.
TEST_F(Validation, TaxAmountUpToItsMaximum) {
  p_.tax_amount = 99999999.99;
  EXPECT_TRUE(validate());
  p_.tax_amount = 100000000.0;
  EXPECT_FALSE(validate());
  EXPECT_EQ(p_.return_code, QLT_RC_TOO_LARGE);
  EXPECT_EQ(fake().message,
            "The tax amount passed is greater than maximum amount that can be stored in the audit file. No further "
            "processing occurred.");
}

// Every other amount and count of the audit and error records is bounded by its field too.
TEST_F(Validation, EveryRecordedNumberFitsItsField) {
  struct Case {
    const char* what;
    std::function<void(Tax010Parm&)> set;
  };
  // One cent above 99999999999.99, the largest amount accepted. The setters capture it by
  // reference, which holds because they run only inside this test.
  const double over = 100000000000.0;
  const Case cases[] = {
      {"secondary city exempt amount", [&](Tax010Parm& p) { set_exempt_amount(p, Level::sec_city, over); }},
      {"contract amount", [&](Tax010Parm& p) { p.contract_amount = over; }},
      {"installation amount", [&](Tax010Parm& p) { p.installation_amount = over; }},
      {"discount amount", [&](Tax010Parm& p) { p.discount_amount = over; }},
      {"district override amount", [&](Tax010Parm& p) { set_override_amount(p, Level::district, over); }},
      {"federal basis amount", [&](Tax010Parm& p) { set_basis_amount(p, Level::federal, over); }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.set(p_);
    EXPECT_FALSE(validate()) << c.what;
    // The exempt amount in the first case is also far above the gross amount of 100.0, yet the
    // expected code is QLT_RC_TOO_LARGE. The size check must therefore run before the comparison
    // with the exempt amounts.
    EXPECT_EQ(p_.return_code, QLT_RC_TOO_LARGE) << c.what;
    EXPECT_EQ(fake().message, std::string("The ") + c.what +
                                  " passed is greater than maximum amount that can be stored in the audit file. No "
                                  "further processing occurred.");
  }
  SetUp();
  // Both counts sit at their largest accepted value, seven digits and five digits, and pass
  // together.
  p_.item_count = 9999999;
  p_.invoice_line = 99999;
  EXPECT_TRUE(validate());
  // The invoice line still holds 99999, which fits, so the refusal can come only from the item
  // count.
  p_.item_count = 10000000;
  EXPECT_FALSE(validate());
  EXPECT_EQ(fake().message,
            "The number of items passed is greater than maximum number that can be stored in the audit file. No "
            "further processing occurred.");
  // Clears the oversized item count, which would otherwise still be in the block when the invoice
  // line number is tested.
  SetUp();
  p_.invoice_line = 100000;
  EXPECT_FALSE(validate());
  EXPECT_EQ(fake().message,
            "The invoice line number passed is greater than maximum number that can be stored in the audit file. No "
            "further processing occurred.");
}

// The override of 1.0 satisfies type E, and type E skips the comparison of exempt amounts with the
// gross amount. The size limit still applies, so an exempt amount of 100000000000.0 is refused as
// too large and not as above the gross.
TEST_F(Validation, TypeEIsBoundedToo) {
  p_.calc_type = 'E';
  set_override_amount(p_, Level::state, 1.0);
  set_exempt_amount(p_, Level::state, 100000000000.0);
  EXPECT_FALSE(validate());
  EXPECT_EQ(p_.return_code, QLT_RC_TOO_LARGE);
}

// Comparisons such as less than or greater than are false for a NaN, so a check written only as
// "below zero" or "above the maximum" would let it through. Any rewrite of the limits must keep
// refusing it, with the same code as an infinite amount.
TEST_F(Validation, NotANumberIsRefused) {
  p_.gross_amount = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(validate());
  EXPECT_EQ(p_.return_code, QLT_RC_TOO_LARGE);
  // The gross amount is still a NaN at this point and has to be replaced before the infinite
  // discount can be tested on its own.
  SetUp();
  p_.discount_amount = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(validate());
  EXPECT_EQ(p_.return_code, QLT_RC_TOO_LARGE);
}

// Equality is allowed: 100.0 plus 20.0 covers an exempt amount of 120.0, while 120.01 is refused.
// Freight counts towards the sum, as the gross amount alone would already fall short of 120.0.
TEST_F(Validation, GrossAndFreightAgainstEachExemptAmount) {
  p_.gross_amount = 100.0;
  p_.freight_amount = 20.0;
  set_exempt_amount(p_, Level::state, 120.0);
  EXPECT_TRUE(validate());
  set_exempt_amount(p_, Level::state, 120.01);
  EXPECT_FALSE(validate());
  EXPECT_EQ(p_.return_code, QLT_RC_BELOW_EXEMPT);
  EXPECT_EQ(fake().message,
            "The sum of gross and freight amount passed is less than state exempt amount passed. No further processing "
            "occurred.");
  EXPECT_EQ(fake().message_kind, 13u);

  // The words each level contributes to the message; state is absent because it was tested above.
  const std::pair<Level, const char*> words[] = {
      {Level::federal, "federal"},      {Level::county, "county"},
      {Level::city, "city"},            {Level::district, "district"},
      {Level::sec_state, "secondary state"}, {Level::sec_county, "secondary county"},
      {Level::sec_city, "secondary city"},
  };
  for (const auto& [level, word] : words) {
    // Resets freight to zero and clears the previous exempt amount. The sum is then 100.0, so
    // 100.01 is just over it at every level.
    SetUp();
    set_exempt_amount(p_, level, 100.01);
    EXPECT_FALSE(validate()) << word;
    EXPECT_EQ(fake().message, std::string("The sum of gross and freight amount passed is less than ") + word +
                                  " exempt amount passed. No further processing occurred.");
  }
}

// Covers both blocks, since normalisation changes the request and the jurisdiction block in place.
// The samples mix single characters, array elements and text fields.
TEST(Normalize, UpperCasesCodesButNotCountyCodesOfPoints) {
  alignas(8) Tax010Parm p;
  alignas(8) JurisBlock j;
  tax010_clear_block(p);
  tax010_clear_result(j);
  std::memcpy(p.state_code, "ca", 2);
  // The fields have a fixed width, so only the letters are copied, without a terminator. The
  // expectations below give an explicit length for the same reason.
  std::memcpy(p.city_name, "san jose", 8);
  std::memcpy(p.product_code, "abc", 3);
  p.calc_type = 'g';
  p.level_type[QLT_LEVEL_DISTRICT] = 's';
  std::memcpy(p.company_id, "acme", 4);
  p.line_flags[10] = 'y';
  std::memcpy(p.user_field_2, "note", 4);
  std::memcpy(j.ship_to.city, "fresno", 6);
  std::memcpy(j.ship_to.county, "a1b", 3);
  j.use_code = 'r';
  std::memcpy(j.sec_city, "oakland", 7);
  j.sec_city_type = 'u';
  tax010_normalize(p, j);
  EXPECT_EQ(std::string(p.state_code, 2), "CA");
  EXPECT_EQ(std::string(p.city_name, 8), "SAN JOSE");
  EXPECT_EQ(std::string(p.product_code, 3), "ABC");
  EXPECT_EQ(p.calc_type, 'G');
  EXPECT_EQ(p.level_type[QLT_LEVEL_DISTRICT], 'S');
  EXPECT_EQ(std::string(p.company_id, 4), "ACME");
  EXPECT_EQ(p.line_flags[10], 'Y');
  // User text is upper-cased along with the codes, so its original case does not survive
  // normalisation.
  EXPECT_EQ(std::string(p.user_field_2, 4), "NOTE");
  EXPECT_EQ(std::string(j.ship_to.city, 6), "FRESNO");
  // The one value set here that must keep its case; a blanket upper-casing of the whole block
  // would turn it into "A1B".
  EXPECT_EQ(std::string(j.ship_to.county, 3), "a1b");
  EXPECT_EQ(j.use_code, 'R');
  EXPECT_EQ(std::string(j.sec_city, 7), "OAKLAND");
  EXPECT_EQ(j.sec_city_type, 'U');
}

}  // namespace
}  // namespace taxengine
