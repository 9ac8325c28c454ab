// Text files of ZIPIN: opening, closing and reading fixed-width lines, and the load jobs' lines.
#include <cerrno>
#include <cstring>

#include "zip/io/directories.h"
#include "zip/io/errors.h"
#include "zip/io/field.h"
#include "zip/io/zipioseq.h"

namespace zipio {
namespace {

// Reads a line of n characters that must not run past limit characters: what lies beyond the
// limit would otherwise come back as a line of its own.
bool read_bounded(ZipTextFile& file, char* field, std::size_t n, std::size_t limit, bool& end) {
  // Reading one character past the limit shows whether the line is too long. With limit 81 the
  // width is 82 and line[81] must be blank: a line of 81 characters passes, one with a non-blank
  // 82nd is refused. The limit can be at most 255 here.
  char line[256];
  const std::size_t width = limit + 1;
  if (!file.read(line, width, end)) return false;
  if (!field_is_blank(line + limit, 1)) {
    // The read has already set end to false, so the caller can tell this refusal from the end of
    // the file.
    toolkit_set_error(io_kind::data, IoOp::reading, __LINE__, "zipioseq", file.path(), data_detail::record_length);
    return false;
  }
  // Characters from n up to the limit are accepted but dropped.
  std::memcpy(field, line, n);
  return true;
}

}  // namespace

std::size_t zipioseq_read_fixed(char* field, std::size_t n, taxdata::TextInput& stream) {
  return stream.read_line(field, n);
}

bool ZipTextFile::open() {
  // The path is built first, because the failures recorded below and in the later steps name
  // path_.
  if (!zipio_get_dir(base_name_, path_, kZipIn)) return false;
  if (stream_.open(path_)) return true;
  toolkit_set_error(io_kind::file, IoOp::opening, __LINE__, "zipioseq", path_, static_cast<std::uint32_t>(errno));
  return false;
}

bool ZipTextFile::close() {
  if (stream_.close()) return true;
  toolkit_set_error(io_kind::file, IoOp::closing, __LINE__, "zipioseq", path_, static_cast<std::uint32_t>(errno));
  return false;
}

bool ZipTextFile::read(char* field, std::size_t n, bool& end) {
  end = false;
  if (zipioseq_read_fixed(field, n, stream_) == n) return true;
  // A short count means either the end or a failure, and only the stream can say which. A false
  // return with end still false therefore means that an error has been recorded.
  if (!stream_.failed()) {
    end = true;
    return false;
  }
  toolkit_set_error(io_kind::file, IoOp::reading, __LINE__, "zipioseq", path_,
                    static_cast<std::uint32_t>(stream_.error_number()));
  return false;
}

bool zipioseq_read_load_line(ZipTextFile& file, ZipLoadLine& line, bool& end) {
  // The line's bytes go straight into the structure, whose members must lie in the order and
  // widths of the line's columns.
  return file.read(reinterpret_cast<char*>(&line), sizeof line, end);
}

bool zipioseq_read_update(ZipTextFile& file, ZipUpdateRec& record, bool& end) {
  return read_bounded(file, reinterpret_cast<char*>(&record), sizeof record, 81, end);
}

bool zipioseq_read_county_line(ZipTextFile& file, CountyLine& line, bool& end) {
  char text[34];
  if (!file.read(text, sizeof text, end)) return false;
  // Only the leading part of the 34 characters read is kept.
  std::memcpy(&line, text, sizeof line);
  return true;
}

bool zipioseq_read_parmz010(ZipTextFile& file, char (&card)[144], bool& end) {
  return file.read(card, sizeof card, end);
}

bool zipioseq_read_parmz040(ZipTextFile& file, char (&card)[143], bool& end) {
  return read_bounded(file, card, sizeof card, 144, end);
}

}  // namespace zipio
