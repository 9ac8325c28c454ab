// Reading the code descriptions of taxjurcd.
#include "jurisdiction_codes.h"

#include <algorithm>

#include "jobs/frame/input_file.h"
#include "taxdata/field.h"
#include "taxdata/io_error.h"

namespace qltreprt {
namespace {

// Loads the code descriptions into memory and looks them up by kind and code. load replaces
// earlier entries, turning each accepted line into text through description_text, and find then
// scans those entries in file order.
constexpr std::size_t kLineWidth = 2012;
constexpr std::size_t kText = 4;

}  // namespace

std::string description_text(const std::string& line) {
  std::string text = line.size() > kText ? line.substr(kText) : std::string();
  const std::size_t end = text.find("@~");
  // The end mark is looked for before at signs become blanks, otherwise it could not be
  // recognised. "0105LINE@ONE[return]TWO@~" gives "LINE ONE", a line break and "TWO".
  if (end != std::string::npos) {
    text.resize(end);
  } else {
    text.erase(text.find_last_not_of(' ') + 1);  // the reader's padding
  }
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, 8, "[return]") == 0) {
      out += '\n';
      at += 8;
    } else {
      out += text[at] == '@' ? ' ' : text[at];
      ++at;
    }
  }
  return out;
}

bool JurisdictionCodes::load() {
  entries_.clear();
  jobframe::InputFile file("taxjurcd", "tax911");
  if (!file.open()) return false;
  std::string line;
  while (file.read(line, kLineWidth)) {
    const int kind = taxdata::two_digit_number(line.data());
    const int code = taxdata::two_digit_number(line.data() + 2);
    if (kind < 0 || kind >= kCodeKinds || code < 0) continue;
    entries_.push_back({kind, code, description_text(line)});
  }
  // The read state is taken before the close, and the file is closed even after a failed read.
  const bool read_failed = file.read_failed();
  const bool closed = file.close();
  if (read_failed || !closed) return false;
  // Nothing has failed at this point, so the error that the caller will show must be set here.
  if (entries_.empty()) {
    taxdata::taxio_set_error(taxdata::io_kind::data, taxdata::IoOp::reading, __LINE__, "tax911", file.path(),
                             taxdata::data_detail::record_length);
    return false;
  }
  return true;
}

// Returns null for an unknown kind or code, and the first entry where a code is repeated. The
// pointer refers into entries_, so another load invalidates it.
const std::string* JurisdictionCodes::find(int kind, int code) const {
  const auto first = std::find_if(entries_.begin(), entries_.end(), [&](const CodeDescription& e) { return e.kind == kind; });
  const auto end = std::find_if(first, entries_.end(), [&](const CodeDescription& e) { return e.kind > kind; });
  for (auto it = first; it != end; ++it)
    if (it->code == code) return &it->text;
  return nullptr;
}

}  // namespace qltreprt
