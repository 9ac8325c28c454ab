// The buffer a chart is compiled into: at most 64000 bytes. Writes past the end are not made,
// but the length counts on, so that the chart's end reports its real size.
// Numbers are written little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ups {

inline constexpr size_t kChartImageMax = 64000;

class ChartImage {
 public:
  ChartImage() : bytes_(kChartImageMax) {}

  void clear() { length_ = 0; }
  size_t length() const { return length_; }
  bool overflowed() const { return length_ > kChartImageMax; }
  // The bytes written, valid while the image has not overflowed.
  std::span<const uint8_t> bytes() const { return {bytes_.data(), length_ > kChartImageMax ? 0 : length_}; }

  void append(const void* data, size_t size);
  void append16(int16_t value);
  void append32(int32_t value);
  // The text up to any NUL it holds, and its terminator.
  void append_text(std::string_view text);
  // Overwrites four bytes at offset, when they were written.
  void put32(size_t offset, int32_t value);

 private:
  std::vector<uint8_t> bytes_;
  size_t length_ = 0;
};

}  // namespace ups
