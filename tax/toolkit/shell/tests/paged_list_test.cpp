// The paged list: which entry each row shows, its text and colours, and the scroll maxima.
#include "shell/paged_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

// The index goes into the text, so a row's text alone proves which entry it shows. Members not
// given here keep their defaults; tests change marked or shown on their own vector before filling.
std::vector<PagedEntry> Numbered(int count) {
  std::vector<PagedEntry> entries;
  for (int i = 0; i < count; ++i) entries.push_back({"entry " + std::to_string(i)});
  return entries;
}

// Fill gets a count and a callback rather than the vector, so the callback is valid just for
// indexes 0 to size - 1. It captures the vector by reference, which lets a temporary serve as
// entries within a single FillFrom statement.
void FillFrom(PagedList& list, const std::vector<PagedEntry>& entries, int first, int shift = 0) {
  list.Fill(static_cast<int>(entries.size()), [&](int i) { return entries[static_cast<size_t>(i)]; }, first, shift);
}

TEST(PagedListTest, VerticalMaximumLeavesAFullLastPage) {
  // The maximum is entries minus rows, but not below 0: 25 entries in 9 rows give 16, and 12 in 13
  // give 0.
  struct Case {
    int entries, rows, maximum;
  } cases[] = {{0, 9, 0}, {9, 9, 0}, {10, 9, 1}, {25, 9, 16}, {12, 13, 0}, {13, 13, 0}, {62, 13, 49}, {70, 12, 58}};
  for (const Case& c : cases)
    EXPECT_EQ(PagedList::VerticalMaximum(c.entries, c.rows), c.maximum) << c.entries << " in " << c.rows;
}

TEST(PagedListTest, TheLastPageOfTwentyFiveShowsSixteenToTwentyFour) {
  PagedList list(9);
  const auto entries = Numbered(25);
  FillFrom(list, entries, list.VerticalMaximum(25));
  for (int r = 0; r < 9; ++r) {
    EXPECT_EQ(list.EntryAt(r), 16 + r);
    EXPECT_EQ(list.row(r).text, "entry " + std::to_string(16 + r));
  }
}

TEST(PagedListTest, RowsPastTheEndAreEmptyAndWhite) {
  PagedList list(9);
  auto entries = Numbered(3);
  entries[1].marked = true;
  FillFrom(list, entries, 0);
  EXPECT_EQ(list.row(0).colours, kUnmarkedRow);
  // The marked colours are written out as numbers here, so a changed kMarkedRow would fail this
  // line.
  EXPECT_EQ(list.row(1).colours, (RowColours{0x800000, 0xFFFFFF}));
  for (int r = 3; r < 9; ++r) {
    EXPECT_TRUE(list.row(r).empty());
    EXPECT_EQ(list.row(r).text, "");
    EXPECT_EQ(list.row(r).colours, kUnmarkedRow);
  }
  // Rows outside the list on either side answer -1, which can't be confused with entry 0.
  EXPECT_EQ(list.EntryAt(9), -1);
  EXPECT_EQ(list.EntryAt(-1), -1);
}

TEST(PagedListTest, EntriesNotShownTakeNoRowSoARowMayShowALaterEntry) {
  PagedList list(4);
  auto entries = Numbered(6);
  entries[0].shown = false;
  entries[2].shown = false;
  FillFrom(list, entries, 0);
  // With entries 0 and 2 hidden, the four rows hold 1, 3, 4 and 5. First entry plus row number is
  // therefore not the entry index; EntryAt must be asked.
  EXPECT_EQ(list.EntryAt(0), 1);
  EXPECT_EQ(list.EntryAt(1), 3);
  EXPECT_EQ(list.EntryAt(2), 4);
  EXPECT_EQ(list.EntryAt(3), 5);
}

