// Little-endian readers and writers over byte spans; every read is bounded by its span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ups {

// A read that fails returns false and leaves both the position and *out as they were. The bytes
// are borrowed, so they must outlive the reader.
class ByteReader {
 public:
  // end is cut to the size of the span, so the default takes in all of it. at is taken as given;
  // left() gives 0 when it lies past end_, where a plain subtraction would wrap.
  explicit ByteReader(std::span<const uint8_t> bytes, size_t at = 0, size_t end = SIZE_MAX)
      : bytes_(bytes), at_(at), end_(end < bytes.size() ? end : bytes.size()) {}

  size_t at() const { return at_; }
  size_t end() const { return end_; }
  size_t left() const { return at_ < end_ ? end_ - at_ : 0; }
  // Moves to offset, which must lie within the reader's span.
  [[nodiscard]] bool seek(size_t offset) {
    // An offset equal to end_ is accepted and leaves nothing to read.
    if (offset > end_) return false;
    at_ = offset;
    return true;
  }

  bool u8(uint8_t* out) {
    if (left() < 1) return false;
    *out = bytes_[at_++];
    return true;
  }
  bool u16(uint16_t* out) {
    if (left() < 2) return false;
    *out = static_cast<uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return true;
  }
  bool i16(int16_t* out) {
    uint16_t v = 0;
    if (!u16(&v)) return false;
    *out = static_cast<int16_t>(v);
    return true;
  }
  bool u32(uint32_t* out) {
    if (left() < 4) return false;
    uint32_t v = 0;
    // Goes from the highest byte down: 10 27 00 00 (hex) gives 0x2710, 10000.
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[at_ + static_cast<size_t>(i)];
    *out = v;
    at_ += 4;
    return true;
  }
  bool i32(int32_t* out) {
    uint32_t v = 0;
    if (!u32(&v)) return false;
    *out = static_cast<int32_t>(v);
    return true;
  }
  // A NUL-terminated text.
  [[nodiscard]] bool text(std::string* out) {
    // The NUL must lie before end_. It is consumed but not copied to out, so the next read starts
    // behind it.
    for (size_t i = at_; i < end_; ++i) {
      if (bytes_[i] == 0) {
        out->assign(reinterpret_cast<const char*>(bytes_.data()) + at_, i - at_);
        at_ = i + 1;
        return true;
      }
    }
    return false;
  }
  [[nodiscard]] bool bytes(size_t n, std::vector<uint8_t>* out) {
    if (left() < n) return false;
    out->assign(bytes_.begin() + static_cast<long>(at_), bytes_.begin() + static_cast<long>(at_ + n));
    at_ += n;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_;
  size_t end_;
};

class ByteWriter {
 public:
  std::vector<uint8_t> out;

  size_t size() const { return out.size(); }
  void u8(uint8_t v) { out.push_back(v); }
  void u16(uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  }
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // s must hold no NUL of its own, or ByteReader::text would stop there and take the rest for the
  // next field.
  void text(const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
  }
  void bytes(const std::vector<uint8_t>& b) { out.insert(out.end(), b.begin(), b.end()); }
  // Overwrites two bytes already written, for a value known only after what follows it. at + 2
  // must not exceed size(); this is not checked here.
  void put16(size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
  }
};

}  // namespace ups
