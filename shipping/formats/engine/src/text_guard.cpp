// Control bytes and command characters out of client texts.
#include "text_guard.h"

#include <cstdio>
#include <cstring>

namespace labelengine {
namespace {

// Without the cast, a byte above 0x7F would be negative where char is signed, would compare below
// 0x20, and accented letters would be blanked.
bool is_control(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

const char* command_characters(Family family) {
  switch (family) {
    case Family::kZpl:
      return "^~";
    case Family::kMpcl:
      return "\"|{}~";
    default:
      return "";
  }
}

// Characters are replaced one for one, so the text keeps its length.
LabelText blank_out(std::string_view text, const char* commands) {
  LabelText guarded(text.data(), text.size());
  for (char& c : guarded)
    if (is_control(c) || (c != '\0' && std::strchr(commands, c) != nullptr)) c = ' ';
  return guarded;
}

}  // namespace

LabelText guard_text(Family family, const char* text) {
  return blank_out(text != nullptr ? text : "", command_characters(family));
}

LabelText guard_maxicode_item(Family family, std::string_view item) {
  if (family != Family::kZpl) return blank_out(item, command_characters(family));
  LabelText guarded;
  for (char c : item) {
    // The underscore is escaped too because it introduces the escapes: a plain "_41" in an item
    // would be read as a hex code. An escaped character grows from one to three.
    if (c == '_' || c == '^' || c == '~') {
      char escape[4];
      std::snprintf(escape, sizeof escape, "_%02X", static_cast<unsigned char>(c));
      guarded += escape;
    } else {
      guarded += is_control(c) ? ' ' : c;
    }
  }
  return guarded;
}

}  // namespace labelengine
