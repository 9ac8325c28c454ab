/*
 * Saves or loads a currency record in one call, the archive deciding which. The eight raw amount
 * bytes travel as two 32-bit words, low half first, whatever the host's byte order. Loading fills
 * a temporary and assigns it last, so an exception midway leaves the object untouched.
 */
#include "quorv_currency.h"

namespace cardpipe_pages {
namespace {

// The amount's bytes as two little-endian 32-bit words, which the archive writes byte for byte.
std::int32_t Word(const std::array<std::uint8_t, 8>& bytes, int half) {
  std::uint32_t word = 0;
  // Starts at the highest byte: 01 02 00 00 gives 0x0201, or 513.
  for (int i = 3; i >= 0; --i) word = (word << 8) | bytes[static_cast<std::size_t>(half * 4 + i)];
  return static_cast<std::int32_t>(word);
}

void PutWord(std::array<std::uint8_t, 8>* bytes, int half, std::int32_t value) {
  auto word = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i, word >>= 8) (*bytes)[static_cast<std::size_t>(half * 4 + i)] = word & 0xff;
}

}  // namespace

void CQuorvCurrency::Serialize(paykit::CArchive& archive) {
  if (archive.IsStoring()) {
    archive << kClassName << kSchema << code << Word(amount, 0) << Word(amount, 1) << number;
    return;
  }
  std::string class_name;
  archive >> class_name;
  if (class_name != kClassName) throw paykit::ArchiveException(paykit::ArchiveException::kBadClass);
  CQuorvCurrency loaded;
  std::int32_t schema = 0;
  archive >> schema >> loaded.code;
  // Without these fields the temporary's zero amount and number replace whatever the object held.
  if (schema > 1) {
    std::int32_t low = 0;
    std::int32_t high = 0;
    archive >> low >> high >> loaded.number;
    PutWord(&loaded.amount, 0, low);
    PutWord(&loaded.amount, 1, high);
  }
  *this = std::move(loaded);
}

}  // namespace cardpipe_pages
