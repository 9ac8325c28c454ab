// The state slots of the zip job cards: two characters each, a two-digit state number or the
// alpha code of a state of the table.
#pragma once

#include <string>

#include "zip/io/state_table.h"

namespace zipio {

enum class SlotKind { blank, number, code, unknown };

struct SlotState {
  SlotKind kind;
  int number;  // the state's number for a number or a code, else -1
};

SlotState zip_slot_state(const char* slot, const ZipStateTable& table);

// The entry's alpha code and name as printed: 28 characters, blanks where no line set them.
std::string state_code_and_name(const ZipStateEntry& entry);

}  // namespace zipio
