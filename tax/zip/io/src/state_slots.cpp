// Reading the state slots of the zip job cards.
#include "zip/io/state_slots.h"

#include <cstring>

#include "zip/io/field.h"

namespace zipio {

// A blank slot and digits are settled before the table is consulted, so "36" gives number 36 even
// with no such entry present. "NY" gives the number of the first present entry with that code.
// Blank and unknown both carry -1.
SlotState zip_slot_state(const char* slot, const ZipStateTable& table) {
  if (field_is_blank(slot, 2)) return {SlotKind::blank, -1};
  if (field_is_numeric(slot, 2)) return {SlotKind::number, (slot[0] - '0') * 10 + (slot[1] - '0')};
  for (const ZipStateEntry& entry : table)
    if (entry.present && std::memcmp(entry.alpha_code, slot, 2) == 0) return {SlotKind::code, entry.number};
  return {SlotKind::unknown, -1};
}

std::string state_code_and_name(const ZipStateEntry& entry) {
  std::string text(entry.alpha_code, sizeof entry.alpha_code);
  text.append(entry.name, sizeof entry.name);
  // Bytes of zero in the fixed-width fields become blanks, so the text keeps its full width.
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

}  // namespace zipio
