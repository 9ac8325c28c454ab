// The update listing's record line and the fixed-width fields it is built of, each against
// printf's output for the same format.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "fixed_width.h"
#include "product_update_records.h"

namespace {

// Takes the length from snprintf's return value, not from a terminator, so a NUL printed by %c
// stays in the result. The output must be shorter than 512 characters, because that return value
// counts the full output even when the buffer cuts it.
std::string printed(const char* format, auto... args) {
  char text[512];
  const int length = std::snprintf(text, sizeof text, format, args...);
  return std::string(text, static_cast<std::size_t>(length));
}

TEST(FixedWidth, FieldsPlacedAsPrintfPlacesThem) {
  struct Case {
    std::string_view text;
    int width;
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"12345"sv, 7}, {"12345"sv, 5}, {"12345"sv, 3}, {""sv, 3}, {"  "sv, 5}, {"AB\0CD"sv, 7}, {"\0XYZ"sv, 4},
  };
  for (const Case& c : cases) {
    const std::string text(c.text);
    std::string out = "x";
    qltinstl::append_right(out, c.text, static_cast<std::size_t>(c.width));
    // The precision is the text's full size, so a narrow width pads but does not cut: "12345" in
    // width 3 stays five characters. %s still ends at a NUL, so "AB\0CD" in width 7 must come out
    // as five blanks and "AB".
    EXPECT_EQ(out, "x" + printed("%*.*s", c.width, static_cast<int>(c.text.size()), text.c_str()))
        << c.width << " " << text;
  }
  for (char c : {'A', ' ', '\0', '*'}) {
    for (int width : {1, 2, 3}) {
      std::string out;
      qltinstl::append_right(out, c, static_cast<std::size_t>(width));
      // Unlike %s, %c writes a NUL as a character: in width 3 it gives two blanks and the NUL.
      EXPECT_EQ(out, printed("%*c", width, c)) << width << " " << static_cast<int>(c);
    }
  }
}

// The line as printf would print it from the record's fields cut out one by one.
std::string line_by_printf(const std::string& f, char type, bool message_follows) {
  const auto cut = [&](std::size_t column, std::size_t width) { return f.substr(column, width); };
  // The precision cuts each field and the larger width puts blanks before it. A county record
  // shows three characters from column 9 where the others show 14, still in 17 places. The mark's
  // %3.2s prints three blanks for "", so the columns stay aligned with or without "**".
  return printed(" %c%7.5s%3.2s%2c%17.14s%6.5s%7.6s%8.7s%10.9s%6.5s%6.5s%7.6s%5.2s%17.12s%3c%3c%3c%3c%3c%3c%3c%3.2s\n",
                 f[0], cut(1, 5).c_str(), cut(6, 2).c_str(), f[8], cut(9, type == '2' ? 3 : 14).c_str(),
                 cut(23, 5).c_str(), cut(28, 6).c_str(), cut(34, 7).c_str(), cut(41, 9).c_str(), cut(50, 5).c_str(),
                 cut(55, 5).c_str(), cut(60, 6).c_str(), cut(66, 2).c_str(), cut(68, 12).c_str(), f[80], f[81], f[82],
                 f[83], f[84], f[85], f[86], message_follows ? "**" : "");
}

TEST(ProductRecordLine, MatchesPrintfForEachKindOfRecord) {
  std::string state(101, ' ');
  state.replace(0, 87, "C12345051              07000240101000000000000000000000000000000  GROCERIES   NNNTTTT");
  std::string county = state;
  county.replace(8, 4, "2031");
  std::string local = state;
  local.replace(8, 15, "3LOCATION-ONE-");
  std::string marks(87, ' ');
  marks.replace(23, 5, "*****");
  marks.replace(80, 7, "*******");
  std::string with_nul = state;
  with_nul[3] = '\0';
  with_nul[0] = '\0';
  with_nul[82] = '\0';
  struct Case {
    const std::string* fields;
    char type;
    bool message_follows;
  };
  const Case cases[] = {
      {&state, '1', false}, {&state, '1', true}, {&county, '2', false}, {&local, '3', true},
      {&marks, '2', false}, {&marks, '3', false}, {&with_nul, '1', true},
  };
  for (const Case& c : cases) {
    std::string line = "before\n";
    qltinstl::append_product_record_line(line, *c.fields, c.type, c.message_follows);
    // The text already in the line must survive, since the record line is appended to it.
    EXPECT_EQ(line, "before\n" + line_by_printf(*c.fields, c.type, c.message_follows)) << *c.fields;
  }
}

}  // namespace
