// The Levrant product code list: twelve rows as high as their descriptions, and choosing one.
#include "messages.h"
#include "reports/prod_code_conv.h"

namespace reports {
namespace {

constexpr double kRowHeightPerTextHeight = 1.6;
constexpr int kEnterKey = 13;
constexpr int kSpaceKey = 32;

}  // namespace

// Lays the rows out from entry top downwards without gaps, so total and bottom stay equal. A row
// is hidden once the rows above it exceed the frame; the row that crosses the edge is still shown.
// With a frame of 1000 and rows of 320, row 3 starts at 960 and is shown, and row 4 is hidden.
void ProdCodeConv::ShowProductCodes(int top) {
  const auto& table = state_.ProdDescTable;
  const int frame = display_.products_frame_height;
  int total = 0;
  int bottom = 0;
  int t = top;
  for (int r = 0; r < kProductRows; ++r) {
    ProductRow& row = c_.product_rows[r];
    if (total > frame) {
      row.visible = false;
      continue;
    }
    if (t >= 0 && t < static_cast<int>(table.size())) {
      const shell::ProductEntry& entry = table[t];
      row.current = entry.Selected != 0;
      row.code = entry.ProductCode.str();
      row.description = entry.Description;
      row.visible = true;
      row.top = r == 0 ? 0 : c_.product_rows[r - 1].top + c_.product_rows[r - 1].height;
      row.height = static_cast<int>(kRowHeightPerTextHeight * display_.text_height(entry.Description));
      total += row.height;
      bottom = row.top + row.height;
      ++t;
    } else {
      // Past the end of the table, blank rows of a fixed height fill the rest of the frame, so
      // text from an earlier scroll position does not remain.
      if (bottom <= frame) {
        row.code.clear();
        row.description.clear();
        row.current = false;
        row.top = bottom;
        row.height = kBlankProductRowHeight;
        bottom = row.top + row.height;
        total += row.height;
      }
      row.visible = true;
    }
  }
}

// Scrolling leaves CurProdIndex alone; the highlight follows the entry's Selected flag.
void ProdCodeConv::vscrlDisplayTaxCodes_Change(int value) {
  c_.vscrlDisplayTaxCodes.value = value;
  ShowProductCodes(value);
}

void ProdCodeConv::PaintProductRow(int row, bool current) {
  if (row >= 0 && row < kProductRows) c_.product_rows[row].current = current;
}

void ProdCodeConv::tbxDProdCode_Click(int index) {
  auto& table = state_.ProdDescTable;
  // With the scroll bar at 30, row 4 is entry 34. A blank row below the end of the table gives an
  // n outside it, and the click is ignored.
  const int n = c_.vscrlDisplayTaxCodes.value + index;
  if (DeleteDialogOpen || n < 0 || n >= static_cast<int>(table.size())) return;
  if (CodesChanged) {
    const int answer = Show(kSaveBeforeLoading, 35);
    if (answer == platform::IDYES) {
      // A failed save keeps its ranges on show rather than reading those of another code.
      if (!btnSave_Click()) return;
    } else if (answer == platform::IDNO) {
      c_.btnDelete = true;
      c_.mnuDelete = true;
      CodesChanged = false;
    } else {
      return;
    }
  }
  if (CurProdIndex != n && CurProdIndex >= 0 && CurProdIndex < static_cast<int>(table.size())) {
    table[CurProdIndex].Selected = 0;
    // Falls outside the rows when the old code has been scrolled out of view; then only its
    // Selected flag changes, and ShowProductCodes picks that up at the next scroll.
    const int shown = CurProdIndex - c_.vscrlDisplayTaxCodes.value;
    if (shown >= 0 && shown < kProductRows) PaintProductRow(shown, false);
  }
  CurProdIndex = n;
  table[n].Selected = 1;
  PaintProductRow(index, true);
  c_.lblDCurProd = c_.product_rows[index].code;

  platform::BusyMark busy(owner_);
  ClearRanges();
  const shell::Status result = ReadUserCodes();
  busy.release();
  if (result == shell::kFailure) ShowError();
}

void ProdCodeConv::tbxDProdCode_KeyPress(int index, int key_ascii) {
  if (key_ascii == kEnterKey || key_ascii == kSpaceKey) tbxDProdCode_Click(index);
}

}  // namespace reports
