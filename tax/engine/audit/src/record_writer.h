// Writes the fields of a fixed-width text record from left to right.
//
// Numbers that do not fit their field (or are not finite) fill it with '*', so that a record
// never holds a number other than the one it was given and never spills into the next field.
#pragma once

#include <cstddef>
#include <cstdint>

namespace taxengine {

class RecordWriter {
 public:
  RecordWriter(char* record, std::size_t size);

  // Text with the bounded copy: up to n characters or a NUL, NUL-filled after it.
  RecordWriter& text(const char* field, std::size_t n);
  template <std::size_t N>
  RecordWriter& text(const char (&field)[N]) {
    return text(field, N);
  }
  RecordWriter& chars(const char* field, std::size_t n);
  RecordWriter& ch(char c);
  // c when the flag is above 0, else a space.
  RecordWriter& mark(uint8_t flag, char c);
  // Hundredths, rounded half away from zero, zero-padded ("%0*.0f"): 12.34 in 13 is
  // "0000000001234".
  RecordWriter& amount(double value, int width = 13);
  // Units of 0.00001 (a float constant), rounded, zero-padded: 0.06 in 5 is "06000".
  RecordWriter& rate(float value, int width);
  RecordWriter& integer(int64_t value, int width);

  std::size_t position() const { return pos_; }

 private:
  RecordWriter& number(const char* formatted, int width);

  char* record_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace taxengine
