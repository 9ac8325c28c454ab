// Request validation: negative values, the override rule of type 'E', the widths of the audit
// and error records, and gross plus freight against the exempt amounts; then normalisation.
#include "validation.h"

#include <cstddef>
#include <string>

#include "blocks.h"
#include "taxdata/field.h"
#include "levels.h"
#include "tax_files.h"

namespace taxengine {
namespace {

// Checks a calculation request's amounts in a fixed order and brings the text fields of both
// blocks to upper case. Each check leaves through fail, which stores the message, sets the return
// code and hands back false, so the first fault found is the one reported. Negative values are
// ruled out before the width checks, and the comparison with the exempt amounts relies on both.
// The tables below pair each level with its message name, and their order decides which level is
// named when several are wrong. This text closes every message.
constexpr const char* kNoFurther = " No further processing occurred.";

// The name goes into messages as written for negative values and in lower case for the others; the
// level selects the field through the accessor functions.
struct LevelName {
  Level level;
  const char* name;
};

// Exempt amounts in block order.
constexpr LevelName kExemptOrder[] = {
    {Level::federal, "Federal"},        {Level::state, "State"},
    {Level::county, "County"},          {Level::city, "City"},
    {Level::district, "District"},      {Level::sec_state, "Secondary State"},
    {Level::sec_county, "Secondary County"}, {Level::sec_city, "Secondary City"},
};
// Override pairs in block order.
constexpr LevelName kOverrideOrder[] = {
    {Level::federal, "Federal"},        {Level::state, "State"},
    {Level::county, "County"},          {Level::city, "City"},
    {Level::sec_county, "Secondary County"}, {Level::sec_city, "Secondary City"},
    {Level::sec_state, "Secondary State"},   {Level::district, "District"},
};
// Basis amounts in block order.
constexpr LevelName kBasisOrder[] = {
    {Level::federal, "Federal"},        {Level::state, "State"},
    {Level::county, "County"},          {Level::city, "City"},
    {Level::sec_state, "Secondary State"}, {Level::sec_county, "Secondary County"},
    {Level::sec_city, "Secondary City"},   {Level::district, "District"},
};

// Gives false so that a check can end with "return fail(...)" and store message, kind and code in
// one step.
bool fail(Tax010Parm& p, const std::string& message, uint32_t kind, int32_t code) {
  tax_files().set_message(message.c_str(), kind);
  p.return_code = code;
  return false;
}

// For "Gross Amount" the stored text is "Gross Amount passed is less than zero. No further
// processing occurred."
bool negative(Tax010Parm& p, const std::string& field) {
  return fail(p, field + " passed is less than zero." + kNoFurther, kNegativeKind, QLT_RC_NEGATIVE);
}

// Works on its own copy and changes just the letters A to Z, so "Secondary State" becomes
// "secondary state" while the shared tables keep their capitals.
std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The unit is "amount" for money and "number" for counts: "The tax amount passed is greater than
// maximum amount that can be stored in the audit file."
bool too_large(Tax010Parm& p, const std::string& what, const char* unit) {
  return fail(p,
              "The " + what + " passed is greater than maximum " + unit +
                  " that can be stored in the audit file." + kNoFurther,
              kLimitKind, QLT_RC_TOO_LARGE);
}

// Not above the limit (a value that is not a number is above every limit).
bool fits(double value, double limit) { return value <= limit; }

// A value that is not a number passes here, since comparing it with zero is false; for the amounts
// that also have a width check, fits refuses it later. Zero is accepted everywhere.
bool check_not_negative(Tax010Parm& p) {
  if (p.gross_amount < 0.0) return negative(p, "Gross Amount");
  if (p.tax_amount < 0.0) return negative(p, "Tax Amount");
  for (const LevelName& e : kExemptOrder)
    if (exempt_amount(p, e.level) < 0.0) return negative(p, std::string(e.name) + " Exempt Amount");
  if (p.contract_amount < 0.0) return negative(p, "Contract Amount");
  if (p.installation_amount < 0.0) return negative(p, "Installation Amount");
  if (p.freight_amount < 0.0) return negative(p, "Freight Amount");
  if (p.discount_amount < 0.0) return negative(p, "Discount Amount");
  if (p.item_count < 0) return negative(p, "Number of Items");
  // Amount and percentage are tested together for each level, so a negative State percentage is
  // reported before a negative County amount.
  for (const LevelName& o : kOverrideOrder) {
    if (override_amount(p, o.level) < 0.0) return negative(p, std::string(o.name) + " Override Amount");
    if (override_percent(p, o.level) < 0.0f) return negative(p, std::string(o.name) + " Override Percentage");
  }
  if (p.invoice_line < 0) return negative(p, "Invoice Line Number");
  for (const LevelName& b : kBasisOrder)
    if (basis_amount(p, b.level) < 0.0) return negative(p, std::string(b.name) + " Basis Amount");
  return true;
}

// Every amount and count that the audit and error records carry must fit their fields, or the
// records would hold a different number.
bool check_record_widths(Tax010Parm& p) {
  // Gross and freight are limited as a sum: 99999999999.00 and 1.00 each fit, but together they
  // make 100000000000.00 and are refused. As neither is negative by now, a sum that fits also
  // means that each part fits.
  if (!fits(p.gross_amount + p.freight_amount, kMaxRecordAmount)) {
    return fail(p,
                std::string("The sum of gross and freight amount passed is greater than maximum amount that can be "
                            "stored in the audit file.") +
                    kNoFurther,
                kLimitKind, QLT_RC_TOO_LARGE);
  }
  // The tax amount has a narrower limit than the other amounts: 100000000.00 is refused here,
  // though it would pass as a gross amount.
  if (!fits(p.tax_amount, kMaxTaxAmount)) return too_large(p, "tax amount", "amount");
  for (const LevelName& e : kExemptOrder)
    if (!fits(exempt_amount(p, e.level), kMaxRecordAmount))
      return too_large(p, lower(std::string(e.name) + " exempt amount"), "amount");
  if (!fits(p.contract_amount, kMaxRecordAmount)) return too_large(p, "contract amount", "amount");
  if (!fits(p.installation_amount, kMaxRecordAmount)) return too_large(p, "installation amount", "amount");
  if (!fits(p.discount_amount, kMaxRecordAmount)) return too_large(p, "discount amount", "amount");
  for (const LevelName& o : kOverrideOrder)
    if (!fits(override_amount(p, o.level), kMaxRecordAmount))
      return too_large(p, lower(std::string(o.name) + " override amount"), "amount");
  for (const LevelName& b : kBasisOrder)
    if (!fits(basis_amount(p, b.level), kMaxRecordAmount))
      return too_large(p, lower(std::string(b.name) + " basis amount"), "amount");
  // Whole numbers need no fits, and the limit itself is allowed: 9999999 items pass and 10000000
  // do not.
  if (p.item_count > kMaxItemCount) return too_large(p, "number of items", "number");
  if (p.invoice_line > kMaxInvoiceLine) return too_large(p, "invoice line number", "number");
  return true;
}

// Looks at the amounts and not at the percentages, so a type 'E' line that gives nothing but an
// override percentage counts as having no override.
bool all_overrides_zero(const Tax010Parm& p) {
  for (Level l : kAllLevels)
    if (override_amount(p, l) != 0.0) return false;
  return true;
}

}  // namespace

bool tax010_validate_input(Tax010Parm& p) {
  // Has to come first: a negative freight could otherwise pull an oversized gross amount back
  // under the limit of the sum.
  if (!check_not_negative(p)) return false;
  if (p.calc_type == 'E') {
    // A type 'E' request without an override amount is refused before its widths are looked at, so
    // code 42 wins over code 44.
    if (all_overrides_zero(p)) {
      return fail(p,
                  std::string("Calculation type is 'E' and all override amounts passed are zeros.") + kNoFurther,
                  kOverrideKind, QLT_RC_NO_OVERRIDE);
    }
    // Type 'E' ends here and is not compared with the exempt amounts.
    return check_record_widths(p);
  }
  if (!check_record_widths(p)) return false;
  const double sum = p.gross_amount + p.freight_amount;
  for (const LevelName& e : kExemptOrder) {
    // Each exempt amount is held against the sum by itself, and they are not added up. With gross
    // 100 and freight 10, a state and a city exemption of 110 both pass, while one of 111 is
    // refused.
    if (sum < exempt_amount(p, e.level)) {
      return fail(p,
                  "The sum of gross and freight amount passed is less than " + lower(e.name) +
                      " exempt amount passed." + kNoFurther,
                  kLimitKind, QLT_RC_BELOW_EXEMPT);
    }
  }
  return true;
}

// Works in place, so the caller finds its own blocks changed afterwards. Array fields bring their
// own length; single characters are passed by address with length 1.
void tax010_normalize(Tax010Parm& p, JurisBlock& j) {
  taxdata::field_upper(p.state_code);
  taxdata::field_upper(p.zip_code);
  taxdata::field_upper(p.geo_code);
  taxdata::field_upper(p.zip_ext);
  taxdata::field_upper(p.sec_zip_code);
  taxdata::field_upper(p.sec_geo_code);
  taxdata::field_upper(p.sec_zip_ext);
  taxdata::field_upper(p.county_code);
  taxdata::field_upper(p.county_name);
  taxdata::field_upper(p.city_name);
  taxdata::field_upper(p.sec_county_code);
  taxdata::field_upper(p.sec_county_name);
  taxdata::field_upper(p.sec_city_name);
  taxdata::field_upper(p.product_code);
  taxdata::field_upper(&p.line_marker, 1);
  taxdata::field_upper(&p.local_point, 1);
  taxdata::field_upper(&p.calc_type, 1);
  taxdata::field_upper(&p.rounding_flag, 1);
  taxdata::field_upper(&p.product_option, 1);
  taxdata::field_upper(&p.item_mode, 1);
  taxdata::field_upper(&p.line_code_1, 1);
  // line_code_2 to the last level_type letter.
  taxdata::field_upper(block_bytes(p, offsetof(Tax010Parm, line_code_2)), 11);
  taxdata::field_upper(&p.invoice_code_1, 1);
  taxdata::field_upper(&p.invoice_code_2, 1);
  taxdata::field_upper(p.customer_id);
  taxdata::field_upper(p.customer_name);
  taxdata::field_upper(p.afe_number);
  taxdata::field_upper(p.invoice_number);
  taxdata::field_upper(p.part_number);
  taxdata::field_upper(&p.invoice_code_3, 1);
  // Starting at the first entry with the size of the whole array upper-cases all the reason codes
  // in one pass; the certificates below are done the same way.
  taxdata::field_upper(p.reason_code[0], sizeof p.reason_code);
  taxdata::field_upper(p.exempt_cert[0], sizeof p.exempt_cert);
  taxdata::field_upper(p.ship_from_state);
  // open_request upper-cases the company and location it caches, so a line has to carry them in
  // the same case to match the cached merchant.
  taxdata::field_upper(p.company_id);
  taxdata::field_upper(p.division);
  taxdata::field_upper(p.misc_text);
  taxdata::field_upper(p.business_location);
  taxdata::field_upper(p.cost_center);
  taxdata::field_upper(p.currency_1);
  taxdata::field_upper(p.currency_2);
  taxdata::field_upper(p.currency_factor);
  taxdata::field_upper(p.customer_options);
  taxdata::field_upper(&p.open_option, 1);
  taxdata::field_upper(p.job_number);
  taxdata::field_upper(p.line_flags);
  taxdata::field_upper(p.unit_of_measure);
  taxdata::field_upper(p.user_field_1);
  taxdata::field_upper(p.user_field_2);

  // The five address groups share one layout, and the same six fields are treated in each.
  for (AddressGroup* g : {&j.ship_from, &j.ship_to, &j.order_accept, &j.order_origin, &j.fifth_group}) {
    taxdata::field_upper(g->addr_prefix);
    taxdata::field_upper(g->state);
    taxdata::field_upper(g->city);
    taxdata::field_upper(g->zip);
    taxdata::field_upper(g->geo);
    taxdata::field_upper(g->zip_ext);
  }
  // delivery_code to sec_city_type: codes, local and secondary address fields, type letters.
  taxdata::field_upper(block_bytes(j, offsetof(JurisBlock, delivery_code)),
              offsetof(JurisBlock, juris_rc) - offsetof(JurisBlock, delivery_code));
}

}  // namespace taxengine
