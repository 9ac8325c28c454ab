// Normal forms of postal codes by format type.
#include "postal_codes.h"

#include <cctype>

#include "country_table.h"

namespace kmrnaadt {
namespace {

// Checks postal codes and brings them into one spelling per format type, so that the rest of the
// code can compare them as plain text. postal_normal_form trims the text, packs it into upper case
// without blanks and hands it to the check of its type, which puts the separator back in its fixed
// place. ZIP codes in that form can then be turned into a number for ordering.
constexpr size_t kPostalLength = 10;
constexpr int16_t kInvalidZip = 226;
constexpr int16_t kInvalidPostal = 244;

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// True for an empty text, so callers check the length as well.
bool all_digits(std::string_view text) {
  for (char c : text)
    if (!digit(c)) return false;
  return true;
}

// Upper case, without blanks.
std::string compact(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\t') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::optional<std::string> zip_form(const std::string& text) {
  std::string digits = text;
  // A dash counts only as the sixth of ten characters; anywhere else it fails the digit test
  // below.
  if (text.size() == 10 && text[5] == '-') digits = text.substr(0, 5) + text.substr(6);
  if (!all_digits(digits)) return std::nullopt;
  if (digits.size() == 5) return digits;
  if (digits.size() == 9) return digits.substr(0, 5) + "-" + digits.substr(5);
  return std::nullopt;
}

std::optional<std::string> canada_form(const std::string& text) {
  if (text.size() != 6) return std::nullopt;
  // Letters stand at even positions and digits at odd ones: "K1A0B1" passes and becomes "K1A 0B1".
  for (size_t i = 0; i < 6; ++i)
    if (i % 2 == 0 ? !letter(text[i]) : !digit(text[i])) return std::nullopt;
  return text.substr(0, 3) + " " + text.substr(3);
}

// Outward code (a letter, then one to three letters or digits) and inward code (a digit and two
// letters).
std::optional<std::string> british_form(const std::string& text) {
  if (text.size() < 5 || text.size() > 7 || !letter(text[0])) return std::nullopt;
  // The inward code is the last three characters, so the split is found from the end: "M11AA"
  // gives "M1 1AA" and "SW1A1AA" gives "SW1A 1AA".
  size_t inward = text.size() - 3;
  if (!digit(text[inward]) || !letter(text[inward + 1]) || !letter(text[inward + 2])) return std::nullopt;
  for (size_t i = 1; i < inward; ++i)
    if (!letter(text[i]) && !digit(text[i])) return std::nullopt;
  return text.substr(0, inward) + " " + text.substr(inward);
}

}  // namespace

std::optional<std::string> postal_normal_form(int16_t type, std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return std::nullopt;
  std::string packed = compact(text);
  switch (type) {
    case kPostalZip: return zip_form(packed);
    case kPostalFourDigits:
      if (packed.size() == 4 && all_digits(packed)) return packed;
      return std::nullopt;
    case kPostalFiveDigits:
    case kPostalGermany:
      if (packed.size() == 5 && all_digits(packed)) return packed;
      return std::nullopt;
    case kPostalCanada: return canada_form(packed);
    case kPostalUnitedKingdom: return british_form(packed);
    // Also takes type 0, that of an unknown country. It works on the trimmed text, not the packed
    // one, so inner blanks stay and count towards the ten: "ab 12" becomes "AB 12".
    default: {
      if (text.size() > kPostalLength) return std::nullopt;
      std::string upper(text);
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return upper;
    }
  }
}

// Five digits are scaled to nine so both lengths sort together: "12345" gives 123450000. Nine
// digits always fit 32 bits.
uint32_t zip_code_number(std::string_view zip) {
  if (zip.size() == 5 && all_digits(zip)) return static_cast<uint32_t>(std::stoul(std::string(zip))) * 10000;
  if (zip.size() == 10 && zip[5] == '-' && all_digits(zip.substr(0, 5)) && all_digits(zip.substr(6)))
    return static_cast<uint32_t>(std::stoul(std::string(zip.substr(0, 5)) + std::string(zip.substr(6))));
  return 0;
}

int16_t postal_refusal(int16_t type) { return type == kPostalZip ? kInvalidZip : kInvalidPostal; }

}  // namespace kmrnaadt
