// Form checks of pipe paths, address lists and ports.
#include "foundation/ipc/ipc_targets.h"

#include "platform/ipc.h"

namespace foundation {
namespace {

// Folds only A to Z, so the result does not depend on the locale.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// One component of a path: printable ASCII without blanks or slashes of either kind. The casts
// make bytes from 0x80 up compare as large values where char is signed.
bool is_name_part(std::string_view part) {
  if (part.empty()) return false;
  for (char c : part) {
    if (c == '\\' || c == '/' || static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E) {
      return false;
    }
  }
  return true;
}

bool is_dotted_address(std::string_view text) {
  int parts = 0;
  size_t start = 0;
  for (;;) {
    size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // At most three digits keeps the value at 999 or less, so it cannot overflow before the check
    // against 255. An empty part, as in "1..2.3", is refused here.
    if (part.empty() || part.size() > 3) return false;
    int value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts == 4;
}

// The label counter restarts at each dot. A dot with no label before it is refused, and so is one
// at the end, which leaves the counter at zero.
bool is_host_name(std::string_view text) {
  if (text.empty() || text.size() > 253) return false;
  size_t label = 0;
  for (char c : text) {
    if (c == '.') {
      if (label == 0) return false;
      label = 0;
      continue;
    }
    bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!allowed || ++label > 63) return false;
  }
  return label != 0;
}

}  // namespace

bool ipc_is_pipe_path(std::string_view text) {
  if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\') {
    // Takes off a server part: "\\\\SRV\\pipe\\X" in C++ spelling has its third backslash at index
    // 5, "SRV" is checked, and "\\pipe\\X" goes on to the common check.
    size_t end = text.find('\\', 2);
    if (end == std::string_view::npos || !is_name_part(text.substr(2, end - 2))) return false;
    text = text.substr(end);
  }
  constexpr std::string_view kPipe = "\\pipe\\";
  // The size must exceed the prefix, so "\\pipe\\" with no name fails. Case is ignored in the
  // prefix only.
  return text.size() > kPipe.size() && equal_ignoring_case(text.substr(0, kPipe.size()), kPipe) &&
         is_name_part(text.substr(kPipe.size()));
}

bool ipc_is_local_pipe_path(std::string_view text) {
  return ipc_is_pipe_path(text) && platform::pipe_name_is_local(text);
}

bool ipc_is_address_list(std::string_view text) {
  if (text.find(' ') == std::string_view::npos) return is_dotted_address(text) || is_host_name(text);
  size_t start = 0;
  for (;;) {
    size_t blank = text.find(' ', start);
    // With a blank in the text each piece must be a dotted address; host names are accepted only
    // alone. Two blanks in a row, or one at either end, give an empty piece, which fails.
    if (!is_dotted_address(text.substr(start, blank == std::string_view::npos ? blank : blank - start))) return false;
    if (blank == std::string_view::npos) return true;
    start = blank + 1;
  }
}

// Negative values are ports held in a signed 16-bit field: -1 becomes 65535 and -32768 becomes
// 32768. On failure port is left as it was.
bool ipc_port_from_value(int32_t value, uint16_t* port) {
  if (value == 0 || value < -32768 || value > 65535) return false;
  *port = static_cast<uint16_t>(value);
  return true;
}

}  // namespace foundation
