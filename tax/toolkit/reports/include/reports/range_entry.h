// One range of user product codes in the conversion window's table, and the table's order.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/fixed_text.h"
#include "taxdata/prodconv_data.h"

namespace reports {

// Status of a range entry.
inline constexpr int16_t kRangePresent = 1;
inline constexpr int16_t kRangeMarked = 0;
inline constexpr int16_t kRangeEmptyTable = -1;  // the single entry of a table without ranges

inline constexpr const char* kDefaultLocation = "Default";

struct RangeEntry {
  int16_t Status = kRangeEmptyTable;
  shell::FixedText<20> CompanyID;
  shell::FixedText<13> BusLocID;
  shell::FixedText<25> LowerCode;
  shell::FixedText<25> UpperCode;
  shell::FixedText<9> ProdCode;
};

// Never empty: no range is one entry of status kRangeEmptyTable.
using RangeTableType = std::vector<RangeEntry>;

// A location as the file holds it: "Default" (trimmed) is 13 blanks.
shell::FixedText<13> StoredLocation(std::string_view location);

RangeEntry EntryOfRecord(const taxdata::prodconv_data& record);
// The record of an entry, its "Default" location stored as blanks.
taxdata::prodconv_data RecordOfEntry(const RangeEntry& entry);
// A record with every field blank.
taxdata::prodconv_data BlankRecord();

// The platform's numeric reading of a text: a number with blanks around it allowed.
bool ReadsAsNumber(std::string_view text, double* value = nullptr);

// Sorts entries lo to hi by LowerCode: by value when both read as numbers, else as text (by
// character code when two entries are left, ignoring letter case in larger partitions).
void SortRanges(RangeTableType& table, int lo, int hi);

}  // namespace reports
