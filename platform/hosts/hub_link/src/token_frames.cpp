#include "platform/hosts/token_frames.h"

namespace platform::hosts {

bool decode_items(const std::string& payload, TokenItems* items) {
  items->clear();
  size_t at = 0;
  while (at < payload.size()) {
    if (at + 2 > payload.size()) return false;
    auto id = static_cast<int16_t>(static_cast<uint8_t>(payload[at]) | (static_cast<uint8_t>(payload[at + 1]) << 8));
    size_t end = payload.find('\0', at + 2);
    if (end == std::string::npos) return false;
    items->emplace_back(id, payload.substr(at + 2, end - at - 2));
    at = end + 1;
  }
  return true;
}

std::string encode_items(const TokenItems& items) {
  std::string payload;
  for (const auto& [id, text] : items) {
    payload += static_cast<char>(id & 0xFF);
    payload += static_cast<char>((id >> 8) & 0xFF);
    payload += text;
    payload += '\0';
  }
  return payload;
}

std::string frame_of(const std::string& payload) {
  const auto length = static_cast<uint32_t>(payload.size());
  std::string frame(4, '\0');
  for (int i = 0; i < 4; ++i) frame[i] = static_cast<char>(length >> (8 * i));
  return frame + payload;
}

std::string item_text(const TokenItems& items, int16_t id) {
  for (const auto& [item, text] : items) {
    if (item == id) return text;
  }
  return {};
}

bool has_item(const TokenItems& items, int16_t id) {
  for (const auto& item : items) {
    if (item.first == id) return true;
  }
  return false;
}

}  // namespace platform::hosts
