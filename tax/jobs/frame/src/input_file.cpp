// Sequential inputs of the jobs.
#include "jobs/frame/input_file.h"

#include <cerrno>

#include "taxdata/io_error.h"

namespace jobframe {
namespace {

constexpr int kInputDirectory = 0;  // QLTIN

}  // namespace

bool InputFile::open() {
  if (!taxdata::taxio_get_dir(base_name_, path_, kInputDirectory)) return false;
  if (stream_.open(path_)) return true;
  taxdata::taxio_set_error(taxdata::io_kind::file, taxdata::IoOp::opening, __LINE__, source_, path_,
                           static_cast<std::uint32_t>(errno));
  return false;
}

// Characters past the width, and past a carriage return, are dropped with the rest of the line.
bool InputFile::read(std::string& line, std::size_t width) {
  line.assign(width, ' ');
  std::size_t length = 0;
  bool cut = false;
  bool any = false;
  char c;
  while (stream_.read_text(&c, 1) == 1) {
    any = true;
    if (c == '\n') break;
    if (c == '\r') cut = true;
    if (!cut && length < width) line[length++] = c;
  }
  line_length_ = length;
  if (any) return true;
  if (stream_.failed()) {
    read_failed_ = true;
    taxdata::taxio_set_error(taxdata::io_kind::file, taxdata::IoOp::reading, __LINE__, source_, path_,
                             static_cast<std::uint32_t>(stream_.error_number()));
  }
  return false;
}

bool InputFile::close() {
  if (!stream_.is_open()) return true;
  if (stream_.close()) return true;
  taxdata::taxio_set_error(taxdata::io_kind::file, taxdata::IoOp::closing, __LINE__, source_, path_,
                           static_cast<std::uint32_t>(errno));
  return false;
}

bool read_card(InputFile& card, std::size_t width, std::string& line) {
  if (card.read(line, width)) return true;
  if (!card.read_failed())
    taxdata::taxio_set_error(taxdata::io_kind::data, taxdata::IoOp::reading, __LINE__, "jobcard", card.path(),
                             taxdata::data_detail::record_length);
  return false;
}

}  // namespace jobframe
