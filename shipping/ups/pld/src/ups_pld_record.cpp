// PLD record fields.
#include "ups_pld_record.h"

#include <cctype>
#include <cstdio>

namespace ups {

// Fills fixed-width fields in a blank record: number formats digits and signed_number a sign, and
// both write through text, which clips at the record's end and blanks the rest of a field after a
// short value.
PldRecord& PldRecord::text(size_t offset, size_t width, std::string_view value, bool upper) {
  if (offset >= bytes_.size()) return *this;
  if (offset + width > bytes_.size()) width = bytes_.size() - offset;
  for (size_t i = 0; i < width; ++i) {
    char c = i < value.size() ? value[i] : '\0';
    if (c == '\0') {
      for (; i < width; ++i) bytes_[offset + i] = ' ';
      break;
    }
    bytes_[offset + i] = upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
  }
  return *this;
}

PldRecord& PldRecord::number(size_t offset, size_t width, int64_t value) {
  if (value < 0) value = 0;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%020lld", static_cast<long long>(value));
  std::string_view all(digits);
  if (width > all.size()) width = all.size();
  // Keeps the rightmost digits: 1234567 in width 5 becomes 34567, and 42 becomes 00042.
  return text(offset, width, all.substr(all.size() - width));
}

PldRecord& PldRecord::signed_number(size_t offset, size_t width, int64_t value) {
  if (width == 0) return *this;
  text(offset, 1, value < 0 ? "-" : "+");
  return number(offset + 1, width - 1, value < 0 ? -value : value);
}

}  // namespace ups
