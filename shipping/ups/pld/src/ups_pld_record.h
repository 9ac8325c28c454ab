// One fixed-width record of a PLD file: blanks wherever no field is written; texts left-aligned
// and blank-padded, numbers right-aligned and zero-padded, signed numbers with their sign first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ups {

class PldRecord {
 public:
  explicit PldRecord(size_t size) : bytes_(size, ' ') {}

  // The text cut to width (upper-cased when asked); a NUL ends it.
  PldRecord& text(size_t offset, size_t width, std::string_view value, bool upper = false);
  // A number that does not fit keeps its lowest digits; below 0 counts as 0.
  PldRecord& number(size_t offset, size_t width, int64_t value);
  // '+' or '-', then the magnitude in width - 1 digits.
  PldRecord& signed_number(size_t offset, size_t width, int64_t value);
  // "1" when set; the position stays blank otherwise.
  PldRecord& flag(size_t offset, bool set) { return set ? text(offset, 1, "1") : *this; }

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A NUL-ended field of a stored record as text.
template <size_t N>
std::string_view pld_text(const char (&field)[N]) {
  size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return std::string_view(field, length);
}

// Thousandths of a pound in tenths, rounded up.
inline int64_t pld_tenths(int64_t thousandths) { return thousandths <= 0 ? 0 : (thousandths + 99) / 100; }

}  // namespace ups
