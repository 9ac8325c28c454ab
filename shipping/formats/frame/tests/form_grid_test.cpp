// The page grid: where fields land, how they are cut, aligned and filled, and how a page is
// emitted with its print commands.
#include "formats/frame/form_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "token_items.h"

namespace fmtframe {
namespace {

class Grid : public ::testing::Test {
 protected:
  void SetUp() override { grid_create(grid_, 3, 10); }
  void TearDown() override { grid_free(grid_); }
  std::string row(int r) const { return std::string(grid_.text + (r - 1) * (grid_.columns + 1)); }
  void put_text(int r, int c, int width, const char* text, int16_t align = kGridLeft, int16_t zero = 0) {
    grid_put(grid_, r, c, width, kGridText, 0, align, zero, text);
  }
  FormGrid grid_;
};

TEST_F(Grid, ANewGridEmitsEmptyRowsAndNoCommand) {
  TestTokens list;
  FormGrid small;
  grid_create(small, 3, 5);
  grid_emit(small, list);
  grid_free(small);
  EXPECT_EQ(list.items(), (TokenItems{{153, ""}, {153, ""}, {153, ""}}));
}

TEST_F(Grid, FieldsLandCutAndDropped) {
  struct Case {
    int row, column, width;
    const char* row2;  // row 2 afterwards
  };
  const Case cases[] = {
      {2, 4, 5, "   ABCDE  "},   // the seven letters cut to the width
      {2, 8, 5, "       ABC"},   // cut at the end of the row
      {2, 10, 5, "         A"},  // the last column
      {2, 11, 5, "          "},  // past the row: dropped
      {4, 1, 5, "          "},   // past the last row: dropped
      {0, 1, 5, "          "},   // above the first row
      {2, 0, 5, "          "},   // before the first column
      {2, 1, 0, "          "},   // no width
  };
  for (const Case& c : cases) {
    grid_free(grid_);
    grid_create(grid_, 3, 10);
    put_text(c.row, c.column, c.width, "ABCDEFG");
    EXPECT_EQ(row(2), c.row2) << c.row << "," << c.column << "," << c.width;
    EXPECT_EQ(row(1), "          ");
    EXPECT_EQ(row(3), "          ");
  }
}

TEST_F(Grid, AlignmentsNumbersAndZeroFill) {
  struct Case {
    int16_t kind;
    int32_t number;  // for the number kinds
    const char* text;
    int width;
    int16_t decimals, align, zero;
    const char* field;
  };
  const Case cases[] = {
      {kGridShort, 42, nullptr, 5, 0, kGridRight, 1, "00042"},
      {kGridLong, 1234, nullptr, 8, 2, kGridRight, 0, "   12.34"},
      {kGridLong, -1234, nullptr, 8, 2, kGridRight, 0, "  -12.34"},  // the sign once
      {kGridShort, -5, nullptr, 6, 2, kGridLeft, 0, "-0.05 "},
      {kGridLong, 7, nullptr, 4, 0, kGridLeft, 1, "7   "},           // no blank before the digit
      {kGridText, 0, "", 4, 0, kGridLeft, 1, "0000"},                // all blank: all zeros
      {kGridText, 0, "ab", 6, 0, kGridCenter, 0, "  ab  "},
      {kGridText, 0, "  ab ", 5, 0, kGridCenter, 0, " ab  "},       // trimmed before centring
      {kGridText, 0, "abcdefgh", 5, 0, kGridCenter, 0, "abcde"},
      {kGridText, 0, "abcdefgh", 5, 0, kGridRight, 0, "abcde"},      // a longer text keeps its start
      {kGridText, 0, "ab", 5, 0, kGridRight, 1, "000ab"},
  };
  for (const Case& c : cases) {
    grid_free(grid_);
    grid_create(grid_, 3, 10);
    const int16_t short_value = static_cast<int16_t>(c.number);
    const void* value = c.kind == kGridText ? static_cast<const void*>(c.text)
                        : c.kind == kGridShort ? static_cast<const void*>(&short_value)
                                               : static_cast<const void*>(&c.number);
    grid_put(grid_, 1, 1, c.width, c.kind, c.decimals, c.align, c.zero, value);
    EXPECT_EQ(row(1).substr(0, static_cast<size_t>(c.width)), c.field) << c.number << " " << (c.text ? c.text : "");
  }
}

TEST_F(Grid, AnUnknownKindOrAlignmentDropsTheField) {
  put_text(1, 1, 5, "ABC", 4);
  grid_put(grid_, 1, 1, 5, 4, 0, kGridLeft, 0, "ABC");
  EXPECT_EQ(row(1), "          ");
}

TEST_F(Grid, FieldsOverwriteOnlyTheirOwnColumns) {
  put_text(1, 1, 10, "0123456789");
  put_text(1, 3, 3, "ab");
  EXPECT_EQ(row(1), "01ab 56789");
}

TEST_F(Grid, MarksComeBeforeTheirRowInTheOrderMadeAndTheEleventhIsDropped) {
  grid_mark(grid_, 1, 7);
  grid_mark(grid_, 3, 4);
  grid_mark(grid_, 1, 2);
  for (int i = 0; i < 7; ++i) grid_mark(grid_, 2, 5);
  EXPECT_EQ(grid_.mark_count, 10);
  grid_mark(grid_, 2, 9);
  EXPECT_EQ(grid_.mark_count, 10);
  put_text(1, 2, 3, "abc");
  put_text(3, 1, 2, "z");
  TestTokens list;
  grid_emit(grid_, list);
  TokenItems expected{{154, "7"}, {154, "2"}, {153, " abc"}};
  for (int i = 0; i < 7; ++i) expected.emplace_back(154, "5");
  expected.emplace_back(153, "");
  expected.emplace_back(154, "4");
  expected.emplace_back(153, "z");
  EXPECT_EQ(list.items(), expected);
  // The grid keeps its rows trimmed.
  EXPECT_EQ(row(1), " abc");
}

}  // namespace
}  // namespace fmtframe
