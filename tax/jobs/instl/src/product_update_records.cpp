// Checks, totals, listing lines and changes of the produpdt records.
#include "product_update_records.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "century.h"
#include "fixed_width.h"
#include "jobs/frame/job_text.h"
#include "picture_format.h"
#include "taxdata/field.h"

namespace qltinstl {
namespace {

using namespace produpdt;

// The hashed fields in the order of their totals, with their masks and their columns in the
// hash-total record (the columns of the fields they sum).
struct HashField {
  // Offset into the record, counted from 0. value_of reads the field here, and mark puts its
  // asterisks at the same place.
  std::size_t column;
  std::size_t width;
  const char* mask;
  double scale;  // amounts are in cents
};
// Nine rows, as many as totals_ has. ProductHash uses one index for both, so a new row needs a new
// total, a new h_ name and wider loops.
constexpr HashField kHashFields[9] = {
    {state_code, 2, "99", 1},          {record_type, 1, "9", 1},          {rate, 5, "99999", 1},
    {effective_date, 6, "999999", 1},  {max_tax, 7, "99999.99", 100},     {max_taxable, 9, "9999999.99", 100},
    {max_rate_1, 5, "99999", 1},       {max_rate_2, 5, "99999", 1},       {max_effective_date, 6, "999999", 1},
};
// Indexes into kHashFields and totals_. The order must follow the rows of the table, or a value is
// added to another field's total.
enum { h_state, h_type, h_rate, h_date, h_max_tax, h_max_taxable, h_rate_1, h_rate_2, h_max_date };

bool digits(std::string_view r, std::size_t column, std::size_t width) {
  return taxdata::field_is_numeric(r.data() + column, width);
}
bool blank(std::string_view r, std::size_t column, std::size_t width) {
  return taxdata::field_is_blank(r.data() + column, width);
}
// Amounts become whole units: a max_tax of 0001250 is read as 1250 and gives 12.5. The callers
// test the field for digits first.
double value_of(std::string_view r, const HashField& h) {
  return taxdata::field_to_int(r.data() + h.column, h.width) / h.scale;
}
// Replaces as many characters as it writes, so the marker line keeps its length and each asterisk
// stays under its field.
void mark(std::string& marks, std::size_t column, std::size_t width) { marks.replace(column, width, width, '*'); }

std::string cut(std::string_view r, std::size_t column, std::size_t width) { return std::string(r.substr(column, width)); }

// The computed total as the hash-total record carries it: amounts in cents.
std::string total_text(const HashField& h, double total) {
  // Counts, rates and dates are written with their own mask.
  if (h.scale == 1) return picture_format(total, h.mask);
  // The table's mask has a point and is one character wider than the field. Scaling to cents and
  // using only 9s drops the point: 12.50 in max_tax is formatted as 1250 with seven 9s.
  return picture_format(total * h.scale, std::string(h.width, '9'));
}

// Both hash lines use this one format, so the record's totals and the computed ones stand in the
// same listing columns. The type is a single character, and an empty text prints as a blank.
std::string hash_line(const std::string (&f)[9], const char* label) {
  return jobframe::format(" %11.2s%2c%23.5s%7.6s%8.7s%10.9s%6.5s%6.5s%7.6s        %s\n", f[h_state].c_str(),
                          f[h_type].empty() ? ' ' : f[h_type][0], f[h_rate].c_str(), f[h_date].c_str(),
                          f[h_max_tax].c_str(), f[h_max_taxable].c_str(), f[h_rate_1].c_str(), f[h_rate_2].c_str(),
                          f[h_max_date].c_str(), label);
}

// Both dates of a change come through here, so they get their century by the same rule.
template <std::size_t N>
void put_date(const char* yymmdd, char (&out)[N]) {
  date_with_century(CenturyRule::product_change, yymmdd, out);
}

// Starts at zero, so the result has a value even if the reader leaves it alone.
float rate_at(std::string_view r, std::size_t column) {
  float rate = 0.0f;
  taxdata::field_read_rate(r.data() + column, 5, rate);
  return rate;
}
double amount_at(std::string_view r, std::size_t column, std::size_t width) {
  const int cents = taxdata::field_to_int(r.data() + column, width);
  // A negative result of the conversion counts as no amount. Otherwise 1250 cents give 12.5.
  return cents < 0 ? 0.0 : cents / 100.0;
}

// One body serves the three record types because they name these fields alike, though at different
// offsets. Rates and maximums are two groups, each with its own date, so one transaction can
// change either, both or neither.
template <typename Record>
void change_common(std::string_view t, Record& r) {
  // Only "C" moves current values to the prior fields. Any other code overwrites the current ones
  // and leaves the prior ones alone.
  const bool keep_prior = t[code] == 'C';
  if (digits(t, effective_date, 6)) {
    put_date(t.data() + effective_date, r.effective_date);
    // Must come before the new rate is stored, or prior and current would both hold it. With 0.05
    // on file and 0.06 in the transaction, prior becomes 0.05 and current 0.06.
    if (keep_prior) r.prior_rate = r.current_rate;
    r.current_rate = rate_at(t, rate);
  } else if (!keep_prior) {
    // Without a date, "C" leaves the rates untouched, while "R" still corrects the current rate
    // under the date already on file.
    r.current_rate = rate_at(t, rate);
  }
  const bool maximums = digits(t, max_effective_date, 6);
  if (maximums) put_date(t.data() + max_effective_date, r.max_effective_date);
  // Same rule as for the rates: "C" needs the maximum's date before it changes anything here, "R"
  // does not.
  if (maximums || !keep_prior) {
    if (keep_prior) {
      r.prior_max_tax = r.max_tax;
      r.prior_max_taxable = r.max_taxable;
      r.prior_max_rate_1 = r.max_rate_1;
      r.prior_max_rate_2 = r.max_rate_2;
      std::memcpy(r.prior_max_tax_code, r.max_tax_code, 2);
    }
    r.max_tax = amount_at(t, max_tax, 7);
    r.max_taxable = amount_at(t, max_taxable, 9);
    r.max_rate_1 = rate_at(t, max_rate_1);
    r.max_rate_2 = rate_at(t, max_rate_2);
    std::memcpy(r.max_tax_code, t.data() + max_tax_code, 2);
  }
  // Replaced whatever the dates and the code are.
  std::memcpy(r.description, t.data() + description, 12);
}

}  // namespace

void ProductHash::add(int field, double value) {
  const HashField& h = kHashFields[field];
  // Cut after each addition, so a total never outgrows its field: two digits for the state, seven
  // digits with two decimals for max_tax.
  totals_[field] = picture_value(totals_[field] + value, static_cast<int>(h.width), h.scale == 1 ? 0 : 2);
}

void ProductHash::check(std::string_view r, std::string& marks) {
  // Blank over all used columns first, since mark overwrites characters that must already exist.
  marks.assign(kProdupdtUsed, ' ');
  if (r[code] != 'A' && r[code] != 'C' && r[code] != 'R' && r[code] != 'D') mark(marks, code, 1);
  if (blank(r, product_code, 5)) mark(marks, product_code, 5);
  const int state = taxdata::two_digit_number(r.data() + state_code);
  if (state >= 1) add(h_state, state);
  else mark(marks, state_code, 2);
  const char type = r[record_type];
  if (type >= '1' && type <= '3') add(h_type, type - '0');
  else mark(marks, record_type, 1);
  // A state record has no location, a county record needs something in the first three columns, a
  // local record anywhere in the fourteen. All fourteen are marked whichever test fails.
  if ((type == '1' && !blank(r, location, 14)) || (type == '2' && blank(r, location, 3)) ||
      (type == '3' && blank(r, location, 14)))
    mark(marks, location, 14);
  for (int field : {h_rate, h_max_tax, h_max_taxable, h_rate_1, h_rate_2}) {
    const HashField& h = kHashFields[field];
    if (digits(r, h.column, h.width)) add(field, value_of(r, h));
    else mark(marks, h.column, h.width);
  }
  // "A" and "R" need a date. With the other codes a blank one passes and adds nothing, but text
  // that is neither blank nor digits is marked.
  if (digits(r, effective_date, 6)) add(h_date, value_of(r, kHashFields[h_date]));
  else if (!blank(r, effective_date, 6) || r[code] == 'A' || r[code] == 'R') mark(marks, effective_date, 6);
  // Maximum date and tax code must come together. If one is missing, eight columns are marked, the
  // six of the date and the two of the code next to it. A date that is neither blank nor digits
  // marks only its own six.
  const bool code_given = !blank(r, max_tax_code, 2);
  if (digits(r, max_effective_date, 6)) {
    if (code_given) add(h_max_date, value_of(r, kHashFields[h_max_date]));
    else mark(marks, max_effective_date, 8);
  } else if (!blank(r, max_effective_date, 6)) {
    mark(marks, max_effective_date, 6);
  } else if (code_given) {
    mark(marks, max_effective_date, 8);
  }
  if (blank(r, description, 12)) mark(marks, description, 12);
}

std::string ProductHash::compare(std::string_view r) const {
  std::string marks(kProdupdtUsed, ' ');
  for (std::size_t i = 0; i < 9; ++i) {
    const HashField& h = kHashFields[i];
    // The digit test comes first, so an unreadable field is marked without being converted. The
    // computed total is turned into text and back, to be compared with the digits the record could
    // carry.
    const bool equal = digits(r, h.column, h.width) &&
                       taxdata::tolerant_compare(value_of(r, h), std::atof(total_text(h, totals_[i]).c_str()) / h.scale,
                                                 static_cast<int>(taxdata::Compare::equal));
    if (!equal) mark(marks, h.column, h.width);
  }
  return marks;
}

std::string ProductHash::input_line(std::string_view r) const {
  std::string fields[9];
  // Copied as it stands, so a field that is not numeric is listed as the record has it.
  for (std::size_t i = 0; i < 9; ++i) fields[i] = cut(r, kHashFields[i].column, kHashFields[i].width);
  return hash_line(fields, "HASH INPUT TOTALS");
}

std::string ProductHash::computed_line() const {
  std::string fields[9];
  for (std::size_t i = 0; i < 9; ++i) fields[i] = total_text(kHashFields[i], totals_[i]);
  return hash_line(fields, "HASH COMPUTED TOTALS");
}

void append_product_record_line(std::string& out, std::string_view f, char type, bool message_follows) {
  const auto field = [&](std::size_t column, std::size_t size, std::size_t width) {
    append_right(out, f.substr(column, size), width);
  };
  append_right(out, f[code], 2);
  field(product_code, 5, 7);
  field(state_code, 2, 3);
  append_right(out, f[record_type], 2);
  // The type is passed in because a marker line has only a blank or an asterisk in that column.
  // The printed width stays 17, so the later columns do not move.
  field(location, type == '2' ? 3 : 14, 17);
  field(rate, 5, 6);
  field(effective_date, 6, 7);
  field(max_tax, 7, 8);
  field(max_taxable, 9, 10);
  field(max_rate_1, 5, 6);
  field(max_rate_2, 5, 6);
  field(max_effective_date, 6, 7);
  field(max_tax_code, 2, 5);
  field(description, 12, 17);
  // The last seven used columns, 80 to 86, so the text passed in must have all 87.
  for (std::size_t i = 0; i < 7; ++i) append_right(out, f[flags + i], 3);
  append_right(out, message_follows ? "**" : "", 3);
  out += '\n';
}

std::string prodseq_of_update(std::string_view t) {
  // Columns that are not filled below, such as 0 and 120, stay blank.
  std::string p(121, ' ');
  // Current and prior value stand side by side in prodseq: a rate from column 23 goes to 23 and
  // again to 28. Every replacement keeps its width, so later columns stay put.
  const auto twice = [&](std::size_t to, std::size_t from, std::size_t width) {
    p.replace(to, width, t.substr(from, width));
    p.replace(to + width, width, t.substr(from, width));
  };
  p.replace(1, 22, t.substr(product_code, 22));  // product, state, type, location
  twice(23, rate, 5);
  p.replace(33, 6, t.substr(effective_date, 6));
  // The doubled amounts fill columns 39 to 90 without a gap: 39 + 14 = 53, + 18 = 71, + 10 = 81, +
  // 10 = 91, where the maximum's date begins.
  twice(39, max_tax, 7);
  twice(53, max_taxable, 9);
  twice(71, max_rate_1, 5);
  twice(81, max_rate_2, 5);
  p.replace(91, 6, t.substr(max_effective_date, 6));
  twice(97, max_tax_code, 2);
  p.replace(101, 12, t.substr(description, 12));
  p.replace(113, 7, t.substr(flags, 7));
  return p;
}

// The first three flags are stored as 1 or 0, the four taxability codes as they are. They are
// replaced under every code, and no prior value is kept.
void change_product(std::string_view t, taxdata::ProdStPF& r) {
  change_common(t, r);
  r.max_record = t[flags] == 'Y' ? 1 : 0;
  r.city_records = t[flags + 1] == 'Y' ? 1 : 0;
  r.county_records = t[flags + 2] == 'Y' ? 1 : 0;
  r.state_taxability = t[flags + 3];
  r.city_taxability = t[flags + 4];
  r.county_taxability = t[flags + 5];
  r.special_taxability = t[flags + 6];
}

// The flags are stored in the state record only, so those of a county or local transaction are not
// used.
void change_product(std::string_view t, taxdata::ProdCnPF& r) { change_common(t, r); }
void change_product(std::string_view t, taxdata::ProdLoPF& r) { change_common(t, r); }

}  // namespace qltinstl
