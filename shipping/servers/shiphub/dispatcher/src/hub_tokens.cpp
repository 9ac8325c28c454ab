/*
 * Wraps the token stubs so that handlers get a plain found or not found and pass std::string and
 * bool directly.
 */
#include "hub_tokens.h"

#include "foundation/ipc/token_stubs.h"

namespace shiphub {

bool token_text(TokenList* list, int16_t id, uint32_t occurrence, std::string* text) {
  const char* found = nullptr;
  // When the item is absent *text keeps its value, which lets callers preset a default.
  if (foundation::tok_get_string(list, id, occurrence, &found) == 0 || found == nullptr) return false;
  *text = found;
  return true;
}

bool token_short(TokenList* list, int16_t id, uint32_t occurrence, int16_t* value) {
  return foundation::tok_get_short(list, id, occurrence, 0, 1, value) != 0;
}

bool token_long(TokenList* list, int16_t id, uint32_t occurrence, int32_t* value) {
  return foundation::tok_get_long(list, id, occurrence, 0, 1, value) != 0;
}

bool token_given_short(TokenList* list, int16_t id, int16_t* value) {
  std::string text;
  // An empty item or one of blanks and tabs stops here with *value untouched; "12" goes on to be
  // read as a number.
  if (!token_text(list, id, 0, &text) || text.find_first_not_of(" \t") == std::string::npos) return false;
  return token_short(list, id, 0, value);
}

void add_text(TokenList* list, int16_t id, const std::string& text) {
  // The text goes over as a C string, so it ends at its first zero byte.
  foundation::tok_add_string(list, id, text.c_str());
}

void add_short(TokenList* list, int16_t id, int16_t value) { foundation::tok_add_short(list, id, 0, value); }

void add_long(TokenList* list, int16_t id, int32_t value) { foundation::tok_add_long(list, id, 0, value); }

void add_flag(TokenList* list, int16_t id, bool flag) { foundation::tok_add_boolean(list, id, flag ? 1 : 0); }

}  // namespace shiphub
