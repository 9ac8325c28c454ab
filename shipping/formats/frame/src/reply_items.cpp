// Lines and print commands of direct documents.
#include "formats/frame/reply_items.h"

#include <cstdarg>
#include <cstdio>

#include "foundation/ipc/token_stubs.h"
#include "frame_tokens.h"

namespace fmtframe {

// Adds text lines, blank lines and print commands to a reply, each as a token of its own, so the
// order of the calls is the order on paper.
void frame_add_line(TokenList* reply, const char* format, ...) {
  char line[256];
  va_list arguments;
  va_start(arguments, format);
  // Text beyond 255 characters is cut off; the result is terminated either way.
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  foundation::tok_add_string(reply, tokens::kData, line);
}

void frame_add_blank(TokenList* reply, int count) {
  // A count of zero or less adds nothing.
  for (int n = 0; n < count; ++n) foundation::tok_add_string(reply, tokens::kData, "");
}

void frame_add_command(TokenList* reply, int16_t code, int count) {
  for (int n = 0; n < count; ++n) foundation::tok_add_short(reply, tokens::kPrintCommand, 0, code);
}

}  // namespace fmtframe
