// Settings streams built by hand, apart from the code under test: 16- and 32-bit little-endian
// numbers and texts as a byte count followed by UTF-16LE with its terminator.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace cardpipe_test {

class Bytes {
 public:
  Bytes& i16(int value) { return put(static_cast<std::uint32_t>(value), 2); }
  Bytes& i32(std::int64_t value) { return put(static_cast<std::uint32_t>(value), 4); }
  Bytes& text(const std::string& ascii) {
    put(static_cast<std::uint32_t>(2 * ascii.size() + 2), 4);
    for (char c : ascii) put(static_cast<unsigned char>(c), 2);
    return put(0, 2);
  }
  Bytes& texts(std::initializer_list<const char*> values) {
    for (const char* v : values) text(v);
    return *this;
  }
  const std::vector<std::uint8_t>& get() const { return bytes_; }

 private:
  Bytes& put(std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace cardpipe_test
