// Word wrapping into fixed-width fields.
#include "foundation/base/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation {
namespace {

// Cuts texts into pieces of at most n characters by calling txt_wrap_next until it returns 0. The
// cursor carries the position from call to call, and the text itself is not changed. After the
// last piece the buffer must be empty, even when there was no piece at all.
std::vector<std::string> pieces(const char* text, size_t n) {
  std::vector<std::string> out;
  char piece[64];
  const char* cursor = text;
  while (txt_wrap_next(&cursor, n, piece)) out.emplace_back(piece);
  EXPECT_STREQ(piece, "");
  return out;
}

TEST(TextWrap, PiecesBreakAtTheLastBlankThatFits) {
  struct Case {
    const char* text;
    size_t n;
    std::vector<std::string> expected;
  };
  // "machine parts" does not fit into 10, so the cut falls at the blank after machine. A word
  // longer than the width is cut hard: supercalifragilistic at 8 gives two pieces of 8 and the
  // remaining 4. Blanks around a cut belong to no piece.
  const Case cases[] = {
      {"machine parts for assembly", 10, {"machine", "parts for", "assembly"}},
      {"exactly ten chars", 11, {"exactly ten", "chars"}},  // the blank right after the width
      {"   leading and  inner   blanks  ", 9, {"leading", "and", "inner", "blanks"}},
      {"supercalifragilistic word", 8, {"supercal", "ifragili", "stic", "word"}},
      {"short", 30, {"short"}},
      {"", 5, {}},
      {"     ", 5, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(pieces(c.text, c.n), c.expected) << c.text;
}

TEST(TextWrap, TheTextStaysAsItWas) {
  const std::string original = "See Commercial Invoice for details";
  std::string text = original;
  pieces(text.c_str(), 7);
  EXPECT_EQ(text, original);
}

TEST(TextWrap, NullCursorHasNoPiece) {
  char piece[8] = "old";
  // Both a null cursor and a cursor to a null text end the loop at once, and the first clears the
  // old piece.
  EXPECT_EQ(txt_wrap_next(nullptr, 5, piece), 0);
  EXPECT_STREQ(piece, "");
  const char* none = nullptr;
  EXPECT_EQ(txt_wrap_next(&none, 5, piece), 0);
}

}  // namespace
}  // namespace foundation
