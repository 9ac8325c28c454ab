// Writing the text results of VERIFY_ZIP and ZIPQUERY: the message field and the city-limits code.
#pragma once

#include <cstring>

#include "text_field.h"
#include "zip/io/errors.h"
#include "zip/io/state_table.h"

namespace zipengine {

// The text, cut at 200 characters, blank-padded.
inline void put_message(char (&message)[200], const char* text) { put(message, text); }

inline void put_last_error(char (&message)[200]) { put_message(message, zipio::zipio_error_text()); }

// '1' outside the city limits, '2' for flag P, '0' otherwise.
inline char city_limits_code(char flag) { return flag == '*' ? '1' : flag == 'P' ? '2' : '0'; }

// The alpha code of a state number text from the table; blank for a state the table lacks.
inline void put_alpha_code(char (&out)[2], const zipio::ZipStateTable& states, const char (&state_code)[2]) {
  blank(out);
  if (state_code[0] < '0' || state_code[0] > '9' || state_code[1] < '0' || state_code[1] > '9') return;
  const zipio::ZipStateEntry& entry = states[(state_code[0] - '0') * 10 + (state_code[1] - '0')];
  if (entry.present) copy(out, entry.alpha_code);
}

}  // namespace zipengine
