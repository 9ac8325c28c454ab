// The update file reader.
#include "adminlib/update_reader.h"

#include <cstring>

namespace adminlib {

// Cuts the bytes of an update file into its header and its record lines, consuming them from the
// front. The kind letter fixes a record's length, so line-end bytes inside a record do no harm.
// The header is taken first, then lines until the end or a bad one.
std::size_t update_record_length(char kind) {
  switch (kind) {
    case 'M': return 530;
    case 'S': return 37;
    case 'L': return 62;
    case 'P': return 92;
    default: return 0;
  }
}

bool UpdateReader::line_end() {
  // The last line may lack its line end.
  if (rest_.empty()) return true;
  if (rest_[0] == '\n') {
    rest_.remove_prefix(1);
    return true;
  }
  if (rest_.size() >= 2 && rest_[0] == '\r' && rest_[1] == '\n') {
    rest_.remove_prefix(2);
    return true;
  }
  return false;
}

bool UpdateReader::header(UpdateHeader& out) {
  if (rest_.size() < sizeof out) return false;
  std::memcpy(&out, rest_.data(), sizeof out);
  rest_.remove_prefix(sizeof out);
  return line_end();
}

UpdateReader::Next UpdateReader::next(UpdateLine& line) {
  if (rest_.empty()) return Next::end;
  if (rest_.size() < 2) return Next::bad;
  line.action = rest_[0];
  line.kind = rest_[1];
  const std::size_t length = update_record_length(line.kind);
  if (length == 0 || rest_.size() < 2 + length) return Next::bad;
  line.record = rest_.substr(2, length);
  rest_.remove_prefix(2 + length);
  return line_end() ? Next::line : Next::bad;
}

}  // namespace adminlib
