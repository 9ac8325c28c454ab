/*
 * Turns a tracking number or postal code into label text by string work alone, with no state kept
 * between calls. The tracking functions check the length before they read fixed offsets, so a
 * short number gives null texts or a serial of zero. The barcode data comes back without its
 * subset switches; the two position functions tell the caller where those go.
 */
#include "maxi_fields.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace densemrk {
namespace {

constexpr size_t kPostalCharacters = 9;
constexpr const char kShipmentAlphabet[] = "34789BCDFGHJKLMNPQRSTVWXYZ";

bool all_digits(std::string_view text) {
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

struct ServiceRow {
  const char* digits;  // the codes, two characters each
  ServiceTexts texts;
};

constexpr ServiceRow kServiceRows[] = {
    {"012425", {"UPS NEXT DAY AIR", "1"}},
    {"444758", {"UPS NEXT DAY AIR", "1 S"}},
    {"132930", {"UPS NEXT DAY AIR SAVER", "1P"}},
    {"15", {"UPS EARLY A.M.", "1+"}},
    {"41", {"UPS EARLY A.M.", "1+S"}},
    {"023536", {"UPS 2ND DAY AIR", "2"}},
    {"071819", {"UPS 2ND DAY AIR A.M.", "2A"}},
    {"123940", {"UPS 3 DAY SELECT", "3"}},
    {"034243", {"UPS GROUND", nullptr}},
    {"54", {"UPS EXPRESS PLUS", "1+"}},
    {"66", {"UPS EXPRESS", "1"}},
    {"69", {"UPS EXPRESS", "1 S"}},
    {"67", {"UPS EXPEDITED", "2"}},
    {"68", {"UPS STANDARD", nullptr}},
};

}  // namespace

ServiceTexts ups_service_texts(std::string_view tracking) {
  if (tracking.size() < 10 || tracking.substr(0, 2) != "1Z") return {nullptr, nullptr};
  const std::string_view code = tracking.substr(8, 2);
  // Steps through each row two characters at a time, so a code matches only on a pair boundary:
  // "12" is not found across the pairs 01 and 24 of the first row, but in "123940".
  for (const ServiceRow& row : kServiceRows)
    for (std::string_view digits = row.digits; digits.size() >= 2; digits.remove_prefix(2))
      if (digits.substr(0, 2) == code) return row.texts;
  return {nullptr, nullptr};
}

std::string ups_shipment_number(std::string_view tracking) {
  long d = 0;
  for (char c : tracking.size() > 10 ? tracking.substr(10, 7) : std::string_view()) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    d = d * 10 + (c - '0');
  }
  // The divisors are 26 to the powers 4, 3 and 2. Serial 1234561 gives 2, 18, 6, 7, 3, hence
  // "7RCD8"; seven digits keep the first place at 21 or less, inside the alphabet.
  const long places[] = {d / 456976, (d % 456976) / 17576, (d % 17576) / 676, (d % 676) / 26, d % 26};
  char letters[6] = {};
  for (int n = 0; n < 5; ++n) letters[n] = kShipmentAlphabet[places[n]];
  const std::string shipper(tracking.size() > 2 ? tracking.substr(2, 6) : std::string_view());
  char text[16];
  std::snprintf(text, sizeof text, "%-6.6s%s", shipper.c_str(), letters);
  return text;
}

std::string postal_barcode_data(bool domestic, uint32_t zip_number, const char* iso_numeric, std::string_view postal) {
  char text[32];
  if (domestic) {
    const long zip5 = static_cast<long>(zip_number / 10000), zip4 = static_cast<long>(zip_number % 10000);
    if (zip4 != 0)
      std::snprintf(text, sizeof text, "420%05ld%04ld", zip5, zip4);
    else
      std::snprintf(text, sizeof text, "420%05ld", zip5);
    return text;
  }
  std::string data = "421";
  data += iso_numeric;
  size_t taken = 0;
  for (char c : postal) {
    if (taken == kPostalCharacters) break;
    if (!std::isalnum(static_cast<unsigned char>(c))) continue;
    data.push_back(c);
    ++taken;
  }
  return data;
}

size_t postal_switch_position(std::string_view data) {
  if (all_digits(data)) return data.size() % 2 == 1 ? data.size() - 1 : std::string_view::npos;
  // Not all characters are digits here, so the scan must stop inside the data. Subset C packs
  // digits in pairs, so a first letter at 7 moves the switch back to 6.
  size_t first = 0;
  while (std::isdigit(static_cast<unsigned char>(data[first]))) ++first;
  return first & ~size_t{1};
}

size_t tracking_switch_position(std::string_view tracking) {
  return tracking.size() >= 2 && all_digits(tracking.substr(2)) ? 2 : 8;
}

}  // namespace densemrk
