// The hash totals that prove an update file: sums of eight numeric fields of the records, each
// kept modulo 10 to the power of its field's width, against the file's "H" record.
#pragma once

#include <cstdint>

#include "update_checks.h"
#include "zip/io/records.h"
#include "zip/io/state_table.h"

namespace postload {

class HashTotals {
 public:
  // Adds each of the record's eight fields that is numeric (the state code only for a state of
  // the table).
  void add(const zipio::ZipUpdateRec& record, const zipio::ZipStateTable& states);

  // Marks each field of the "H" record that differs from its sum, then writes the sums into it.
  // True when every field balanced.
  bool prove(zipio::ZipUpdateRec& hash_record, FieldMarks& marks) const;

 private:
  std::uint32_t sums_[8] = {};
};

}  // namespace postload
