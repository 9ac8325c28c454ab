// Finding the n-th occurrence of an id in a token list, or with id 0 the n-th ordinary item.
//
// The walk position (for id 0) and a 16-entry cache of the last occurrence read per id let
// sequential reads continue where the last one stopped instead of scanning from the start; they
// are hints only and never change a result.
#pragma once

#include <cstdint>

#include "token_store.h"

namespace kmrtoken {

// The id of the item found, with text pointing at its text; 0 when the item is absent (text
// then points at an empty text) or the family refuses the id (text untouched). text may be null.
int16_t tok_find_item(TokenList* list, int16_t id, uint32_t occurrence, const char** text, TokenFamily family);

}  // namespace kmrtoken
