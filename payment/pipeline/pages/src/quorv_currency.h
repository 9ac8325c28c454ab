// CQuorvCurrency: an amount of money in a currency, kept by the modules in the class library's
// archive form (its class name, schema 2, the code, the amount's eight bytes as they lie in memory,
// and a number). The pages themselves do not use it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kit/archive.h"

namespace cardpipe_pages {

class CQuorvCurrency {
 public:
  static constexpr const char* kClassName = "CQuorvCurrency";
  static constexpr std::int32_t kSchema = 2;

  std::string code = "usd";
  std::array<std::uint8_t, 8> amount{};  // raw
  std::int32_t number = 0;

  // Loading another class name raises ArchiveException(kBadClass); a stored schema of 1 or less
  // holds the code only. A load that fails leaves the object as it was.
  void Serialize(paykit::CArchive& archive);
};

}  // namespace cardpipe_pages
