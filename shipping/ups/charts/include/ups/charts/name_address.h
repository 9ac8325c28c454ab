// What the carrier code asks of the name and address services: countries by their ids and
// symbols, and postal code ranges by the countries' formats. The name and address library
// answers in a server; tests give tables of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ups {

struct CountryInfo {
  int16_t id = 0;
  int16_t postal_format = 0;  // 1 to 8
};

class NameAddress {
 public:
  virtual ~NameAddress() = default;

  // The display name of a country id, or nothing for an id the table lacks.
  virtual std::optional<std::string> country_name(int16_t id) = 0;
  // The country whose symbolic name is symbol (upper case), or nothing.
  virtual std::optional<CountryInfo> country_by_symbol(const std::string& symbol) = 0;
  // Checks a range for the country's postal format and rewrites both ends into their normal form;
  // false with the library's reason in message.
  [[nodiscard]] virtual bool postal_range_validate(int16_t country_id, std::string& start, std::string& end,
                                     std::string& message) = 0;
  // Whether code lies within start..end compared by postal format type.
  virtual bool postal_in_range(int16_t format_type, const std::string& code, const std::string& start,
                               const std::string& end) = 0;
};

}  // namespace ups
