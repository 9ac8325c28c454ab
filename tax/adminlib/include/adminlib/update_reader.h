// Reading an update file's bytes: the 66-character header line, then record lines of an action
// ("A" add, "D" delete, "M" modify), a kind ("M" company profile, "S" state nexus, "L" local
// nexus, "P" product code conversion) and the record of that kind's length. Lines end in CR LF
// or LF.
#pragma once

#include <cstddef>
#include <string_view>

namespace adminlib {

struct UpdateHeader {
  char company_id[20];
  char version[3];
  char created[14];  // "%.4d%.2d%.2d%.2d%.2d%.2d"
  char closed[14];   // blank while the file is open
  char state;        // '0' open, '1' closed
  char blank[14];
};
static_assert(sizeof(UpdateHeader) == 66);

// The record length of a kind, 0 for no kind.
std::size_t update_record_length(char kind);

struct UpdateLine {
  char action;
  char kind;
  std::string_view record;
};

class UpdateReader {
 public:
  explicit UpdateReader(std::string_view bytes) : rest_(bytes) {}

  // The header line; false when the bytes do not begin with one.
  bool header(UpdateHeader& out);

  enum class Next { line, end, bad };
  // The next record line: end when no bytes are left, bad for a kind of no length, a short record
  // or a record not followed by its line end (the end of the bytes counts as one).
  Next next(UpdateLine& line);

 private:
  bool line_end();

  std::string_view rest_;
};

}  // namespace adminlib
