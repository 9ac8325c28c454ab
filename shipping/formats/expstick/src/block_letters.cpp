// The glyphs and their rendering.
#include "block_letters.h"

#include <cstring>

#include "foundation/base/memory.h"

namespace expstick {

// The six characters, named for the table's sake.
#define F "\xDB"  // full block
// Each code is a literal of its own, joined to its neighbours by the compiler. Written in one
// literal, a hex escape would swallow any hex digits that follow it.
#define L "\xDC"  // lower half block
#define H "\xDD"  // left half block
#define R "\xDE"  // right half block
#define U "\xDF"  // upper half block

// Each entry has the characters it serves, then its rows from top to bottom. The rows of one glyph
// must be equally wide, or the letters after it would shift from row to row. Half blocks place
// strokes between cells: R H makes a stem one cell wide across the middle of two, and L above U
// makes the bar of the A.
const Glyph kGlyphs[kGlyphCount] = {
    {"Aa", {" " F F " ", R H R H, F L L F, F U U F, F "  " F}},
    {"Bb", {F F F " ", F "  " F, F F F " ", F "  " F, F F F " "}},
    {"Cc", {" " F F F, F "   ", F "   ", F "   ", " " F F F}},
    {"Dd", {F F F " ", F "  " F, F "  " F, F "  " F, F F F " "}},
    {"Ee", {F F F F, F "   ", F F F " ", F "   ", F F F F}},
    {"Ff", {F F F F, F "   ", F F F " ", F "   ", F "   "}},
    {"Gg", {" " F F F, F "   ", F " " F F, F "  " F, " " F F F}},
    {"Hh", {F "  " F, F "  " F, F F F F, F "  " F, F "  " F}},
    {"Ii", {F F F, " " F " ", " " F " ", " " F " ", F F F}},
    {"Jj", {"   " F, "   " F, "   " F, F "  " F, " " F F " "}},
    {"Kk", {F "  " F, F " " F " ", F F "  ", F " " F " ", F "  " F}},
    {"Ll", {F "   ", F "   ", F "   ", F "   ", F F F F}},
    {"Mm", {F "  " F, F F F F, F R H F, F "  " F, F "  " F}},
    {"Nn", {F "  " F, F F " " F, F " " F F, F "  " F, F "  " F}},
    {"Oo", {" " F F " ", F "  " F, F "  " F, F "  " F, " " F F " "}},
    {"Pp", {F F F " ", F "  " F, F F F " ", F "   ", F "   "}},
    {"Qq", {" " F F " ", F "  " F, F "  " F, F " " F F, " " F F F}},
    {"Rr", {F F F " ", F "  " F, F F F " ", F " " F " ", F "  " F}},
    {"Ss", {" " F F F, F "   ", " " F F " ", "   " F, F F F " "}},
    {"Tt", {F F F F, " " R H " ", " " R H " ", " " R H " ", " " R H " "}},
    {"Uu", {F "  " F, F "  " F, F "  " F, F "  " F, " " F F " "}},
    {"Vv", {F "  " F, F "  " F, F "  " F, R H R H, " " R H " "}},
    {"Ww", {F "  " F, F "  " F, F R H F, F F F F, F "  " F}},
    {"Xx", {F "  " F, R H R H, " " F F " ", R H R H, F "  " F}},
    {"Yy", {F "  " F, R H R H, " " R H " ", " " R H " ", " " R H " "}},
    {"Zz", {F F F F, "   " F, " " F F " ", F "   ", F F F F}},
    {"0", {" " F F " ", F " " F F, F R H F, F F " " F, " " F F " "}},
    {"1", {" " F " ", F F " ", " " F " ", " " F " ", F F F}},
    {"2", {F F F " ", "   " F, " " F F " ", F "   ", F F F F}},
    {"3", {F F F " ", "   " F, " " F F " ", "   " F, F F F " "}},
    {"4", {F "  " F, F "  " F, F F F F, "   " F, "   " F}},
    {"5", {F F F F, F "   ", F F F " ", "   " F, F F F " "}},
    {"6", {" " F F " ", F "   ", F F F " ", F "  " F, " " F F " "}},
    {"7", {F F F F, "   " F, "  " F " ", " " F "  ", " " F "  "}},
    {"8", {" " F F " ", F "  " F, " " F F " ", F "  " F, " " F F " "}},
    {"9", {" " F F " ", F "  " F, " " F F F, "   " F, " " F F " "}},
};

#undef F
#undef L
#undef H
#undef R
#undef U

// Used for a blank and for any character without a glyph: a gap two cells wide.
const Glyph kDefaultGlyph = {"", {"  ", "  ", "  ", "  ", "  "}};

const Glyph& glyph_of(char character) {
  // strchr also finds a string's terminator, so without this test '\0' would match the first
  // glyph, the A.
  if (character != '\0')
    for (const Glyph& glyph : kGlyphs)
      if (std::strchr(glyph.key, character) != nullptr) return glyph;
  return kDefaultGlyph;
}

// Hands the caller one allocated block with the rows as zero-terminated strings, one right after
// another, and returns their number. Empty text gives empty rows.
int render_block_letters(const char* text, char** out) {
  const size_t length = std::strlen(text);
  char* block = static_cast<char*>(foundation::mem_alloc(length * kBlockRoomPerCharacter + kBlockRows));
  char* at = block;
  // Row by row across the whole text, since a printer needs the top of all letters first. "AB"
  // takes 4 + 1 + 4 + 1 characters and a terminator, 11 bytes a row.
  for (int row = 0; row < kBlockRows; ++row) {
    for (const char* c = text; *c != '\0'; ++c) {
      const char* part = glyph_of(*c).rows[row];
      const size_t size = std::strlen(part);
      std::memcpy(at, part, size);
      at += size;
      *at++ = ' ';
    }
    *at++ = '\0';
  }
  *out = block;
  return kBlockRows;
}

}  // namespace expstick
