// Gathering the values of one token id, and taking ids from the gathered list.
#pragma once

#include <cstdint>

struct TokenList;

namespace foundation {

// Every value of id in the list, ended by 0; the caller frees it with mem_free.
int32_t* tok_collect_longs(TokenList* list, int16_t id);
// 1 when the 0-ended array holds id, or 118 (which stands for every id); with remove set, the
// id found is taken out of the array.
int ids_take(int32_t* ids, int32_t id, int remove);

}  // namespace foundation
