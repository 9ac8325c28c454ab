// Sequential inputs of the jobs.
#include "jobs/frame/input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "taxdata/io_error.h"

namespace jobframe {
namespace {

// Cuts fixed-width records out of a text stream that is taken a block at a time. open() finds the
// path and empties the block; read() then walks it through chunk_pos_ and chunk_len_ and refills
// it when the two meet, so a line may span blocks. read_card() builds on read() for inputs of one
// record.
constexpr int kInputDirectory = 0;  // QLTIN

}  // namespace

bool InputFile::open() {
  if (!taxdata::taxio_get_dir(base_name_, path_, kInputDirectory)) return false;
  chunk_pos_ = chunk_len_ = 0;
  if (stream_.open(path_)) return true;
  taxdata::taxio_set_error(taxdata::io_kind::file, taxdata::IoOp::opening, __LINE__, source_, path_,
                           static_cast<std::uint32_t>(errno));
  return false;
}

// Characters past the width, and past a carriage return, are dropped with the rest of the line.
bool InputFile::read(std::string& line, std::size_t width) {
  line.assign(width, ' ');
  std::size_t length = 0;
  // Stays set once a carriage return is seen, so the rest of the line is dropped even when it
  // arrives in a later block.
  bool cut = false;
  // Tells an empty line, which is a record of blanks, from the end of the file.
  bool any = false;
  for (;;) {
    if (chunk_pos_ == chunk_len_) {
      chunk_pos_ = 0;
      chunk_len_ = stream_.read_text(chunk_, sizeof chunk_);
      if (chunk_len_ == 0) break;
    }
    any = true;
    const char* begin = chunk_ + chunk_pos_;
    const std::size_t left = chunk_len_ - chunk_pos_;
    const char* end = static_cast<const char*>(std::memchr(begin, '\n', left));
    const std::size_t piece = end != nullptr ? static_cast<std::size_t>(end - begin) : left;
    if (!cut) {
      const char* cr = static_cast<const char*>(std::memchr(begin, '\r', piece));
      cut = cr != nullptr;
      // With width 5 and ABCDEFG before the line end, kept is min(7, 5) = 5; later pieces of the
      // same line then add 0.
      const std::size_t kept = std::min(cut ? static_cast<std::size_t>(cr - begin) : piece, width - length);
      line.replace(length, kept, begin, kept);
      length += kept;
    }
    chunk_pos_ += end != nullptr ? piece + 1 : piece;
    if (end != nullptr) break;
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
  // A failed read has already recorded its own error, which the record length error must not
  // replace.
  if (!card.read_failed())
    taxdata::taxio_set_error(taxdata::io_kind::data, taxdata::IoOp::reading, __LINE__, "jobcard", card.path(),
                             taxdata::data_detail::record_length);
  return false;
}

}  // namespace jobframe
