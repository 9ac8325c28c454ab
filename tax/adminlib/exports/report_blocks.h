// The company id blocks of the report exports: count ids of 20 characters, one after the other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace adminlib {

inline std::vector<std::string> company_ids(const char* block, std::int32_t count) {
  std::vector<std::string> ids;
  for (std::int32_t i = 0; block != nullptr && i < count; ++i) ids.emplace_back(block + 20 * i, 20);
  return ids;
}

}  // namespace adminlib
