// Little-endian numbers and fixed text fields in resource bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace shiphub {

inline uint16_t get16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | in[1] << 8); }
inline uint32_t get32(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
         static_cast<uint32_t>(in[3]) << 24;
}
inline void put16(uint8_t* out, uint16_t value) {
  out[0] = static_cast<uint8_t>(value);
  out[1] = static_cast<uint8_t>(value >> 8);
}
inline void put32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The text of a field, up to its first NUL or its end.
inline std::string field_text(const uint8_t* field, size_t size) {
  const void* end = std::memchr(field, 0, size);
  return std::string(reinterpret_cast<const char*>(field),
                     end != nullptr ? static_cast<const uint8_t*>(end) - field : size);
}
// Stores the text cut to size - 1 bytes, the rest of the field zero.
inline void set_field_text(uint8_t* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size() < size ? text.size() : size - 1);
}

}  // namespace shiphub
