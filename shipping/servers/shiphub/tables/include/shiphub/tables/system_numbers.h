// The system numbers (resource 1000): a 16-bit count, then 18-byte rows of a number id and four
// 32-bit signed values: current, START, STOP and INCREMENT. A number asked for that has no row
// yet starts as {0, 1, 2147483646, 1}.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "foundation/tables/resource_access.h"

namespace shiphub {

inline constexpr int16_t kSystemNumberResource = 1000;
inline constexpr size_t kSystemNumberRowSize = 18;

struct SystemNumber {
  int16_t id = 0;
  int32_t value = 0;
  int32_t start = 1;
  int32_t stop = 2147483646;
  int32_t step = 1;
};

// The number that follows value: counting up (step >= 0) from start to stop, or down from start
// to stop; start again when value lies outside or the step would pass stop. Computed in 64 bits,
// so that no step near the ends of the 32-bit range wraps.
int32_t next_system_number(int32_t value, int32_t start, int32_t stop, int32_t step);

// The rows in their resource form and back; nothing for bytes that are no table.
std::vector<uint8_t> system_numbers_to_bytes(std::span<const SystemNumber> rows);
std::optional<std::vector<SystemNumber>> system_numbers_from_bytes(std::span<const uint8_t> bytes);

class SystemNumbers {
 public:
  // Reads the table (an absent resource is an empty table): false for a damaged one.
  [[nodiscard]] bool load(foundation::ResourceAccess& resources);

  // All rows, or the row of id when it has one.
  std::vector<SystemNumber> list(std::optional<int16_t> id);
  // Takes the next value of id and saves it: 0 and the value, or 50 when it cannot be saved.
  [[nodiscard]] int16_t take_next(int16_t id, int32_t* value);
  // Sets the fields given (a new row starts from the defaults) and saves: 0 or 50.
  [[nodiscard]] int16_t modify(int16_t id, std::optional<int32_t> value, std::optional<int32_t> start,
                               std::optional<int32_t> stop, std::optional<int32_t> step);

 private:
  SystemNumber& row_of(int16_t id);
  [[nodiscard]] bool save();

  std::mutex mutex_;
  foundation::ResourceAccess* resources_ = nullptr;
  std::vector<SystemNumber> rows_;
};

}  // namespace shiphub
