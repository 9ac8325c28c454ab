// Item lines: parsing, walking and what can be written.
#include "kit/item_lines.h"

#include <cstring>

namespace paykit {
namespace {

// Cuts text into runs of white space and lines, reads a line as a name and a value, and tells
// whether a pair can be written as a line. WalkItemText hands the pieces to its callbacks in text
// order and leaves their meaning to the caller, which can pass a line on to ParseItemLine. The
// functions keep no state between calls.
bool is_walk_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool ends_name(char c) { return c == ' ' || c == '\t' || c == '=' || c == '\r' || c == '\n'; }
bool is_trailing_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

// For "  amount = 12 \r" the name is "amount" and the value "12". On false, as for a line with no
// '=' or one whose name starts with '#', the outputs keep their old contents.
bool ParseItemLine(std::string_view line, std::string* name, std::string* value) {
  if (line.find('=') == std::string_view::npos) return false;
  std::size_t at = 0;
  while (at < line.size() && is_walk_space(line[at])) ++at;
  const std::size_t name_start = at;
  while (at < line.size() && !ends_name(line[at])) ++at;
  const std::string_view found = line.substr(name_start, at - name_start);
  if (found.empty() || found.front() == '#') return false;
  while (at < line.size() && (ends_name(line[at]))) ++at;
  std::size_t end = line.size();
  while (end > at && is_trailing_space(line[end - 1])) --end;
  name->assign(found);
  value->assign(line.substr(at, end - at));
  return true;
}

void WalkItemText(std::string_view text, const std::function<void(std::string_view)>& on_space,
                  const std::function<bool(std::string_view)>& on_line) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space_start = at;
    while (at < text.size() && is_walk_space(text[at])) ++at;
    if (at > space_start) on_space(text.substr(space_start, at - space_start));
    // Text that ends in white space has no line left, so on_line never gets an empty one.
    if (at >= text.size()) break;
    const std::size_t line_start = at;
    while (at < text.size() && text[at] != '\r' && text[at] != '\n') ++at;
    // A callback that returns false ends the walk, and the rest of the text goes unreported.
    if (!on_line(text.substr(line_start, at - line_start))) return;
  }
}

int lines_item_round_trips(const char* name, const char* value) {
  if (name == nullptr || *name == '\0' || *name == '#') return 0;
  for (const char* c = name; *c != '\0'; ++c) {
    if (ends_name(*c)) return 0;
  }
  return value != nullptr && std::strpbrk(value, "\r\n") != nullptr ? 0 : 1;
}

}  // namespace paykit
