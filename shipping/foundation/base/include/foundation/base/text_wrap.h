// Word wrapping for fixed-width fields: a text taken in pieces of at most n characters, each
// broken at the last blank that lets it fit, or cut at the width when a word alone is wider.
//
// The text itself is never changed: each piece is copied out, so there is nothing to restore.
#pragma once

#include <cstddef>

namespace foundation {

// Copies the next piece at *cursor into out (n + 1 bytes), without the blanks around it, and
// moves *cursor past the piece and the blanks after it. 1 for a piece; 0, with out empty, when
// only blanks remain or the cursor is null.
int txt_wrap_next(const char** cursor, size_t n, char* out);

}  // namespace foundation
