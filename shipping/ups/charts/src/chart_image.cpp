/*
 * Builds a chart image in a bounded buffer, low byte first; the number and text writers all go
 * through append. The length goes on counting bytes that did not fit, so a length above
 * kChartImageMax marks an overflow.
 */
#include "ups/charts/chart_image.h"

#include <cstring>

namespace ups {

void ChartImage::append(const void* data, size_t size) {
  // A piece is copied whole or not at all. After one is skipped, length_ exceeds the limit, so no
  // later, smaller piece is stored behind the gap.
  if (length_ <= kChartImageMax && size <= kChartImageMax - length_) std::memcpy(bytes_.data() + length_, data, size);
  length_ += size;
}

void ChartImage::append16(int16_t value) {
  uint16_t v = static_cast<uint16_t>(value);
  uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  append(b, 2);
}

void ChartImage::append32(int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                  static_cast<uint8_t>(v >> 24)};
  append(b, 4);
}

void ChartImage::append_text(std::string_view text) {
  text = text.substr(0, text.find('\0'));  // a NUL in the source ends the text, as it does when read
  append(text.data(), text.size());
  uint8_t end = 0;
  append(&end, 1);
}

void ChartImage::put32(size_t offset, int32_t value) {
  // Replaces only bytes already appended and stored; otherwise nothing changes.
  if (offset + 4 > length_ || offset + 4 > kChartImageMax) return;
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace ups
