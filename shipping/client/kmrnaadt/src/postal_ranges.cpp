// Postal code ranges.
#include "postal_ranges.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "country_table.h"
#include "postal_codes.h"

namespace kmrnaadt {
namespace {

// Tests whether a postal code lies in a range and checks the two bounds of a new range. ZIP codes
// are compared as nine-digit numbers, the other types as text in normal form.
// postal_range_validate rewrites accepted bounds in place, so its caller's buffers must hold this
// many bytes: ten characters, as in "12345-6789", and the ending zero.
constexpr size_t kRangeTextSize = 11;

constexpr const char* kUnableToSetCountry = "Unable to set country";
constexpr const char* kNoFormat = "Specified country has no postal code format";
constexpr const char* kBadStart = "Invalid starting postal code range";
constexpr const char* kBadEnd = "Invalid ending postal code range";
constexpr const char* kBadZipEnd = "Unable to set ending ZIP Code range";
constexpr const char* kLengths = "Postal codes in range must be same length";
constexpr const char* kAlphaParts = "Postal codes in range must have same alpha part";
constexpr const char* kOutOfOrder = "Range out of order";

// Returns false so that a check can report and leave in one statement. The message is optional but
// needs room for kRangeMessageSize bytes.
bool fail(char* message, const char* text) {
  if (message != nullptr) std::snprintf(message, kRangeMessageSize, "%s", text);
  return false;
}

// A ZIP code bound: its number and how many digits count.
struct ZipBound {
  uint32_t number;  // nine digits
  bool five_digits;
};

// A null text counts as empty and is refused like any other text that is no ZIP code.
std::optional<ZipBound> zip_bound(const char* text) {
  std::optional<std::string> normal = postal_normal_form(kPostalZip, text != nullptr ? text : "");
  if (!normal) return std::nullopt;
  return ZipBound{zip_code_number(*normal), normal->size() == 5};
}

std::string leading_letters(const std::string& code) {
  size_t n = 0;
  while (n < code.size() && std::isalpha(static_cast<unsigned char>(code[n]))) ++n;
  return code.substr(0, n);
}

// The normal range text of a ZIP code number: "%09ld" split into its two parts.
std::string zip_text(uint32_t number) {
  char digits[16];
  // The padding restores leading zeros that the number lost: 5010000 becomes "005010000" and then
  // "00501-0000".
  std::snprintf(digits, sizeof digits, "%09ld", static_cast<long>(number));
  char text[kRangeTextSize + 8];
  std::snprintf(text, sizeof text, "%.5s-%s", digits, digits + 5);
  return text;
}

// A text compared position by position: its normal form, or for a partial code (a bound such
// as "SW1") its characters in upper case.
std::string position_form(int16_t type, const char* text) {
  if (std::optional<std::string> normal = postal_normal_form(type, text)) return *normal;
  std::string out;
  for (const char* p = text; *p != '\0'; ++p)
    if (*p != ' ') out += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return out;
}

void store(char* target, const std::string& text) { std::snprintf(target, kRangeTextSize, "%s", text.c_str()); }

}  // namespace

bool postal_in_range(int16_t type, const char* code, const char* start, const char* end) {
  if (code == nullptr || start == nullptr || end == nullptr) return false;
  if (type == kPostalZip) {
    std::optional<ZipBound> c = zip_bound(code), low = zip_bound(start), high = zip_bound(end);
    if (!c || !low || !high) return false;
    // A five-digit bound covers its whole ZIP code, so the last four digits are dropped before
    // comparing: 12345-6789 lies within an end of 12345. Against a nine-digit bound all digits
    // count.
    auto at = [&c](const ZipBound& bound) { return bound.five_digits ? c->number / 10000 : c->number; };
    auto of = [](const ZipBound& bound) { return bound.five_digits ? bound.number / 10000 : bound.number; };
    return at(*low) >= of(*low) && at(*high) <= of(*high);
  }
  std::string c = position_form(type, code), low = position_form(type, start), high = position_form(type, end);
  if (c.empty() || low.empty() || high.empty()) return false;
  // Only as many characters as the bound has are compared, so a partial bound covers whatever
  // begins with it: "SW1A 1AA" lies within an end of "SW1".
  return c.compare(0, low.size(), low) >= 0 && c.compare(0, high.size(), high) <= 0;
}

// Both bounds pass the checks before either is stored, so a refused range keeps the caller's
// texts.
bool postal_range_validate(int16_t country_id, char* start, char* end, char* message) {
  const CountryRow* row = country_by_id(country_id);
  if (row == nullptr || start == nullptr || end == nullptr) return fail(message, kUnableToSetCountry);
  int16_t type = row->postal_format;
  if (type == kPostalGeneric || type == kPostalTenCharacters) return fail(message, kNoFormat);

  if (type == kPostalZip) {
    std::optional<ZipBound> low = zip_bound(start);
    if (!low) return fail(message, kBadStart);
    std::optional<ZipBound> high = zip_bound(end);
    if (!high) return fail(message, kBadZipEnd);
    if (low->number > high->number) return fail(message, kOutOfOrder);
    // Bounds are stored with nine digits, even when given with five: "12345" becomes "12345-0000".
    store(start, zip_text(low->number));
    store(end, zip_text(high->number));
  } else {
    std::optional<std::string> low = postal_normal_form(type, start);
    if (!low) return fail(message, kBadStart);
    std::optional<std::string> high = postal_normal_form(type, end);
    if (!high) return fail(message, kBadEnd);
    // Text order matches code order only between codes of the same shape, so length and leading
    // letters must agree first: "SW1A 1AA" to "SW2 1AA" is refused for its lengths.
    if (low->size() != high->size()) return fail(message, kLengths);
    if (leading_letters(*low) != leading_letters(*high)) return fail(message, kAlphaParts);
    if (*low > *high) return fail(message, kOutOfOrder);
    store(start, *low);
    store(end, *high);
  }
  // An empty message marks success and clears what an earlier call left there.
  if (message != nullptr) message[0] = '\0';
  return true;
}

}  // namespace kmrnaadt
