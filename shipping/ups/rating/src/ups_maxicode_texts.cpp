/*
 * Turns a package record into the ordered texts that go with its Maxicode symbol, and packs the
 * same texts into a buffer for documents. ups_maxicode_texts pushes one text per position whatever
 * the package holds, so a reader can go by index. ups_shipment_text_fields calls it and writes the
 * texts one after another, each with its null, and one more null to close the list.
 */
#include "ups/rating/ups_maxicode_texts.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/base/date.h"
#include "ups/rating/iso_country.h"
#include "ups/rating/ups_services.h"

namespace ups {

namespace {

constexpr size_t kCityLength = 20;
constexpr size_t kPostalLength = 6;

std::string text_of(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// A postal code is cut to the six characters the symbol's primary message holds; its blanks go
// first, so that a Canadian code of seven ("V6B 3K9") keeps its last character.
std::string postal_text(const UpsPackageRecord& package) {
  std::string postal;
  for (char c : text_of(package.consignee.postal, sizeof package.consignee.postal))
    if (c != ' ') postal.push_back(c);
  // resize pads as well as cuts: "1010" becomes "1010" and two blanks.
  postal.resize(kPostalLength, ' ');
  return postal;
}

std::string city_text(const UpsPackageRecord& package) {
  std::string city(package.consignee.city, strnlen(package.consignee.city, kCityLength));
  for (char& c : city) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (!city.empty() && city.back() == ' ') city.pop_back();
  return city;
}

}  // namespace

std::vector<std::string> ups_maxicode_texts(const UpsPackageRecord& package) {
  const std::string tracking = text_of(package.tracknbr, sizeof package.tracknbr);
  char buffer[64];
  std::vector<std::string> texts;
  if (ups_is_domestic_service(package.service)) {
    // Leading zeros are restored here, since the number can't hold them: 21010001 gives
    // "021010001".
    snprintf(buffer, sizeof buffer, "%09lu", static_cast<unsigned long>(package.consignee.zip_number));
    texts.push_back(buffer);
  } else {
    texts.push_back(postal_text(package));
  }
  const IsoCountryRow* iso = ups_country_iso(package.consignee.country_id);
  texts.push_back(iso != nullptr ? text_of(iso->numeric, sizeof iso->numeric) : "000");
  // With "1Z999AA10123456784" this gives "001", the next text "1Z23456784" and the one after UPSN
  // "999AA1". A tracking number that is too short gives blanks instead of reading past its end.
  snprintf(buffer, sizeof buffer, "0%-2.2s", tracking.size() >= 10 ? tracking.substr(8, 2).c_str() : "");
  texts.push_back(buffer);
  snprintf(buffer, sizeof buffer, "%-2.2s%s", "1Z", tracking.size() >= 8 ? tracking.substr(tracking.size() - 8).c_str() : "");
  texts.push_back(buffer);
  texts.push_back("UPSN");
  snprintf(buffer, sizeof buffer, "%-6.6s", tracking.size() > 2 ? tracking.substr(2, 6).c_str() : "");
  texts.push_back(buffer);
  char date[foundation::kDateTextSize];
  foundation::date_format(15, package.ship_date, nullptr, date, sizeof date);
  texts.push_back(strlen(date) > 2 ? std::string(date + 2) : std::string());
  texts.push_back(" ");
  snprintf(buffer, sizeof buffer, "%hd/%hd", package.package_n, package.package_m);
  texts.push_back(buffer);
  // The weight is in thousandths of a pound and rounds up: 1000 gives 1, 1001 gives 2. Zero or
  // less counts as one pound.
  long pounds = package.weight <= 0 ? 1 : static_cast<long>((static_cast<int64_t>(package.weight) + 999) / 1000);
  snprintf(buffer, sizeof buffer, "%ld", pounds);
  texts.push_back(buffer);
  texts.push_back("Y");
  texts.push_back(" ");
  texts.push_back(city_text(package));
  texts.push_back(std::string(package.consignee.state, strnlen(package.consignee.state, 2)));
  // An empty text would put two nulls together in ups_shipment_text_fields and so end the list
  // early.
  for (std::string& text : texts)
    if (text.empty()) text.assign(1, ' ');
  return texts;
}

size_t ups_shipment_text_fields(const UpsPackageRecord& package, char* out, size_t size) {
  size_t used = 0;
  for (const std::string& text : ups_maxicode_texts(package)) {
    // The >= keeps a byte for the closing null: "A" and "BC" need 2 + 3 + 1 = 6 bytes. On 0 the
    // buffer may already hold some of the texts.
    if (used + text.size() + 1 >= size) return 0;
    std::memcpy(out + used, text.c_str(), text.size() + 1);
    used += text.size() + 1;
  }
  if (used >= size) return 0;
  out[used++] = '\0';
  return used;
}

}  // namespace ups
