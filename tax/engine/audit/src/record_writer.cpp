// Field writing for the engine's text records.
#include "record_writer.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "taxdata/field.h"

namespace taxengine {

// Fills a blank record field by field, with pos_ as the place of the next one. Numbers are scaled,
// formatted and then placed by number(), while text goes straight in. A field that would pass the
// end is left out whole and pos_ stays, so a narrower one after it can still be written.
RecordWriter::RecordWriter(char* record, std::size_t size) : record_(record), size_(size) {
  std::memset(record_, ' ', size_);
}

RecordWriter& RecordWriter::text(const char* field, std::size_t n) {
  if (pos_ + n > size_) return *this;
  std::size_t i = 0;
  for (; i < n && field[i] != '\0'; ++i) record_[pos_ + i] = field[i];
  for (; i < n; ++i) record_[pos_ + i] = '\0';
  pos_ += n;
  return *this;
}

RecordWriter& RecordWriter::chars(const char* field, std::size_t n) {
  if (pos_ + n > size_) return *this;
  std::memcpy(record_ + pos_, field, n);
  pos_ += n;
  return *this;
}

RecordWriter& RecordWriter::ch(char c) { return chars(&c, 1); }

RecordWriter& RecordWriter::mark(uint8_t flag, char c) { return ch(flag > 0 ? c : ' '); }

RecordWriter& RecordWriter::number(const char* formatted, int width) {
  const std::size_t w = static_cast<std::size_t>(width);
  if (pos_ + w > size_) return *this;
  // A number too long for its field has the wrong length here and becomes stars: 123 in 2 gives
  // **.
  if (formatted != nullptr && std::strlen(formatted) == w)
    std::memcpy(record_ + pos_, formatted, w);
  else
    std::memset(record_ + pos_, '*', w);
  pos_ += w;
  return *this;
}

RecordWriter& RecordWriter::amount(double value, int width) {
  const double hundredths = taxdata::round_to_places(value / 0.01, 0);
  // Must come before the formatting: a padded infinity or NaN can have exactly the field's width
  // and would pass the length check in number().
  if (!std::isfinite(hundredths)) return number(nullptr, width);
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%0*.0f", width, hundredths);
  return number(n > 0 && n < static_cast<int>(sizeof text) ? text : nullptr, width);
}

RecordWriter& RecordWriter::rate(float value, int width) {
  // 2.0 gives 200000 units, six digits, so in a width of 5 it comes out as stars.
  const float units = value / 1e-5f;
  const double rounded = taxdata::round_to_places(static_cast<double>(units), 0);
  if (!std::isfinite(rounded)) return number(nullptr, width);
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%0*.0f", width, rounded);
  return number(n > 0 && n < static_cast<int>(sizeof text) ? text : nullptr, width);
}

RecordWriter& RecordWriter::integer(int64_t value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(value));
  return number(text, width);
}

}  // namespace taxengine
