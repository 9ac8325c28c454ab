// The block letters: the glyph table's shape and characters, and the rows a text renders to.
#include "block_letters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "foundation/base/memory.h"

namespace expstick {
namespace {

std::vector<std::string> rendered(const char* text) {
  char* block = nullptr;
  const int rows = render_block_letters(text, &block);
  std::vector<std::string> out;
  const char* at = block;
  for (int row = 0; row < rows; ++row, at += std::strlen(at) + 1) out.emplace_back(at);
  foundation::mem_free(block);
  return out;
}

TEST(BlockLetters, TheTableHoldsTheLettersThenTheDigitsInTheSixCharacters) {
  const std::string allowed = " \xDB\xDC\xDD\xDE\xDF";
  ASSERT_EQ(kGlyphCount, 36u);
  std::set<std::vector<std::string>> shapes;
  for (size_t n = 0; n < kGlyphCount; ++n) {
    const std::string key = kGlyphs[n].key;
    const std::string expected = n < 26 ? std::string{static_cast<char>('A' + n), static_cast<char>('a' + n)}
                                        : std::string{static_cast<char>('0' + n - 26)};
    EXPECT_EQ(key, expected);
    std::vector<std::string> shape;
    for (const char* row : kGlyphs[n].rows) {
      const std::string text = row;
      EXPECT_GE(text.size(), 1u) << key;
      EXPECT_LE(text.size(), 4u) << key;
      EXPECT_EQ(text.find_first_not_of(allowed), std::string::npos) << key;
      shape.push_back(text);
    }
    shapes.insert(shape);
  }
  EXPECT_EQ(shapes.size(), kGlyphCount) << "two characters share a shape";
}

TEST(BlockLetters, RowsOfEachCharacterFollowedByABlank) {
  // "A" as the carrier's label draws it.
  EXPECT_EQ(rendered("A"), (std::vector<std::string>{" \xDB\xDB  ", "\xDE\xDD\xDE\xDD ", "\xDB\xDC\xDC\xDB ",
                                                     "\xDB\xDF\xDF\xDB ", "\xDB  \xDB "}));
  // Lower case as upper case.
  EXPECT_EQ(rendered("lhr"), rendered("LHR"));
  // Characters outside letters and digits: two blanks and the separating blank.
  for (const char* other : {"-", " ", "#", "\xDB"}) EXPECT_EQ(rendered(other), std::vector<std::string>(5, "   "));
  const std::vector<std::string> mixed = rendered("A-1");
  const std::vector<std::string> a = rendered("A"), one = rendered("1");
  for (size_t row = 0; row < 5; ++row) EXPECT_EQ(mixed[row], a[row] + "   " + one[row]);
  EXPECT_EQ(rendered(""), std::vector<std::string>(5, ""));
  // Room enough for the widest text the label holds, as the block promises.
  const std::vector<std::string> wide = rendered("WWWWWWW");
  for (const std::string& row : wide) EXPECT_LE(row.size(), 7 * kBlockRoomPerCharacter / kBlockRows);
}

}  // namespace
}  // namespace expstick
