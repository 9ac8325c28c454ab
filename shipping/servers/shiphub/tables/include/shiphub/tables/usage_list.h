// The usage list (resource 2010): which program on which machine has locked (uses) a shipper.
// 61-byte rows: shipper id (16 bits), machine (16 bytes of text), a 0 byte, program id (16 bits),
// 40 zero bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace shiphub {

inline constexpr int16_t kUsageResource = 2010;
inline constexpr size_t kUsageRowSize = 61;
inline constexpr size_t kUsageMachineSize = 16;

struct ShipperUse {
  int16_t shipper = 0;
  std::string machine;  // at most 15 characters
  int16_t program = 0;
};

std::vector<uint8_t> usage_to_bytes(std::span<const ShipperUse> uses);
// Nothing for bytes that are not whole rows.
std::optional<std::vector<ShipperUse>> usage_from_bytes(std::span<const uint8_t> bytes);

// Whether two uses name the same shipper, program and machine (machines without regard to case).
bool same_use(const ShipperUse& first, const ShipperUse& second);

}  // namespace shiphub
