// Block letters built from the printer's PC character set (code page 437): five rows per text,
// each character drawn with blanks, the full block (219) and the lower (220), left (221), right
// (222) and upper (223) half blocks, followed by one blank.
#pragma once

#include <cstddef>

namespace expstick {

inline constexpr int kBlockRows = 5;
inline constexpr size_t kBlockRoomPerCharacter = 35;

// The glyph table: the letters A to Z, each keyed by its upper- and lower-case form ("Aa"), then
// the digits; each row of 1 to 4 characters.
struct Glyph {
  const char* key;
  const char* rows[kBlockRows];
};
inline constexpr size_t kGlyphCount = 36;
extern const Glyph kGlyphs[kGlyphCount];
// What a character no entry lists is drawn with: two blanks in every row.
extern const Glyph kDefaultGlyph;

// The glyph of the first entry whose key holds the character.
const Glyph& glyph_of(char character);

// Builds the rows for the text into one block allocated through the family's allocator (released
// with mem_free): the five rows one after another, each ended by a NUL. *out receives the block;
// the result is the number of rows.
int render_block_letters(const char* text, char** out);

}  // namespace expstick
