// The audit record's fields and its append.
#include "audit_record.h"

#include <cstdio>
#include <cstring>

#include "taxdata/field.h"
#include "levels.h"
#include "state_lookup.h"
#include "tax_files.h"
#include "whole_number_text.h"

namespace taxengine {
namespace {

// The finished record is copied byte for byte into a buffer of this size for writing, so padding
// or a resized field must stop the build rather than shift the file's layout.
static_assert(sizeof(TaxAuditRec) == taxdata::kAuditRecordSize);

// Text up to the field's width or a NUL; the rest stays blank.
void put_text(char* field, std::size_t width, const char* from, std::size_t n) {
  // Nothing is written past the end of the text, so the field must already be blank; audit_build
  // sees to that by blanking the whole record first.
  for (std::size_t i = 0; i < width && i < n && from[i] != '\0'; ++i) field[i] = from[i];
}
template <std::size_t W, std::size_t N>
void put_text(char (&field)[W], const char (&from)[N]) {
  put_text(field, W, from, N);
}

// The first characters of a formatted number that fit its field.
void put_formatted(char* field, std::size_t width, const char* text) {
  const std::size_t n = std::strlen(text);
  std::memcpy(field, text, n < width ? n : width);
}

// Hundredths, rounded half away from zero before formatting.
template <std::size_t W>
void put_amount(char (&field)[W], double value) {
  // The largest double has 309 digits before the point, so 400 characters hold any finite amount.
  // An amount of 12.34 becomes 1234, with no decimal point in the record.
  char text[400];
  whole_number_text(taxdata::round_to_places(value / 0.01, 0), static_cast<int>(W), text, sizeof text);
  put_formatted(field, W, text);
}

// Units of 0.00001, the divisor a single-precision constant as the readers expect.
template <std::size_t W>
void put_rate(char (&field)[W], float value) {
  char text[64];
  // A rate of 0.0625 becomes 6250. The division stays in single precision and is widened only for
  // rounding; dividing in double could give a different last digit.
  const float units = value / 0.00001f;
  whole_number_text(taxdata::round_to_places(static_cast<double>(units), 0), static_cast<int>(W), text, sizeof text);
  put_formatted(field, W, text);
}

template <std::size_t W>
void put_number(char (&field)[W], int value) {
  taxdata::field_from_int(value, field, W);
}

char or_blank(char c) { return c == '\0' ? ' ' : c; }

// The state of a point: blank stays blank, two digits are copied, a state code becomes its
// row's number (a code the table does not know is kept as given).
void put_point_state(const EngineState& s, char (&field)[2], const char (&state)[2]) {
  if (taxdata::field_is_blank(state) || taxdata::field_is_numeric(state)) {
    put_text(field, state);
    return;
  }
  // The row index doubles as the state number, so a code found in row 5 is written as number 5. A
  // negative index means the code is not in the table.
  const int n = taxdata::state_code_index(s.states, state);
  if (n < 0) {
    put_text(field, state);
    return;
  }
  put_number(field, n);
}

// Leaves the state out on purpose: the ship-from state is copied as given, while the other four
// points go through put_point_state.
void put_point(TaxAuditPoint& point, const AddressGroup& g) {
  put_text(point.prefix, g.addr_prefix);
  put_text(point.county_code, g.county);
  put_text(point.city_name, g.city);
}

// The jurisdiction records' codes, names and jurisdiction codes, as far as the line has them.
void put_master_fields(const EngineState& s, TaxAuditRec& r) {
  const taxdata::TCTaxMst* county_a = s.county_a;
  const taxdata::TLTaxMst* local_a = s.local_a;
  const taxdata::TCTaxMst* county_b = s.county_b;
  const taxdata::TLTaxMst* local_b = s.local_b;
  const WorkingFlags& f = s.flags;
  // The option characters need only a record pointer, but the jurisdiction and exception codes
  // below also need the matching found flag. A record can therefore supply its option character
  // while its codes stay blank.
  r.state_ad_code = or_blank(line_row(s).ad_code);
  if (local_a != nullptr) r.city_ad_code = or_blank(local_a->local_option);
  if (county_a != nullptr) r.county_ad_code = or_blank(county_a->county_option);
  if (local_b != nullptr) r.sec_city_ad_code = or_blank(local_b->local_option);
  if (county_b != nullptr) r.sec_county_ad_code = or_blank(county_b->county_option);
  if (f.a_county_found && county_a != nullptr) {
    put_text(r.county_juris_code, county_a->tax_code);
    r.county_ex_code = or_blank(county_a->exception_code);
  }
  if (f.a_local_found && local_a != nullptr) {
    put_text(r.city_juris_code, local_a->tax_code);
    r.city_ex_code = or_blank(local_a->exception_code);
  }
  // Either secondary match is enough to write the county codes and both names, but both records
  // must be present since both are read. The city codes further down need the local match itself.
  const bool secondary = f.b_county_found || f.b_local_found;
  if (secondary && county_b != nullptr && local_b != nullptr) {
    put_text(r.sec_county_juris_code, county_b->tax_code);
    r.sec_county_ex_code = or_blank(county_b->exception_code);
    put_text(r.sec_city_name, local_b->city_name);
    put_text(r.sec_county_name, county_b->county_name);
  }
  if (f.b_local_found && local_b != nullptr) {
    put_text(r.sec_city_juris_code, local_b->tax_code);
    r.sec_city_ex_code = or_blank(local_b->exception_code);
  }
}

// With gross 100 and freight 10, an exempt amount of 150 is cut to 110. The change is made in the
// caller's block, so it outlasts the audit record.
void cap_exempt_amounts(Tax010Parm& p) {
  if (p.calc_type == 'E') return;
  const double limit = p.gross_amount + p.freight_amount;
  for (double& exempt : p.exempt_amount)
    if (exempt > limit) exempt = limit;
}

}  // namespace

// The state is not const because case 14 stores 'G' as the product class when the product code is
// blank, and later readers of the state see it. In case 52 the combined flag is tested first, so
// it wins when both flags are set.
char audit_state_rule_code(EngineState& s, const Tax010Parm& p) {
  switch (s.line_state) {
    case 1: return p.level_type[level_index(Level::state)] == 'R' ? 'N' : ' ';
    case 12: return 'N';
    case 14:
      if (taxdata::field_is_blank(p.product_code)) s.work.product_class = 'G';
      return s.work.product_class;
    case 52: return s.flags.province_combined ? 'H' : s.flags.province_tax_on_tax ? 'Y' : 'N';
    default: return s.work.product_class;
  }
}

void audit_build(EngineState& s, Tax010Parm& p, const JurisBlock& j, TaxAuditRec& r) {
  // Blanks must come before any field is filled, since put_text writes only the characters it has
  // and the optional jurisdiction fields may not be written at all.
  std::memset(&r, ' ', sizeof r);
  // Has to run before the level loop, which copies the exempt amounts into the record.
  cap_exempt_amounts(p);

  put_text(r.company_id, p.company_id);
  put_text(r.division, p.division);
  put_text(r.invoice_number, p.invoice_number);
  put_number(r.invoice_line, p.invoice_line);
  put_text(r.invoice_date, p.invoice_date);
  put_text(r.juris_prefix, p.prefix_code);
  put_number(r.state_number, s.line_state);
  put_text(r.county_code, p.county_code);
  put_text(r.zip_code, p.zip_code);
  put_text(r.geo_code, p.geo_code);
  put_text(r.zip_extension, p.zip_ext);
  put_text(r.city_name, p.city_name);
  put_text(r.county_name, p.county_name);
  r.calc_type = p.calc_type;
  // Calculation type 'E' is marked 'C' whatever the credit flag says, and its gross amount is
  // recorded as zero.
  r.credit_flag = p.calc_type == 'E' || p.credit_flag != 0 ? 'C' : ' ';
  put_amount(r.gross_amount, p.calc_type == 'E' ? 0.0 : p.gross_amount);
  put_amount(r.freight_amount, p.freight_amount);
  for (Level l : kAllLevels) {
    const int i = level_index(l);
    r.tax_type[i] = p.level_type[i];
    put_amount(r.tax_amount[i], level_tax(p, l));
    put_rate(r.tax_rate[i], level_rate(p, l));
    put_amount(r.exempt_amount[i], p.exempt_amount[i]);
    put_amount(r.taxable_amount[i], p.basis_amount[i]);
    put_number(r.level_code[i], p.level_code[i]);
  }
  put_rate(r.basis_percent, p.basis_percent);
  put_number(r.return_code, p.return_code);
  // Entries 8 and 9 of the level codes lie outside the per-level loop's fields and get their own.
  // Entries 10 and 11 are used below only when no rule digits are set.
  put_number(r.extra_code_1, p.level_code[8]);
  put_number(r.extra_code_2, p.level_code[9]);
  const RuleDigits& digits = s.work.rule_digits;
  // The two pairs swap places on the way into the record: digits 0712 are stored as 1207. The
  // fallback does not swap, so level code 10 fills the first pair and 11 the second.
  if (digits.set) {
    std::memcpy(r.rule_digits, digits.digits + 2, 2);
    std::memcpy(r.rule_digits + 2, digits.digits, 2);
  } else {
    taxdata::field_from_int(p.level_code[10], r.rule_digits, 2);
    taxdata::field_from_int(p.level_code[11], r.rule_digits + 2, 2);
  }
  for (int i = 0; i < 4; ++i) {
    put_text(r.reason_code[i], p.reason_code[i]);
    put_text(r.certificate_number[i], p.exempt_cert[i]);
  }
  put_text(r.tax_product_code, sizeof r.tax_product_code, p.product_code, sizeof p.product_code);
  // With the conversion flag 'Y' the user's own code is taken from the engine state, while the
  // block's code goes to tax_product_code. Both operands must be arrays of the same size:
  // otherwise the conditional yields a pointer and no put_text overload fits.
  put_text(r.user_product_code, p.prodconv_flag == 'Y' ? s.user_product_code : p.product_code);
  r.convert_flag = p.prodconv_flag;
  r.converted_flag = p.prodconv_done;
  put_master_fields(s, r);
  put_text(r.sec_zip_code, p.sec_zip_code);
  put_text(r.sec_geo_code, p.sec_geo_code);
  put_text(r.sec_zip_extension, p.sec_zip_ext);
  put_text(r.sec_county_code, p.sec_county_code);
  // Flags 3 to 6 and 7 to 10 are copied raw, so a NUL among them does not cut off the flags after
  // it as put_text would. The pass at the end turns such NULs into blanks.
  std::memcpy(r.sc_code_1, p.line_flags + 3, 4);
  std::memcpy(r.sc_code_2, p.line_flags + 7, 4);
  put_text(r.job_number, p.job_number);
  put_text(r.processing_date, s.run_date);
  put_text(r.fiscal_date, p.fiscal_date);
  put_text(r.delivery_date, p.delivery_date);
  put_text(r.customer_number, p.customer_id);
  put_text(r.customer_name, p.customer_name);
  put_text(r.business_location, p.business_location);
  put_text(r.cost_center, p.cost_center);
  put_text(r.afe_number, p.afe_number);
  put_number(r.number_of_items, p.item_count);
  put_text(r.volume, p.volume);
  put_text(r.volume_exponent, p.volume_exp);
  put_text(r.measure_unit, p.unit_of_measure);
  r.rounding_flag = p.rounding_flag;
  r.line_flag_1 = p.invoice_code_1;
  r.line_flag_2 = p.invoice_code_2;
  // The tax code character of the state tax master: a character other than 0 or blank marks it.
  const char marker = line_row(s).marker;
  // Only the presence of a marker is recorded, as '*'; the character itself is not kept.
  r.state_marker = marker != '\0' && marker != ' ' ? '*' : ' ';
  r.use_code = j.use_code;
  r.line_flag_3 = p.invoice_code_3;
  r.state_rule_code = audit_state_rule_code(s, p);
  r.point_letter = p.local_point;
  r.local_point = or_blank(j.local_point);
  put_text(r.currency_1, p.currency_1);
  put_text(r.currency_2, p.currency_2);
  put_text(r.currency_factor, p.currency_factor);
  put_amount(r.contract_amount, p.contract_amount);
  put_amount(r.installation_amount, p.installation_amount);
  put_amount(r.discount_amount, p.discount_amount);
  put_text(r.part_number, p.part_number);
  put_text(r.misc_text, p.misc_text);
  put_point(r.ship_from, j.ship_from);
  put_text(r.ship_from.state, p.ship_from_state);
  put_point(r.ship_to, j.ship_to);
  put_point_state(s, r.ship_to.state, j.ship_to.state);
  put_point(r.order_accept, j.order_accept);
  put_point_state(s, r.order_accept.state, j.order_accept.state);
  put_point(r.order_origin, j.order_origin);
  put_point_state(s, r.order_origin.state, j.order_origin.state);
  put_point(r.fifth_point, j.fifth_group);
  put_point_state(s, r.fifth_point.state, j.fifth_group.state);
  put_text(r.user_field_1, p.user_field_1);
  put_text(r.user_field_2, p.user_field_2);
  r.delivery_code = j.delivery_code;
  r.line_flag_4 = p.line_code_1;
  r.line_flag_5 = p.line_code_2;
  put_number(r.juris_return_code, j.juris_rc);

  // Single characters copied from the blocks may hold NULs: a text record holds none, and its
  // only line feed ends it.
  char* bytes = reinterpret_cast<char*>(&r);
  // The bound stops one byte short of the end, leaving the last byte to the line feed. This pass
  // must follow all the field copies, or a later one could bring a NUL back in.
  for (std::size_t i = 0; i + 1 < sizeof r; ++i)
    if (bytes[i] == '\0') bytes[i] = ' ';
  r.line_feed = '\n';
}

bool audit_build_and_write(EngineState& s, Tax010Parm& p, const JurisBlock& j) {
  TaxAuditRec record;
  // The record is built before the file is opened, so the cut of the exempt amounts stays in the
  // block even when the audit file cannot be opened.
  audit_build(s, p, j, record);
  char bytes[taxdata::kAuditRecordSize];
  std::memcpy(bytes, &record, sizeof bytes);
  TaxFileCalls& files = tax_files();
  if (!files.open_audit()) {
    p.return_code = QLT_RC_AUDIT_WRITE;
    return false;
  }
  const bool written = files.write_audit(bytes);
  // Called even after a failed write, so the opened file is still ended. Keeping both results in
  // variables matters: joining the calls with && would skip this one when the write fails.
  const bool ended = files.end_audit_line();
  if (!written || !ended) {
    // Replaces the line's own return code in the block. The record was already built, so it
    // carries the earlier code and not this one.
    p.return_code = QLT_RC_AUDIT_WRITE;
    return false;
  }
  return true;
}

}  // namespace taxengine
