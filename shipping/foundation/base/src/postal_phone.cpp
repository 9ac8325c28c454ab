// Postal code and phone number forms.
#include "foundation/base/postal_phone.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/base/text_fields.h"

namespace foundation {
namespace {

constexpr size_t kPhoneWorkLength = 20;
constexpr size_t kPhoneDigits = 10;

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string padded_left(const std::string& digits, size_t width) {
  return digits.size() >= width ? digits : std::string(width - digits.size(), '0') + digits;
}

}  // namespace

int txt_zip_format(char* text, size_t size) {
  if (size < kZipTextSize) return 0;
  std::string first, second;
  const char* p = text;
  for (; *p != '\0' && *p != '-'; ++p)
    if (is_digit(*p) && first.size() < 9) first += *p;
  if (*p == '-')
    for (++p; *p != '\0'; ++p)
      if (is_digit(*p) && second.size() < 4) second += *p;
  if (first.size() < 4) {
    first = padded_left(first, 3);
    first.append(5 - first.size(), '0');
  }
  if (first.size() > 5) {
    if (second.empty()) second = first.substr(5);
    first.resize(5);
  }
  std::snprintf(text, size, "%s-%s", padded_left(first, 5).c_str(), padded_left(second, 4).c_str());
  return 1;
}

uint32_t txt_zip_number(const char* text) {
  if (std::strlen(text) != 10 || !txt_is_digits_n(text, 5) || text[5] != '-' || !txt_is_digits_n(text + 6, 4)) return 0;
  uint32_t value = 0;
  for (const char* p = text; *p != '\0'; ++p)
    if (*p != '-') value = value * 10 + static_cast<uint32_t>(*p - '0');
  return value;
}

int txt_format_phone(char* text, int mode, size_t size) {
  std::string work(text, strnlen(text, kPhoneWorkLength));
  if (mode == 3) {
    std::string digits;
    for (char c : work)
      if (is_digit(c)) digits += c;
    if (digits.size() + 1 > size) return 0;
    std::memcpy(text, digits.c_str(), digits.size() + 1);
    return 1;
  }
  if (mode != 1 && mode != 2) return 1;
  std::string upper = work;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  size_t end = upper.find('E');
  if (end == std::string::npos) end = upper.find('X');
  if (end == std::string::npos) end = upper.size();
  std::string digits;
  for (size_t i = 0; i < end; ++i)
    if (is_digit(upper[i])) digits += upper[i];
  if (digits.size() > kPhoneDigits) digits.erase(0, digits.size() - kPhoneDigits);
  std::string field = padded_left(digits, kPhoneDigits);
  bool valid = field[3] > '0';
  int area = std::stoi(field.substr(0, 3));

  char formatted[32] = "";
  if (mode == 1) {
    std::snprintf(formatted, sizeof formatted, "%s", field.c_str());
  } else if (valid) {
    int at = area != 0 ? std::snprintf(formatted, sizeof formatted, "(%03d) ", area) : 0;
    std::snprintf(formatted + at, sizeof formatted - static_cast<size_t>(at), "%3.3s-%4.4s", field.c_str() + 3,
                  field.c_str() + 6);
  }
  if (std::strlen(formatted) + 1 > size) return 0;
  std::strcpy(text, formatted);
  return mode == 1 ? (valid ? 1 : 0) : 1;
}

}  // namespace foundation
