// A list shown a page at a time: a fixed number of rows over an array of entries, as the nexus
// form's grid and local lists, the job forms' state lists and the report form's lists draw them.
// The entries (and their marks) stay in the caller's array; the list only says which entry each
// row shows, with which text and colours, and where its scroll bars stop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Colours in the blue-green-red order the forms store them in.
inline constexpr uint32_t kRowWhite = 0xFFFFFF;
inline constexpr uint32_t kRowBlack = 0x000000;
inline constexpr uint32_t kRowNavy = 0x800000;
inline constexpr uint32_t kRowYellow = 0x00FFFF;

struct RowColours {
  uint32_t background = kRowWhite;
  uint32_t text = kRowBlack;
  bool operator==(const RowColours&) const = default;
};

inline constexpr RowColours kUnmarkedRow{kRowWhite, kRowBlack};
inline constexpr RowColours kMarkedRow{kRowNavy, kRowWhite};

// What the caller's array says of entry i.
struct PagedEntry {
  std::string text;
  bool marked = false;
  bool shown = true;  // an entry not shown takes no row (a removed entry of a chosen list)
  std::string detail = {};  // a second column, shown as given and never shifted (the nexus grid's codes)
};

struct PagedRow {
  int entry = -1;  // -1: an empty row
  std::string text;
  std::string detail;
  RowColours colours = kUnmarkedRow;
  bool empty() const { return entry < 0; }
};

class PagedList {
 public:
  using EntrySource = std::function<PagedEntry(int index)>;

  // rows: the rows one page shows. width: the most characters a row shows, 0 for no cut.
  explicit PagedList(int rows, int width = 0);

  int row_count() const { return static_cast<int>(rows_.size()); }
  int width() const { return width_; }
  void set_width(int width) { width_ = width; }

  // Fills the rows from entry `first` on: each shown entry takes the next row, its text shifted
  // `shift` characters to the left and cut to the width; rows past the last entry are empty.
  void Fill(int entry_count, const EntrySource& source, int first, int shift = 0);
  // Every row empty.
  void Clear();

  const std::vector<PagedRow>& rows() const { return rows_; }
  const PagedRow& row(int index) const { return rows_.at(static_cast<size_t>(index)); }
  // The entry row `index` shows, -1 for an empty row or an index outside the page.
  int EntryAt(int index) const;
  // Recolours one row after a click, without filling the page again.
  void SetRowMarked(int index, bool marked);

  // The vertical bar's maximum for an array of entry_count entries: the first entry that shows a
  // full last page, never below 0.
  static int VerticalMaximum(int entry_count, int rows);
  int VerticalMaximum(int entry_count) const { return VerticalMaximum(entry_count, row_count()); }
  // The same over the shown entries only: the first entry from which the shown ones fill the last
  // page, so that entries not shown never keep the last ones out of reach.
  int VerticalMaximum(int entry_count, const EntrySource& source) const;
  // The characters of text from `shift` on, at most `width` of them (0: all).
  static std::string ShiftText(std::string_view text, int shift, int width = 0);

 private:
  std::vector<PagedRow> rows_;
  int width_;
};

}  // namespace shell
