// Canadian postal codes and provinces, answered from the built-in province table: a postal code
// is the request's ZIP (characters 1 to 5) and the first character of its add-on (character 6).
#include <cstring>

#include "search_steps.h"
#include "text_field.h"

namespace zipengine {
namespace {

// One postal-code letter with its province. A letter has a single row, but a province may own
// several: Quebec has three (G, H, J) and Ontario five (K, L, M, N, P), so a search by name can
// give several matches where a search by letter stops at its one row.
struct Province {
  char letter;
  const char* code;
  const char* name;
};

// In search order; every row covers the tails "0A0A0" to "9Z9Z9".
constexpr Province kProvinces[] = {
    {'A', "NF", "NEWFOUNDLAND"},   {'B', "NS", "NOVA SCOTIA"},
    {'C', "PE", "PRINCE EDWARD ISLAND"}, {'E', "NB", "NEW BRUNSWICK"},
    {'G', "QC", "QUEBEC"},         {'H', "QC", "QUEBEC"},
    {'J', "QC", "QUEBEC"},         {'K', "ON", "ONTARIO"},
    {'L', "ON", "ONTARIO"},        {'M', "ON", "ONTARIO"},
    {'N', "ON", "ONTARIO"},        {'P', "ON", "ONTARIO"},
    {'R', "MB", "MANITOBA"},       {'S', "SK", "SASKATCHEWAN"},
    {'T', "AB", "ALBERTA"},        {'V', "BC", "BRITISH COLUMBIA"},
    {'X', "NT", "NORTHWEST TERRITORIES"}, {'Y', "YT", "YUKON"},
};
// Bounds of the five characters after the province letter. In a match the first four go into zip
// behind the letter and the fifth into geo.
constexpr char kLowTail[] = "0A0A0";
constexpr char kHighTail[] = "9Z9Z9";

// The six characters carry no NUL, so text and tail() are compared by length and must not be
// passed on as C strings.
struct PostalCode {
  char text[6];
  bool partial;  // characters 2 to 5 blank: a province letter alone
  const char* tail() const { return text + 1; }
};

PostalCode postal_code(const SearchRequest& request) {
  PostalCode p;
  std::memcpy(p.text, request.zip, 5);
  p.text[5] = request.zip_ext[0];
  // Only characters 2 to 5 decide this; the sixth is not looked at. "K" followed by blanks is
  // partial, "K1" is not and then has to pass well_formed().
  p.partial = field_unset(p.text + 1, 4);
  return p;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_inner_letter(char c) { return c >= 'A' && c <= 'Z' && !std::strchr("DFIOQU", c); }

// Wants digits at characters 2, 4 and 6 and letters at 3 and 5: "K1A0B1" passes, "K1D0B1" fails on
// the D. The first character is only checked against W and Z here; whether a province uses it
// shows when the callers compare it with the rows.
bool well_formed(const PostalCode& p) {
  const char* t = p.text;
  return is_digit(t[1]) && is_digit(t[3]) && is_digit(t[5]) && is_inner_letter(t[2]) && is_inner_letter(t[4]) &&
         t[0] != 'W' && t[0] != 'Z';
}

bool names_province(const Province& row, const SearchRequest& request) {
  char name[26];
  // Padded to the full width because the whole city field is compared. The code test looks at the
  // first two characters alone, so "ON" and "ONTARIO" both name Ontario.
  put(name, row.name);
  return same(name, request.city) || std::memcmp(row.code, request.city, 2) == 0;
}

bool tail_in_range(const PostalCode& p) {
  return std::memcmp(kLowTail, p.tail(), 5) <= 0 && std::memcmp(p.tail(), kHighTail, 5) <= 0;
}

// The fields common to every Canadian match. The canadian flag makes zip_fill_county_names() pass
// the match over. In query style the city is the province name, otherwise the text handed in by
// the caller.
Match canadian_match(const Province& row, Style style, const char (&city)[26]) {
  Match m = blank_match();
  put(m.state_code, "52");
  m.canadian = true;
  if (style == Style::query)
    put(m.city, row.name);
  else
    copy(m.city, city);
  return m;
}

// The whole range of a province letter.
Match range_match(const Province& row, Style style, const char (&city)[26]) {
  Match m = canadian_match(row, style, city);
  m.zip[0] = row.letter;
  // For letter K this gives zip "K0A0A", and the last character of the low tail goes to geo below.
  std::memcpy(m.zip + 1, kLowTail, 4);
  std::memcpy(m.range_end, kHighTail, 5);
  m.geo[0] = kLowTail[4];
  m.geo[1] = style == Style::query ? ' ' : '0';
  return m;
}

Match postal_match(const Province& row, const PostalCode& p, Style style, const char (&city)[26]) {
  Match m = canadian_match(row, style, city);
  std::memcpy(m.zip, p.text, 5);
  m.geo[0] = p.text[5];
  m.geo[1] = style == Style::query ? ' ' : '0';
  return m;
}

}  // namespace

// Collects every row and does not stop at the first, so "QUEBEC" gives the ranges of G, H and J.
// One matching row is also reported as several ZIPs, since a range stands for many codes. Callers
// that use this as a fallback replace the code afterwards.
bool zip_search_province_by_name(const SearchRequest& request, Style style, SearchResult& out) {
  bool found = false;
  for (const Province& row : kProvinces) {
    if (!names_province(row, request)) continue;
    out.matches.push_back(range_match(row, style, request.city));
    found = true;
  }
  out.code = found ? ZIP_RC_SEVERAL_ZIPS : ZIP_RC_CITY_NOT_FOUND;
  return found;
}

void zip_search_postal_city(const SearchRequest& request, Style style, SearchResult& out) {
  const PostalCode p = postal_code(request);
  // A malformed code cannot select a row, so only the city is tried. A bare letter is let through
  // because it still selects a whole range.
  if (!p.partial && !well_formed(p)) {
    out.code = zip_search_province_by_name(request, style, out) ? ZIP_RC_USED_CITY : ZIP_RC_NEITHER_FOUND;
    return;
  }
  for (const Province& row : kProvinces) {
    // Letter and city must agree on the same row. "K1A0B1" with "QUEBEC" finds none and falls
    // through to the name search, which returns the three Quebec ranges with ZIP_RC_USED_CITY.
    if (row.letter != p.text[0] || !names_province(row, request)) continue;
    if (p.partial) {
      out.matches.push_back(range_match(row, style, request.city));
      out.code = style == Style::query ? ZIP_RC_SEVERAL_CITIES : ZIP_RC_SEVERAL_COUNTIES;
      return;
    }
    if (tail_in_range(p)) {
      out.matches.push_back(postal_match(row, p, style, request.city));
      out.code = ZIP_RC_OK;
      return;
    }
  }
  // The city takes precedence over the postal code; the code alone is tried only when the city
  // names no province. Both calls set out.code themselves, so the final code is assigned after
  // them.
  if (zip_search_province_by_name(request, style, out)) {
    out.code = ZIP_RC_USED_CITY;
    return;
  }
  out.code = zip_search_postal(request, style, out) ? ZIP_RC_USED_ZIP : ZIP_RC_NEITHER_FOUND;
}

bool zip_search_postal(const SearchRequest& request, Style style, SearchResult& out) {
  const PostalCode p = postal_code(request);
  // Set first so that each return of false below carries it.
  out.code = ZIP_RC_ZIP_NOT_FOUND;
  if (!p.partial && !well_formed(p)) return false;
  for (const Province& row : kProvinces) {
    if (row.letter != p.text[0]) continue;
    char city[26];
    // A city field blank after its second character, or blank altogether, gets the province code;
    // longer text gets the name. For letter K, "XX" becomes "ON" and "TORONTO" becomes "ONTARIO".
    // In query style canadian_match() puts the name in anyway.
    put(city, field_unset(request.city + 2, 24) ? row.code : row.name);
    if (p.partial) {
      out.matches.push_back(range_match(row, style, city));
      out.code = ZIP_RC_SEVERAL_CITIES;
      return true;
    }
    if (!tail_in_range(p)) return false;
    out.matches.push_back(postal_match(row, p, style, city));
    out.code = ZIP_RC_OK;
    return true;
  }
  return false;
}

}  // namespace zipengine
