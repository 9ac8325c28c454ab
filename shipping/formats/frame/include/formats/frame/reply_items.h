// What direct documents write straight into the reply: text lines as 153 DATA items and print
// commands as 154 PRINTCMD items, in the order the printer takes them.
#pragma once

#include <cstdint>

struct TokenList;

namespace fmtframe {

// One line, formatted as printf does; lines are cut at 255 characters.
void frame_add_line(TokenList* reply, const char* format, ...) __attribute__((format(printf, 2, 3)));
// count empty lines.
void frame_add_blank(TokenList* reply, int count = 1);
// The print command code, count times.
void frame_add_command(TokenList* reply, int16_t code, int count = 1);

}  // namespace fmtframe
