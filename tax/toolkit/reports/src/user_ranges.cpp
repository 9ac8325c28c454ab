// The ranges of the current company, location and product code: reading, showing and marking.
#include <cstring>

#include "messages.h"
#include "reports/prod_code_conv.h"

namespace reports {
namespace {

using shell::kCrLf;
using shell::kFailure;
using shell::kSuccess;

constexpr int32_t kReadOnly = 'o';
constexpr int32_t kProductKey = 4;
constexpr int kRangePage = 6;

// Fills the whole field through a fixed text of the same length, so a short value leaves no old
// bytes behind and no terminating null is written.
template <std::size_t N>
void Put(char (&field)[N], std::string_view text) {
  const shell::FixedText<N> fixed(text);
  std::memcpy(field, fixed.data(), N);
}

}  // namespace

// The limits are left blank, so the key names the company, location and product but no particular
// range. The location passes through StoredLocation instead of being copied from the box.
taxdata::prodconv_data ProdCodeConv::CurrentKey() const {
  taxdata::prodconv_data key = BlankRecord();
  Put(key.company_id, c_.cbxCompIDs.text);
  const shell::FixedText<13> location = StoredLocation(c_.cbxBusLocIDs.text);
  std::memcpy(key.business_location, location.data(), sizeof key.business_location);
  Put(key.tax_product_code, c_.lblDCurProd);
  return key;
}

// A record with a blank location belongs to the table only while the default location is chosen;
// otherwise its location must equal the one in the box.
bool ProdCodeConv::BelongsToTable(const taxdata::prodconv_data& record) const {
  const RangeEntry entry = EntryOfRecord(record);
  if (!(entry.CompanyID == shell::FixedText<20>(c_.cbxCompIDs.text))) return false;
  if (!(entry.ProdCode == shell::FixedText<9>(c_.lblDCurProd))) return false;
  const bool default_location = shell::trim_blanks(c_.cbxBusLocIDs.text) == kDefaultLocation;
  if (entry.BusLocID.after_blanks()) return entry.BusLocID == shell::FixedText<13>(c_.cbxBusLocIDs.text);
  return default_location;
}

// With 10 entries last is 9 and the maximum 3, so the seven rows can reach entries 3 to 9. Up to 7
// entries need no scrolling and give 0.
void ProdCodeConv::SetRangeScrollBar() {
  const int last = static_cast<int>(RangeTable.size()) - 1;
  c_.vscrlDisplayUserCodes.maximum = last >= kRangePage ? last - kRangePage : 0;
  // The rows are shown from entry 0 after every change of the table, so marking must count from it.
  c_.vscrlDisplayUserCodes.value = 0;
  c_.vscrlDisplayUserCodes.large_change = kRangePage;
}

// Records that do not belong are skipped and do not end the loop, which runs until a read finds
// nothing more.
shell::Status ProdCodeConv::ReadUserCodes() {
  const ConversionCalls* calls = Calls();
  if (!calls) {
    state_.ErrorMessage = MissingLibraryText(true);
    state_.MessageStyle = shell::kStyleCritical;
    return kFailure;
  }
  if (!Succeeded(calls->PCCOPEN(kReadOnly))) {
    state_.ErrorMessage = "Unable to open product code conversion file !" + std::string(kCrLf) + LastNexbaseError(*calls);
    return kFailure;
  }

  // The table is never left without an entry: one blank entry stands for no ranges. It is replaced
  // only after the file has opened, so a failed open keeps the old ranges.
  RangeTable.assign(1, RangeEntry{});
  shown_company_ = c_.cbxCompIDs.index;
  shown_location_ = c_.cbxBusLocIDs.index;
  shell::Status result = kSuccess;
  taxdata::prodconv_data record = CurrentKey();
  uint8_t end = 0;
  uint16_t read = calls->NIORPROD(&record, 0, 0, &end, kProductKey);
  while ((read & 0xFF) == 1) {
    if (BelongsToTable(record)) {
      // The first match overwrites the blank entry, and later ones are appended.
      if (RangeTable[0].CompanyID.after_blanks()) RangeTable.emplace_back();
      RangeTable.back() = EntryOfRecord(record);
    }
    // Cleared before the read so that, after the loop, 0 can only mean that the last read failed
    // without reaching the end.
    end = 0;
    read = calls->NIORPROD(&record, 1, 0, &end, kProductKey);
  }
  if (end == 0) {
    state_.ErrorMessage = "Error reading product code conversion file: " + std::string(kCrLf) + LastNexbaseError(*calls);
    result = kFailure;
  }

  // Also done after a read error, so the ranges read up to then are sorted and shown.
  SetRangeScrollBar();
  SortRanges(RangeTable, 0, static_cast<int>(RangeTable.size()) - 1);
  ShowRanges(0);

  if (!Succeeded(calls->PCCCLOSE()) && result == kFailure) {
    state_.MessageStyle = shell::kStyleCritical;
    state_.ErrorMessage += std::string(kCrLf) + "Unable to close product code conversion file !" + kCrLf +
                           LastNexbaseError(*calls);
  }
  return result;
}

// The position advances only past a filled row. Once it is beyond the last entry it stays there,
// and the remaining rows are blanked; a negative top blanks them all.
void ProdCodeConv::ShowRanges(int top) {
  int j = top;
  const int last = static_cast<int>(RangeTable.size()) - 1;
  for (RangeRow& row : c_.range_rows) {
    if (j > last || j < 0 || RangeTable[j].Status == kRangeEmptyTable) {
      row = RangeRow{};
      continue;
    }
    const RangeEntry& entry = RangeTable[j];
    row.status = entry.Status == kRangeMarked ? kDeletedCaption : "";
    row.lower = entry.LowerCode.str();
    row.upper = entry.UpperCode.str();
    ++j;
  }
}

void ProdCodeConv::ClearRanges() {
  for (RangeRow& row : c_.range_rows) row = RangeRow{};
  RangeTable.assign(1, RangeEntry{});
}

void ProdCodeConv::vscrlDisplayUserCodes_Change(int value) {
  c_.vscrlDisplayUserCodes.value = value;
  ShowRanges(value);
}

// The row is counted from the scroll position: value 3 and row 2 give entry 5. A click switches a
// range between present and marked and keeps MarkedCount in step; the blank entry of an empty
// table has neither status and does not react.
void ProdCodeConv::lblDLowerLimit_Click(int index) {
  const int j = c_.vscrlDisplayUserCodes.value + index;
  if (j < 0 || j >= static_cast<int>(RangeTable.size())) return;
  RangeEntry& entry = RangeTable[j];
  if (entry.Status == kRangePresent) {
    entry.Status = kRangeMarked;
    c_.range_rows[index].status = kDeletedCaption;
    ++MarkedCount;
  } else if (entry.Status == kRangeMarked) {
    entry.Status = kRangePresent;
    c_.range_rows[index].status.clear();
    --MarkedCount;
  }
  dialog_.selected_enabled = MarkedCount >= 1;
}

}  // namespace reports
