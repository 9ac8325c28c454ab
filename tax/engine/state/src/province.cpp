// The province table and its searches.
#include "province.h"

#include <cstring>

#include "taxdata/field.h"

namespace taxengine {
namespace {

// Finds the row of a province by city name or by the postal code's first letter, and reads the tax
// flags of a line from it. A known name goes first and the letter is the fallback; the invoice
// date then decides which flag applies. The table is constant, so returned pointers stay valid for
// the life of the process.
constexpr const char kNewDate[] = "19970401";

// Rows with an empty name are meant for the letter search, so callers test for a blank city first:
// name_is() finds "" equal to 26 spaces, and by_name() would return row D. Rows that share a name
// hold the same codes and flags, so the choice among them changes only the letter.
constexpr Province kProvinces[] = {
    {'A', "NEWFOUNDLAND", "00054", "00", true, false, true},
    {'B', "NOVA SCOTIA", "00055", "00", true, false, true},
    {'C', "PRINCE EDWARD ISLAND", "00058", "00", true, true, false},
    {'D', "", "00099", "00", false, false, false},
    {'E', "NEW BRUNSWICK", "00053", "00", true, false, true},
    {'F', "", "00099", "00", false, false, false},
    {'G', "QUEBEC", "00059", "00", true, true, false},
    {'H', "QUEBEC", "00059", "00", true, true, false},
    {'I', "", "00099", "00", false, false, false},
    {'J', "QUEBEC", "00059", "00", true, true, false},
    {'K', "ONTARIO", "00057", "00", false, false, false},
    {'L', "ONTARIO", "00057", "00", false, false, false},
    {'M', "ONTARIO", "00057", "00", false, false, false},
    {'N', "ONTARIO", "00057", "00", false, false, false},
    {'O', "", "00099", "00", false, false, false},
    {'P', "ONTARIO", "00057", "00", false, false, false},
    {'Q', "", "00099", "00", false, false, false},
    {'R', "MANITOBA", "00052", "00", false, false, false},
    {'S', "SASKATCHEWAN", "00060", "00", false, false, false},
    {'T', "ALBERTA", "00050", "00", false, false, false},
    {'U', "", "00099", "00", false, false, false},
    {'V', "BRITISH COLUMBIA", "00051", "00", false, false, false},
    {'W', "", "00099", "00", false, false, false},
    {'X', "NORTHWEST TERRITORIES", "00056", "00", false, false, false},
    {'Y', "YUKON", "00061", "00", false, false, false},
    {'Z', "", "00099", "00", false, false, false},
};

// The name padded to 26 characters equals the city field.
bool name_is(const Province& row, const char* city) {
  const std::size_t n = std::strlen(row.name);
  if (std::memcmp(city, row.name, n) != 0) return false;
  for (std::size_t i = n; i < 26; ++i)
    if (city[i] != ' ') return false;
  return true;
}

const Province* by_letter(char letter) {
  for (const Province& row : kProvinces)
    if (row.letter == letter) return &row;
  return nullptr;
}

const Province* by_name(const char* city) {
  for (const Province& row : kProvinces)
    if (name_is(row, city)) return &row;
  return nullptr;
}

// Eight digits, year first, compare as text in date order: 19970331 is before, 19970401 counts as
// new.
bool from_new_date(const Tax010Parm& p) { return std::memcmp(p.invoice_date, kNewDate, 8) >= 0; }

}  // namespace

const Province* province_for_lookup(const char* city_name, char zip_letter) {
  if (!taxdata::field_is_blank(city_name, 26)) {
    // QUEBEC with H gives row H; QUEBEC with K matches no pair and falls to the first QUEBEC row,
    // G.
    for (const Province& row : kProvinces)
      if (name_is(row, city_name) && row.letter == zip_letter) return &row;
    if (const Province* row = by_name(city_name)) return row;
  }
  return by_letter(zip_letter);
}

const Province* province_of_line(const Tax010Parm& p) {
  const Province* row = taxdata::field_is_blank(p.city_name) ? nullptr : by_name(p.city_name);
  return row != nullptr ? row : by_letter(p.zip_code[0]);
}

bool tax010_province_tax_on_tax(const Tax010Parm& p) {
  const Province* row = province_of_line(p);
  if (row == nullptr) return false;
  // NOVA SCOTIA gives true for 19970331 and false for 19970401, when tax010_province_combined()
  // turns true instead.
  return from_new_date(p) ? row->tax_on_tax_from : row->tax_on_tax_before;
}

bool tax010_province_combined(const Tax010Parm& p) {
  const Province* row = province_of_line(p);
  return row != nullptr && from_new_date(p) && row->combined_from;
}

}  // namespace taxengine
