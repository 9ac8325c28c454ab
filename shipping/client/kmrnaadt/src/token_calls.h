// The two token list calls the address exchange needs, reached in KMRTOKEN at run time (the
// stubs show the pop-up naming it when it cannot be bound).
#pragma once

#include <cstdint>

struct TokenList;

namespace kmrnaadt {

[[nodiscard]] bool token_add_text(TokenList* list, int32_t id, const char* text);
// The text of that occurrence, pointing into the list; false when absent or unbound.
[[nodiscard]] bool token_get_text(TokenList* list, int32_t id, uint32_t occurrence, const char** text);

}  // namespace kmrnaadt
