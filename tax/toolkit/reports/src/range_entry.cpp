/*
 * Converts product code ranges between the fixed-width prodconv_data record and the RangeEntry
 * used in memory, and puts a range table in order of lower code. RecordOfEntry starts from
 * BlankRecord and passes the location through StoredLocation; EntryOfRecord takes the fields over
 * as they are. SortRanges orders by number where ReadsAsNumber accepts both codes and by text
 * otherwise.
 */
#include "reports/range_entry.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace reports {
namespace {

// N is deduced from both arguments, so a field and a text of different widths do not compile.
template <std::size_t N>
void CopyField(char (&field)[N], const shell::FixedText<N>& text) {
  std::memcpy(field, text.data(), N);
}

template <std::size_t N>
shell::FixedText<N> FieldText(const char (&field)[N]) {
  return shell::FixedText<N>(std::string_view(field, N));
}

int CompareText(std::string_view a, std::string_view b, bool ignore_case) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (ignore_case) {
      x = static_cast<unsigned char>(std::toupper(x));
      y = static_cast<unsigned char>(std::toupper(y));
    }
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareLower(const shell::FixedText<25>& a, const shell::FixedText<25>& b, bool ignore_case) {
  double x = 0;
  double y = 0;
  // Numbers compare by value, so 9 comes before 10. If either side is not a number both compare as
  // text, so 10 comes before 9A.
  if (ReadsAsNumber(a.view(), &x) && ReadsAsNumber(b.view(), &y)) return x < y ? -1 : (x > y ? 1 : 0);
  return CompareText(a.view(), b.view(), ignore_case);
}

}  // namespace

shell::FixedText<13> StoredLocation(std::string_view location) {
  // The default location is stored as an empty text; EntryOfRecord does not turn it back into
  // kDefaultLocation.
  if (shell::trim_blanks(location) == kDefaultLocation) return shell::FixedText<13>(std::string_view());
  return shell::FixedText<13>(location);
}

taxdata::prodconv_data BlankRecord() {
  taxdata::prodconv_data record;
  std::memset(&record, ' ', sizeof record);
  return record;
}

RangeEntry EntryOfRecord(const taxdata::prodconv_data& record) {
  RangeEntry entry;
  entry.Status = kRangePresent;
  entry.CompanyID = FieldText(record.company_id);
  entry.BusLocID = FieldText(record.business_location);
  entry.LowerCode = FieldText(record.first_code);
  entry.UpperCode = FieldText(record.last_code);
  entry.ProdCode = FieldText(record.tax_product_code);
  return entry;
}

taxdata::prodconv_data RecordOfEntry(const RangeEntry& entry) {
  taxdata::prodconv_data record = BlankRecord();
  CopyField(record.company_id, entry.CompanyID);
  CopyField(record.business_location, StoredLocation(entry.BusLocID.view()));
  CopyField(record.first_code, entry.LowerCode);
  CopyField(record.last_code, entry.UpperCode);
  CopyField(record.tax_product_code, entry.ProdCode);
  return record;
}

bool ReadsAsNumber(std::string_view text, double* value) {
  const std::string trimmed(shell::trim_blanks(text));
  if (trimmed.empty()) return false;
  char* end = nullptr;
  const double number = std::strtod(trimmed.c_str(), &end);
  // strtod also takes hexadecimal, infinities and NaN, which the platform does not read as numbers.
  for (char c : trimmed) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  // strtod must use up the whole text: 12-3 passes the character test but stops after 12, and a
  // lone sign or point stops at the start.
  if (end != trimmed.c_str() + trimmed.size()) return false;
  if (value) *value = number;
  return true;
}

void SortRanges(RangeTableType& table, int lo, int hi) {
  if (lo >= hi) return;
  if (hi == lo + 1) {
    if (CompareLower(table[lo].LowerCode, table[hi].LowerCode, false) >= 0) std::swap(table[lo], table[hi]);
    return;
  }
  // With 30, 10, 20 the pivot 10 is parked at the end, giving 30, 20, 10. Then i and j meet at 0,
  // the last swap gives 10, 20, 30, and the recursive calls leave the pivot out.
  const int mid = (lo + hi) / 2;
  const shell::FixedText<25> pivot = table[mid].LowerCode;
  std::swap(table[mid], table[hi]);
  int i = lo;
  int j = hi;
  do {
    i = lo;
    j = hi;
    while (i < hi && CompareLower(table[i].LowerCode, pivot, true) <= 0) ++i;
    while (j > i && CompareLower(table[j].LowerCode, pivot, true) >= 0) --j;
    if (i < j) std::swap(table[i], table[j]);
  } while (i < j);
  std::swap(table[i], table[hi]);
  SortRanges(table, lo, i - 1);
  SortRanges(table, i + 1, hi);
}

}  // namespace reports
