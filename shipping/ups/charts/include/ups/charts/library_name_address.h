// The name and address services of a program: the name and address library, through its stubs.
#pragma once

#include "ups/charts/name_address.h"

namespace ups {

class LibraryNameAddress : public NameAddress {
 public:
  std::optional<std::string> country_name(int16_t id) override;
  std::optional<CountryInfo> country_by_symbol(const std::string& symbol) override;
  [[nodiscard]] bool postal_range_validate(int16_t country_id, std::string& start, std::string& end, std::string& message) override;
  bool postal_in_range(int16_t format_type, const std::string& code, const std::string& start,
                       const std::string& end) override;
};

}  // namespace ups
