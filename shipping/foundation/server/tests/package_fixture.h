// What the rate servers' package process tests send: a consignee address token and a ship date.
#pragma once

#include <cstdio>
#include <string>

#include "foundation/base/date.h"

namespace process_test {

// The field end of an address token (0xD7), as UTF-8 for the client's JSON.
inline const std::string kFieldEnd = "\xC3\x97";

// A commercial consignee in Chicago: postal code, country 998, company, contact, two address
// lines, city, state, country name, phone, residential flag, ZIP code number.
inline std::string chicago() {
  const char* fields[] = {"60601", "998", "Consignee", "", "100 Main St", "", "Chicago", "IL", "", "", "0",
                          "606010000"};
  std::string line;
  for (const char* field : fields) line += field + kFieldEnd;
  return line;
}

// Monday 28 December 2026, a working day of the seed data's calendar.
inline std::string ship_date() {
  foundation::DateRec date{};
  date.year = 2026;
  date.month = 12;
  date.day = 28;
  char text[16];
  std::snprintf(text, sizeof text, "%u", foundation::date_to_long(date));
  return text;
}

}  // namespace process_test
