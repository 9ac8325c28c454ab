// The checks of "zipupdt" records, which come from outside the system: the field rules of an
// update record and of a range continuation, each failing field marked.
#pragma once

#include <array>

#include "zip/io/records.h"
#include "zip/io/state_table.h"

namespace postload {

// The fields an error mark can fall on, in the order of the listing's marks.
enum class UpdateField {
  state, zip, geo, plus4_low, plus4_high, city, county, multi_county, part_of_city, part_zip, part_geo, city_limits,
  transaction,
};
inline constexpr int kUpdateFields = 13;

struct FieldMarks {
  std::array<bool, kUpdateFields> marked{};

  void mark(UpdateField field) { marked[static_cast<std::size_t>(field)] = true; }
  bool any() const;
};

// The rules of an "A", "C" or "D" record; any other transaction code is marked too.
FieldMarks check_update_record(const zipio::ZipUpdateRec& record, const zipio::ZipStateTable& states);

// A "T" record after the transaction it continues: same state and geo, both ZIPs numeric, the
// range's last ZIP above the first and at most 500 past it.
FieldMarks check_range(const zipio::ZipUpdateRec& first, const zipio::ZipUpdateRec& last);

// The ZIP of five digits as a number, -1 when it is not numeric.
long zip_number(const char* zip5);

}  // namespace postload
