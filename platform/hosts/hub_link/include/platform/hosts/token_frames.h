// Token lists as the shipping family frames them: a 4-byte little-endian payload length, then
// items of a signed 16-bit id (little-endian) and a NUL-ended text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::hosts {

using TokenItems = std::vector<std::pair<int16_t, std::string>>;

inline constexpr uint32_t kMaxFramePayload = 1 << 20;

// The items of a payload; false when it ends inside an item.
bool decode_items(const std::string& payload, TokenItems* items);
std::string encode_items(const TokenItems& items);
// The payload with its length in front.
std::string frame_of(const std::string& payload);

// The text of the first item with the id, or "".
std::string item_text(const TokenItems& items, int16_t id);
bool has_item(const TokenItems& items, int16_t id);

}  // namespace platform::hosts
