#include "shell/paged_list.h"

#include <algorithm>
#include <utility>

namespace shell {

PagedList::PagedList(int rows, int width) : rows_(static_cast<size_t>(std::max(rows, 0))), width_(width) {}

void PagedList::Fill(int entry_count, const EntrySource& source, int first, int shift) {
  Clear();
  int entry = std::max(first, 0);
  for (PagedRow& row : rows_) {
    for (; entry < entry_count; ++entry) {
      PagedEntry shown = source(entry);
      if (!shown.shown) continue;
      row.entry = entry;
      row.text = ShiftText(shown.text, shift, width_);
      row.detail = std::move(shown.detail);
      row.colours = shown.marked ? kMarkedRow : kUnmarkedRow;
      ++entry;
      break;
    }
  }
}

void PagedList::Clear() {
  for (PagedRow& row : rows_) row = PagedRow{};
}

int PagedList::EntryAt(int index) const {
  if (index < 0 || index >= row_count()) return -1;
  return rows_[static_cast<size_t>(index)].entry;
}

void PagedList::SetRowMarked(int index, bool marked) {
  if (EntryAt(index) < 0) return;
  rows_[static_cast<size_t>(index)].colours = marked ? kMarkedRow : kUnmarkedRow;
}

int PagedList::VerticalMaximum(int entry_count, int rows) { return std::max(entry_count - rows, 0); }

int PagedList::VerticalMaximum(int entry_count, const EntrySource& source) const {
  int shown = 0;
  for (int entry = entry_count - 1; entry >= 0; --entry) {
    if (!source(entry).shown) continue;
    if (++shown == row_count()) return entry;
  }
  return 0;
}

std::string PagedList::ShiftText(std::string_view text, int shift, int width) {
  if (shift < 0) shift = 0;
  if (static_cast<size_t>(shift) >= text.size()) return {};
  std::string_view rest = text.substr(static_cast<size_t>(shift));
  if (width > 0 && rest.size() > static_cast<size_t>(width)) rest = rest.substr(0, static_cast<size_t>(width));
  return std::string(rest);
}

}  // namespace shell
