// Field rules of the update records.
#include "update_checks.h"

#include <algorithm>
#include <cstring>

#include "zip/io/field.h"

namespace postload {
namespace {

using zipio::field_is_numeric;
using zipio::is_blank;
using zipio::is_numeric;

// Checks update records field by field and collects the failures in FieldMarks instead of stopping
// at the first, so one pass shows them all. check_update_record judges a record by itself, while
// check_range compares two records that form a range. Neither changes a record.
constexpr long kLongestRange = 500;

// Comparing text is enough because both sides are two digits: "74" passes and "75" fails.
bool geo_valid(const char (&geo)[2]) { return is_numeric(geo) && std::memcmp(geo, "74", 2) <= 0; }

bool state_valid(const char (&code)[2], const zipio::ZipStateTable& states) {
  if (!is_numeric(code)) return false;
  const int number = (code[0] - '0') * 10 + (code[1] - '0');
  return number >= 1 && states[static_cast<std::size_t>(number)].present;
}

// strchr also finds the string's closing NUL, so a NUL character has to be ruled out first.
bool one_of(char c, const char* allowed) { return c != '\0' && std::strchr(allowed, c) != nullptr; }

}  // namespace

bool FieldMarks::any() const { return std::find(marked.begin(), marked.end(), true) != marked.end(); }

long zip_number(const char* zip5) {
  if (!field_is_numeric(zip5, 5)) return -1;
  long n = 0;
  for (int i = 0; i < 5; ++i) n = n * 10 + (zip5[i] - '0');
  return n;
}

FieldMarks check_update_record(const zipio::ZipUpdateRec& r, const zipio::ZipStateTable& states) {
  FieldMarks marks;
  if (!one_of(r.transaction, "ACD")) marks.mark(UpdateField::transaction);
  if (!state_valid(r.state_code, states)) marks.mark(UpdateField::state);
  if (!is_numeric(r.zip)) marks.mark(UpdateField::zip);
  if (!geo_valid(r.geo)) marks.mark(UpdateField::geo);
  const bool plus4_given = is_numeric(r.plus4_low) && is_numeric(r.plus4_high) &&
                           std::memcmp(r.plus4_low, r.plus4_high, sizeof r.plus4_low) <= 0;
  // The pair is good when both are numeric and in order, or both blank. One blank and one numeric
  // marks both fields.
  if (!plus4_given && !(is_blank(r.plus4_low) && is_blank(r.plus4_high))) {
    marks.mark(UpdateField::plus4_low);
    marks.mark(UpdateField::plus4_high);
  }
  if (is_blank(r.city)) marks.mark(UpdateField::city);
  if (!is_numeric(r.county_code)) marks.mark(UpdateField::county);
  if (!one_of(r.multi_county, " M")) marks.mark(UpdateField::multi_county);
  if (!one_of(r.part_of_city, " P")) marks.mark(UpdateField::part_of_city);
  if (r.part_of_city == 'P') {
    if (!is_numeric(r.part_zip)) marks.mark(UpdateField::part_zip);
    if (!geo_valid(r.part_geo)) marks.mark(UpdateField::part_geo);
  } else {
    if (!is_blank(r.part_zip)) marks.mark(UpdateField::part_zip);
    if (!is_blank(r.part_geo)) marks.mark(UpdateField::part_geo);
  }
  // Under 'P', a blank part ZIP with a numeric part geo was marked only on the ZIP above; this
  // marks the geo too.
  if (is_numeric(r.part_zip) != is_numeric(r.part_geo)) marks.mark(UpdateField::part_geo);
  if (!one_of(r.city_limits, " *P")) marks.mark(UpdateField::city_limits);
  return marks;
}

FieldMarks check_range(const zipio::ZipUpdateRec& first, const zipio::ZipUpdateRec& last) {
  FieldMarks marks;
  if (std::memcmp(first.state_code, last.state_code, sizeof first.state_code) != 0) marks.mark(UpdateField::state);
  if (std::memcmp(first.geo, last.geo, sizeof first.geo) != 0) marks.mark(UpdateField::geo);
  const long low = zip_number(first.zip);
  const long high = zip_number(last.zip);
  // The tests for -1 are needed because a non-numeric first ZIP against 00100 would otherwise look
  // like a range of 101. From 10001, the last ZIP may be 10002 to 10501.
  if (low < 0 || high < 0 || high <= low || high - low > kLongestRange) marks.mark(UpdateField::zip);
  return marks;
}

}  // namespace postload
