/*
 * Converts the list of shipper uses to and from fixed-size rows and compares two uses. There is no
 * header or count, so the number of rows follows from the length of the bytes. Writer and reader
 * share the offsets below and must change together.
 */
#include "shiphub/tables/usage_list.h"

#include <strings.h>

#include "byte_fields.h"

namespace shiphub {
namespace {

constexpr size_t kMachineOffset = 2;
constexpr size_t kProgramOffset = kMachineOffset + kUsageMachineSize + 1;
// With a 16-byte machine name the program lies at 19, and 19 + 2 + 40 makes a row of 61 bytes.
static_assert(kProgramOffset + 2 + 40 == kUsageRowSize);

}  // namespace

std::vector<uint8_t> usage_to_bytes(std::span<const ShipperUse> uses) {
  // The zero fill also supplies the byte after the machine name and the last 40 bytes, which the
  // loop does not write.
  std::vector<uint8_t> bytes(uses.size() * kUsageRowSize, 0);
  uint8_t* row = bytes.data();
  for (const ShipperUse& use : uses) {
    put16(row, static_cast<uint16_t>(use.shipper));
    set_field_text(row + kMachineOffset, kUsageMachineSize, use.machine);
    put16(row + kProgramOffset, static_cast<uint16_t>(use.program));
    row += kUsageRowSize;
  }
  return bytes;
}

std::optional<std::vector<ShipperUse>> usage_from_bytes(std::span<const uint8_t> bytes) {
  // Empty input passes this test and gives an empty list, not a failure.
  if (bytes.size() % kUsageRowSize != 0) return std::nullopt;
  std::vector<ShipperUse> uses;
  for (size_t at = 0; at < bytes.size(); at += kUsageRowSize) {
    const uint8_t* row = bytes.data() + at;
    ShipperUse use;
    use.shipper = static_cast<int16_t>(get16(row));
    use.machine = field_text(row + kMachineOffset, kUsageMachineSize);
    use.program = static_cast<int16_t>(get16(row + kProgramOffset));
    uses.push_back(use);
  }
  return uses;
}

// Machine names match in any case, so "STATION1" and "station1" are one use.
bool same_use(const ShipperUse& first, const ShipperUse& second) {
  return first.shipper == second.shipper && first.program == second.program &&
         strcasecmp(first.machine.c_str(), second.machine.c_str()) == 0;
}

}  // namespace shiphub