TEST(PagedListTest, TheMaximumOverShownEntriesKeepsTheLastOnesInReach) {
  // Counting back from the last shown entry gives the maximum. With 20 to 24 hidden the last is
  // 19, and nine shown entries back start at 11; with 11 of 12 hidden, 10 leads back to 2.
  struct Case {
    int entries;
    std::vector<int> hidden;
    int rows, maximum;
  } cases[] = {{25, {}, 9, 16},        {25, {0, 1, 2, 3, 4}, 9, 16}, {25, {20, 21, 22, 23, 24}, 9, 11},
               {12, {0, 1, 2}, 9, 3},  {12, {11}, 9, 2},             {3, {}, 9, 0},
               {0, {}, 9, 0}};
  for (const Case& c : cases) {
    auto entries = Numbered(c.entries);
    for (int i : c.hidden) entries[static_cast<size_t>(i)].shown = false;
    PagedList list(c.rows);
    const int maximum = list.VerticalMaximum(c.entries, [&](int i) { return entries[static_cast<size_t>(i)]; });
    EXPECT_EQ(maximum, c.maximum) << c.entries << " with " << c.hidden.size() << " hidden";
    // From the maximum the last page is full and ends with the last shown entry.
    FillFrom(list, entries, maximum);
    int last = c.entries - 1;
    while (last >= 0 && !entries[static_cast<size_t>(last)].shown) --last;
    // With fewer shown entries than rows the last row stays empty, so the check applies to full
    // pages alone.
    if (c.entries - static_cast<int>(c.hidden.size()) >= c.rows) { EXPECT_EQ(list.EntryAt(c.rows - 1), last); }
  }
}

TEST(PagedListTest, DetailsGoWithTheirRowUnshifted) {
  PagedList list(2);
  std::vector<PagedEntry> entries = {{"Alabama", false, true, "Nexus"}, {"Colorado", true, false, "hidden"},
                                     {"California", true, true, "Local"}};
  // The shift of 2 cuts "Alabama" to "abama" but leaves "Nexus" whole. Colorado is not shown, so
  // California brings its own detail and mark to row 1.
  FillFrom(list, entries, 0, 2);
  EXPECT_EQ(list.row(0).text, "abama");
  EXPECT_EQ(list.row(0).detail, "Nexus");
  EXPECT_EQ(list.row(1).detail, "Local");
  EXPECT_EQ(list.row(1).colours, kMarkedRow);
  list.Clear();
  EXPECT_EQ(list.row(0).detail, "");
}

TEST(PagedListTest, TextIsShiftedByCharactersAndCutToTheWidth) {
  // The shift drops leading characters first, then the width cuts: shift 3 and width 4 leave "New
  // ". Width 0 means no cut, a negative shift counts as 0, and a shift of 11 or more empties the
  // text.
  struct Case {
    int shift, width;
    const char* text;
  } cases[] = {{0, 0, "NY New York"}, {3, 0, "New York"}, {0, 5, "NY Ne"}, {3, 4, "New "}, {11, 0, ""}, {40, 3, ""}, {-2, 0, "NY New York"}};
  for (const Case& c : cases) {
    PagedList list(1, c.width);
    FillFrom(list, {{"NY New York"}}, 0, c.shift);
    EXPECT_EQ(list.row(0).text, c.text) << c.shift << "/" << c.width;
  }
}

TEST(PagedListTest, ARowIsRecolouredAloneAndAnEmptyRowStaysWhite) {
  PagedList list(3);
  FillFrom(list, Numbered(2), 0);
  list.SetRowMarked(1, true);
  EXPECT_EQ(list.row(1).colours, kMarkedRow);
  EXPECT_EQ(list.row(0).colours, kUnmarkedRow);
  // Row 2 has no entry, so marking it must change nothing.
  list.SetRowMarked(2, true);
  EXPECT_EQ(list.row(2).colours, kUnmarkedRow);
  list.Clear();
  for (const PagedRow& row : list.rows()) EXPECT_TRUE(row.empty());
}

}  // namespace
}  // namespace shell
