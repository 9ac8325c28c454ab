// Summing and proving the hash totals of an update file.
#include "hash_totals.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "zip/io/field.h"

namespace postload {
namespace {

// Keeps eight running sums over update records and compares them with the totals in a hash record.
// Both steps walk the same table of offsets, widths and moduli, and a row's index is also the
// index of its sum. Records must all be added before prove is called.
struct SummedField {
  std::size_t offset;
  std::size_t width;
  std::uint32_t modulus;
  UpdateField field;
};

constexpr SummedField kSummed[8] = {
    {offsetof(zipio::ZipUpdateRec, state_code), 2, 100, UpdateField::state},
    {offsetof(zipio::ZipUpdateRec, zip), 5, 100000, UpdateField::zip},
    {offsetof(zipio::ZipUpdateRec, geo), 2, 100, UpdateField::geo},
    {offsetof(zipio::ZipUpdateRec, plus4_low), 4, 10000, UpdateField::plus4_low},
    {offsetof(zipio::ZipUpdateRec, plus4_high), 4, 10000, UpdateField::plus4_high},
    {offsetof(zipio::ZipUpdateRec, county_code), 3, 1000, UpdateField::county},
    {offsetof(zipio::ZipUpdateRec, part_zip), 5, 100000, UpdateField::part_zip},
    {offsetof(zipio::ZipUpdateRec, part_geo), 2, 100, UpdateField::part_geo},
};

const char* at(const zipio::ZipUpdateRec& record, const SummedField& f) {
  return reinterpret_cast<const char*>(&record) + f.offset;
}

// The digits must have been checked before, as other characters would give a meaningless number.
std::uint32_t number(const char* digits, std::size_t width) {
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < width; ++i) n = n * 10 + static_cast<std::uint32_t>(digits[i] - '0');
  return n;
}

}  // namespace

void HashTotals::add(const zipio::ZipUpdateRec& record, const zipio::ZipStateTable& states) {
  for (std::size_t i = 0; i < 8; ++i) {
    const SummedField& f = kSummed[i];
    const char* digits = at(record, f);
    if (!zipio::field_is_numeric(digits, f.width)) continue;
    const std::uint32_t value = number(digits, f.width);
    // The range test comes first, so code 00 never reaches the table.
    if (f.field == UpdateField::state && (value < 1 || !states[value].present)) continue;
    // Only the last digits are kept: ZIP sums 60000 and 50001 give 110001, stored as 10001.
    sums_[i] = (sums_[i] + value) % f.modulus;
  }
}

bool HashTotals::prove(zipio::ZipUpdateRec& hash_record, FieldMarks& marks) const {
  bool balanced = true;
  for (std::size_t i = 0; i < 8; ++i) {
    const SummedField& f = kSummed[i];
    char digits[8];
    std::snprintf(digits, sizeof digits, "%0*u", static_cast<int>(f.width), static_cast<unsigned>(sums_[i]));
    char* field = reinterpret_cast<char*>(&hash_record) + f.offset;
    // Text is compared, so a blank field differs from a sum of "00". The mark must be set before
    // the field is overwritten below.
    if (std::memcmp(field, digits, f.width) != 0) {
      marks.mark(f.field);
      balanced = false;
    }
    std::memcpy(field, digits, f.width);
  }
  return balanced;
}

}  // namespace postload
