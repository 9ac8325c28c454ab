// Setters and checks of the address record. States and provinces of the countries that keep a
// list are stored as abbreviations; postal codes in their format type's normal form, with the
// state following a US ZIP code or Canadian postal code; North American phone numbers as
// "(312) 555-1212".
#include "address_rules.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "country_table.h"
#include "foundation/base/postal_phone.h"
#include "postal_codes.h"
#include "region_tables.h"

namespace kmrnaadt {
namespace {

// Writes country, state, postal code and phone into an address record so that they keep agreeing
// with one another, and checks whether a record is filled in. The country decides whether states
// are looked up in a list, which postal format applies and whether phones are reformatted, so it
// belongs before the other setters. When state and postal code conflict, the field being set wins:
// a new state clears the code, and in countries with a list a new code replaces the state. The
// setters return a refusal before they write to the record.
bool blank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// The text as the caller gave it, for telling whether what was stored differs.
std::string_view given(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

// Text and number go together, so no ZIP number outlives its code.
void clear_postal(AddressView& record) {
  record.set_text(Field::postal, "");
  record.set_zip_number(0);
}

// The number is derived from the same text, "12345-6789" giving 123456789, and is 0 for the other
// formats.
void store_postal(AddressView& record, const std::string& normal, int16_t format) {
  record.set_text(Field::postal, normal);
  record.set_zip_number(format == kPostalZip ? zip_code_number(normal) : 0);
}

// The North American form of a phone text, with an extension kept when it fits; empty when it
// is no such number.
std::string north_american_phone(std::string_view text) {
  char work[foundation::kPhoneTextSize] = {};
  std::memcpy(work, text.data(), text.size() < kPhoneTextUsed ? text.size() : kPhoneTextUsed);
  // The lines below read work by position: area code at 0, exchange at 3, line number at 6.
  if (foundation::txt_format_phone(work, 1, sizeof work) != 1) return {};
  // Area codes begin with 2 to 9; a number without one is local.
  if (work[0] == '1' || (work[0] == '0' && (work[1] != '0' || work[2] != '0'))) return {};
  // "000" stands for a missing area code and leaves out the parentheses: 0005551212 becomes
  // "555-1212".
  int area = (work[0] - '0') * 100 + (work[1] - '0') * 10 + (work[2] - '0');
  char formatted[32];
  int at = area != 0 ? std::snprintf(formatted, sizeof formatted, "(%03d) ", area) : 0;
  std::snprintf(formatted + at, sizeof formatted - static_cast<size_t>(at), "%3.3s-%4.4s", work + 3, work + 6);
  std::string out = formatted;

  std::string extension;
  size_t mark = std::string_view::npos;
  // The extension comes from the original text, not from work: the digits after the first E or X,
  // so "ext 45" gives 45.
  for (size_t i = 0; i < text.size() && mark == std::string_view::npos; ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) == 'E' || std::toupper(static_cast<unsigned char>(text[i])) == 'X')
      mark = i;
  if (mark != std::string_view::npos)
    for (size_t i = mark; i < text.size(); ++i)
      if (std::isdigit(static_cast<unsigned char>(text[i]))) extension += text[i];
  // An extension that would pass 20 characters is dropped whole, not cut: "(312) 555-1212" takes
  // 14 and " X" 2, which leaves four digits.
  if (!extension.empty() && out.size() + 2 + extension.size() <= kPhoneTextUsed) out += " X" + extension;
  return out;
}

}  // namespace

bool north_american(int16_t country_id) { return country_has_regions(country_id); }

// Stores the id first, then adjusts state, postal code and phone in that order, because the postal
// check uses the state that was kept. An unknown id changes nothing, and the id already stored
// returns without normalizing anything again. The change flags are only raised here, so the caller
// must pass them cleared.
int16_t set_country(AddressView& record, int16_t id, CountryChange* change) {
  const CountryRow* row = country_by_id(id);
  if (row == nullptr) return kStatusInvalidCountry;
  int16_t old = record.country();
  if (old == id) return 0;
  record.set_country(id);

  std::string state(record.text(Field::state));
  if (!blank(state)) {
    const char* abbreviation = country_has_regions(id) ? region_abbreviation(id, state) : nullptr;
    if (abbreviation != nullptr) {
      if (state != abbreviation) {
        record.set_text(Field::state, abbreviation);
        change->state = true;
      }
    } else if (country_has_regions(id) || country_has_regions(old)) {
      // A state without a match goes when either country keeps a list; between two countries
      // without one the free text stays.
      record.set_text(Field::state, "");
      change->state = true;
    }
  }

  std::string postal(record.text(Field::postal));
  if (!postal.empty()) {
    std::optional<std::string> normal = postal_normal_form(row->postal_format, postal);
    std::string_view kept_state = record.text(Field::state);
    if (!normal || (!blank(kept_state) && !postal_fits_region(id, kept_state, *normal))) {
      clear_postal(record);
      change->postal = true;
    } else {
      if (*normal != postal) change->postal = true;
      store_postal(record, *normal, row->postal_format);
    }
  }

  std::string phone(record.text(Field::phone));
  if (!blank(phone) && north_american(id)) {
    std::string normal = north_american_phone(phone);
    // normal is empty when the text is no North American number; the phone is then erased and
    // reported as changed.
    if (normal != phone) {
      record.set_text(Field::phone, normal);
      change->phone = true;
    }
  }
  return 0;
}

int16_t set_state(AddressView& record, const char* text, StateChange* change) {
  std::string_view raw = given(text);
  std::string_view value = trimmed_prefix(text, kStateTextUsed);
  int16_t country = record.country();
  std::string stored(value);
  if (!value.empty() && country_has_regions(country)) {
    const char* abbreviation = region_abbreviation(country, value);
    if (abbreviation == nullptr) return kStatusInvalidState;
    stored = abbreviation;
  }
  record.set_text(Field::state, stored);
  // Compared with the text as given, so replacing a full name by its abbreviation counts as a
  // difference.
  change->differs = stored != raw;

  std::string_view postal = record.text(Field::postal);
  if (!stored.empty() && !postal.empty() && !postal_fits_region(country, stored, postal)) {
    clear_postal(record);
    change->postal_cleared = true;
  }
  return 0;
}

int16_t set_postal(AddressView& record, const char* text, PostalChange* change) {
  std::string_view raw = given(text);
  // Cut to ten characters before the check, so "12345-67890" is taken as "12345-6789" and reported
  // as differing.
  std::string_view used = raw.substr(0, kPostalTextUsed);
  int16_t country = record.country();
  int16_t format = postal_format_of(country);
  // A blank text is a valid way to remove the code; the state stays as it is.
  if (blank(used)) {
    clear_postal(record);
    change->differs = !raw.empty();
    return 0;
  }
  std::optional<std::string> normal = postal_normal_form(format, used);
  if (!normal) return postal_refusal(format);
  if (country_has_regions(country)) {
    const char* region = region_of_postal(country, *normal);
    if (region == nullptr) return postal_refusal(format);
    std::string_view state = record.text(Field::state);
    if (blank(state) || !postal_fits_region(country, state, *normal)) {
      record.set_text(Field::state, region);
      change->state = true;
    }
  }
  store_postal(record, *normal, format);
  change->differs = *normal != raw;
  return 0;
}

int16_t set_phone(AddressView& record, const char* text) {
  std::string_view value = trimmed_prefix(text, kPhoneTextUsed);
  if (value.empty() || !north_american(record.country())) {
    record.set_text(Field::phone, value);
    return 0;
  }
  std::string normal = north_american_phone(value);
  if (normal.empty()) return kStatusInvalidPhone;
  record.set_text(Field::phone, normal);
  return 0;
}

int16_t validate_address(const AddressReader& record) {
  int16_t country = record.country();
  if (country_by_id(country) == nullptr) return kStatusInvalidCountry;
  if (blank(record.text(Field::address1))) return kStatusInvalidAddress;
  if (blank(record.text(Field::city))) return kStatusInvalidCity;
  if (blank(record.text(Field::state))) return country_has_regions(country) ? kStatusInvalidState : kStatusInvalidRegion;
  if (blank(record.text(Field::postal))) return postal_refusal(postal_format_of(country));
  return 0;
}

// Compares the stored texts exactly, so both records need the same abbreviation; for countries
// other than these three the answer is false.
bool same_state(const AddressReader& first, const AddressReader& second) {
  int16_t country = first.country();
  if (country != second.country()) return false;
  if (country != kPuertoRico && country != kGuam && country != kUnitedStates) return false;
  std::string_view state = first.text(Field::state);
  return !blank(state) && state == second.text(Field::state);
}

const char* state_abbreviation(const AddressReader& record) {
  const char* abbreviation = region_abbreviation(record.country(), record.text(Field::state));
  return abbreviation != nullptr ? abbreviation : "";
}

}  // namespace kmrnaadt
