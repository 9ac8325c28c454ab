// The page grid of pre-printed forms.
#include "formats/frame/form_grid.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/base/decimal_text.h"
#include "foundation/base/memory.h"
#include "foundation/base/text_fields.h"
#include "foundation/ipc/token_stubs.h"
#include "frame_tokens.h"

namespace fmtframe {
namespace {

// Builds a page of fixed-width text in one block and sends it row by row, with print commands
// ahead of the rows they are marked for. A caller runs grid_create first, then grid_put and
// grid_mark in any order, then grid_emit and last grid_free. Rows and columns count from 1, and
// each row takes one byte more than its columns for a terminator: in a grid of 10 columns, row 2
// starts at offset 11. Emitting trims the rows in place, so fields have to be put before it.
char* row_of(FormGrid& grid, int row) { return grid.text + static_cast<size_t>(row - 1) * (grid.columns + 1u); }

// The field's source text; false for a kind outside the list.
bool source_text(int16_t kind, int16_t decimals, const void* value, std::string& text) {
  int64_t number = 0;
  switch (kind) {
    case kGridText:
      text = static_cast<const char*>(value);
      return true;
    case kGridShort: {
      int16_t n = 0;
      // The value arrives as an untyped pointer, so its bytes are copied out rather than read
      // through a cast, which would need the right alignment.
      std::memcpy(&n, value, sizeof n);
      number = n;
      break;
    }
    case kGridLong: {
      int32_t n = 0;
      std::memcpy(&n, value, sizeof n);
      number = n;
      break;
    }
    default:
      return false;
  }
  char printed[32];
  foundation::num_format_decimals(printed, sizeof printed, number, decimals);
  text = printed;
  return true;
}

// Exactly width characters; false for an alignment outside the list.
bool aligned(const std::string& source, int width, int16_t alignment, std::string& field) {
  std::string text = source;
  switch (alignment) {
    case kGridLeft:
      break;
    case kGridCenter: {
      std::string centred(static_cast<size_t>(width) + 1, ' ');
      text.push_back('\0');
      text = foundation::txt_center(centred.data(), text.data(), static_cast<size_t>(width));
      break;
    }
    case kGridRight:
      // Only a shorter text is moved right. A longer one stays as it is and keeps its first
      // characters in the cut below.
      if (text.size() < static_cast<size_t>(width)) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
      break;
    default:
      return false;
  }
  // Cuts or pads on the right to the exact width: ABCDEFG in a width of 5 becomes ABCDE.
  text.resize(static_cast<size_t>(width), ' ');
  field = text;
  return true;
}

}  // namespace

void grid_create(FormGrid& grid, uint16_t rows, uint16_t columns) {
  const size_t size = static_cast<size_t>(rows) * (columns + 1u);
  grid.text = static_cast<char*>(foundation::mem_alloc(size));
  grid.rows = rows;
  grid.columns = columns;
  grid.mark_count = 0;
  for (int row = 1; row <= rows; ++row) {
    char* line = row_of(grid, row);
    std::memset(line, ' ', columns);
    line[columns] = '\0';
  }
}

void grid_put(FormGrid& grid, int row, int column, int width, int16_t kind, int16_t decimals, int16_t alignment,
              int16_t zero_fill, const void* value) {
  if (grid.text == nullptr || row < 1 || row > grid.rows || column < 1 || width < 1 || value == nullptr) return;
  std::string text, field;
  if (!source_text(kind, decimals, value, text) || !aligned(text, width, alignment, field)) return;
  // Only the leading blanks turn into zeros, so 42 right-aligned in 5 becomes 00042, while the
  // blanks behind a left-aligned text stay.
  if (zero_fill != 0)
    for (size_t i = 0; i < field.size() && field[i] == ' '; ++i) field[i] = '0';
  if (column - 1 >= grid.columns) return;
  // A field crossing the right edge is clipped so that the row's terminator survives: at column 8
  // of 10 there is room for 3 characters.
  const size_t room = static_cast<size_t>(grid.columns - column + 1);
  std::memcpy(row_of(grid, row) + column - 1, field.data(), field.size() < room ? field.size() : room);
}

void grid_mark(FormGrid& grid, int row, int16_t code) {
  // A mark beyond the limit is dropped without notice to the caller.
  if (grid.mark_count >= kGridMaxMarks) return;
  grid.marks[grid.mark_count++] = GridMark{static_cast<uint16_t>(row), code};
}

void grid_emit(FormGrid& grid, TokenList* list) {
  for (int row = 1; row <= grid.rows; ++row) {
    // Going through all marks for each row puts them in row order, and those of one row in the
    // order they were added.
    for (uint16_t i = 0; i < grid.mark_count; ++i)
      if (grid.marks[i].row == row) foundation::tok_add_short(list, tokens::kPrintCommand, 0, grid.marks[i].code);
    char* line = row_of(grid, row);
    // A row that is all blanks shrinks to an empty string but is still sent, which keeps the later
    // rows at their places on the page.
    for (size_t length = std::strlen(line); length > 0 && line[length - 1] == ' '; --length) line[length - 1] = '\0';
    foundation::tok_add_string(list, tokens::kData, line);
  }
}

void grid_free(FormGrid& grid) {
  foundation::mem_free(grid.text);
  grid.text = nullptr;
}

}  // namespace fmtframe
