// The token calls through the foundation's KMRTOKEN stubs, bound at run time.
#include "token_calls.h"

#include "foundation/ipc/token_stubs.h"

namespace kmrnaadt {

bool token_add_text(TokenList* list, int32_t id, const char* text) {
  return foundation::tok_add_string(list, static_cast<int16_t>(id), text) != 0;
}

bool token_get_text(TokenList* list, int32_t id, uint32_t occurrence, const char** text) {
  return foundation::tok_get_string(list, static_cast<int16_t>(id), occurrence, text) != 0;
}

}  // namespace kmrnaadt
