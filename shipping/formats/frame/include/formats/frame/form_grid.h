// The page of a pre-printed form: rows of a fixed number of characters, into which fields are put
// by row, column and width, with print commands tied to rows. Emitted, each row becomes a 153 DATA
// item (trailing blanks removed), after a 154 PRINTCMD item per command marked for it.
//
// Rows and columns count from 1. A field below row 1, past the last row or starting past the end
// of its row is dropped; one that runs past the end is cut there.
#pragma once

#include <cstdint>

struct TokenList;

namespace fmtframe {

inline constexpr int kGridMaxMarks = 10;

enum GridKind : int16_t {
  kGridText = 1,     // value: a NUL-terminated text
  kGridShort = 2,    // value: a signed 16-bit number
  kGridLong = 3,     // value: a signed 32-bit number
};

enum GridAlign : int16_t {
  kGridLeft = 1,
  kGridCenter = 2,
  kGridRight = 3,
};

struct GridMark {
  uint16_t row;
  int16_t code;
};

struct FormGrid {
  char* text = nullptr;  // rows x (columns + 1): each row its blanks and a NUL
  uint16_t rows = 0;
  uint16_t columns = 0;
  uint16_t mark_count = 0;
  GridMark marks[kGridMaxMarks] = {};
};

// Allocates the page (through the family's allocator: failure ends the process), all blanks.
void grid_create(FormGrid& grid, uint16_t rows, uint16_t columns);
// Numbers print with the implied decimals, the sign once before the whole part ("-12.34"); zero
// fill turns the blanks before the field's first other character into zeros. A kind or an
// alignment outside the lists drops the field.
void grid_put(FormGrid& grid, int row, int column, int width, int16_t kind, int16_t decimals, int16_t alignment,
              int16_t zero_fill, const void* value);
// Print command code before row; the marks after the tenth are dropped.
void grid_mark(FormGrid& grid, int row, int16_t code);
// Appends the page to the list, trimming the grid's rows in place.
void grid_emit(FormGrid& grid, TokenList* list);
void grid_free(FormGrid& grid);

}  // namespace fmtframe
