// parm025, the administration-code card: one 80-character line per entry (state 0, level 2,
// sub-code 3, blanks), each ended by a line end.
#include <cerrno>
#include <cstring>
#include <string>

#include "adminlib/tax_cards.h"
#include "card_text.h"
#include "taxdata/text_input.h"

namespace adminlib {
namespace {

using taxdata::IoOp;

constexpr const char* kFile = "parm025";
constexpr const char* kSource = "taxtools";
constexpr std::size_t kLineLength = 80, kEntryLength = 4;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Level "1" takes a blank or "1" to "5" as sub-code; levels "2" and "3" a blank or a digit other
// than "5".
bool entry_valid(const char* entry) {
  // An entry with a NUL among its four characters is refused first, so the checks below read four
  // real characters.
  if (strnlen(entry, kEntryLength) < kEntryLength) return false;
  if (!toolkit_check_states(1, 1, 1, entry, 2)) return false;
  const char level = entry[2], sub = entry[3];
  // With a state that passes, "061 " and "0615" are valid and "0616" is not; "0629" is valid and
  // "0625" is not.
  if (level == '1') return sub == ' ' || (sub >= '1' && sub <= '5');
  if (level == '2' || level == '3') return sub == ' ' || (is_digit(sub) && sub != '5');
  return false;
}

}  // namespace

// Entries lie packed, four characters each without separators. The text is built completely before
// anything is written, so one bad entry leaves the card file untouched. A count of 0 needs no
// array and writes an empty card.
bool set_admin_code_card(const char* entries, std::int32_t count) {
  if (count < 0 || (count > 0 && entries == nullptr)) {
    refuse_field(kSource, IoOp::writing, __LINE__, kFile);
    return false;
  }
  std::string text;
  for (std::int32_t i = 0; i < count; ++i) {
    const char* entry = entries + i * kEntryLength;
    if (!entry_valid(entry)) {
      refuse_field(kSource, IoOp::writing, __LINE__, kFile);
      return false;
    }
    CardText line(kLineLength);
    line.put(0, entry, kEntryLength);
    line.end_line();
    text += line.str();
  }
  return write_card(tax_card_side(), kFile, text, CardWrite::replace);
}

// Entries are copied out packed and without a terminating NUL. After a false result, count still
// tells how many were stored before the failure.
bool get_admin_code_card(char* entries, std::int32_t* count, std::int32_t capacity) {
  *count = 0;
  taxdata::PathBuffer path;
  if (!tax_card_side().directory(kFile, path, 0)) return false;
  taxdata::TextInput input;
  if (!input.open(path)) {
    refuse_field("toolkit", IoOp::opening, __LINE__, path, 0, taxdata::io_kind::file);
    return false;
  }
  bool valid = true;
  char line[kLineLength];
  // A result of 0 ends the loop at the end of the file and on a read error alike, so failed() has
  // to be asked afterwards.
  while (valid && input.read_line(line, kLineLength) != 0) {
    if (std::memchr(line, '\0', kLineLength) != nullptr || !entry_valid(line)) {
      refuse_field(kSource, IoOp::reading, __LINE__, kFile);
      valid = false;
    } else if (*count >= capacity) {
      // With capacity 2, a third valid line stops here with count still 2.
      refuse_field(kSource, IoOp::reading, __LINE__, kFile, taxdata::data_detail::array_bounds);
      valid = false;
    } else {
      std::memcpy(entries + *count * kEntryLength, line, kEntryLength);
      ++*count;
    }
  }
  if (valid && input.failed()) {
    refuse_field("toolkit", IoOp::reading, __LINE__, kFile, static_cast<std::uint32_t>(input.error_number()),
                 taxdata::io_kind::file);
    valid = false;
  }
  // The file is closed in either case, but a failed close is recorded only when no earlier reason
  // would be overwritten.
  if (!input.close() && valid) {
    refuse_field("toolkit", IoOp::closing, __LINE__, kFile, static_cast<std::uint32_t>(errno), taxdata::io_kind::file);
    valid = false;
  }
  return valid;
}

}  // namespace adminlib
