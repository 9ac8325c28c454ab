// Collected token values.
#include "foundation/ipc/token_collect.h"

#include <vector>

#include "foundation/base/memory.h"
#include "foundation/ipc/token_stubs.h"

namespace foundation {

// Gives a list ended by a zero, in memory the caller takes over. Zero values are left out because
// one in the middle would end the list early: 5, 0, 7 becomes 5, 7, 0.
int32_t* tok_collect_longs(TokenList* list, int16_t id) {
  std::vector<int32_t> values;
  int32_t value = 0;
  for (uint32_t i = 0; tok_get_long(list, id, i, 0, 1, &value) != 0; ++i) {
    if (value != 0) values.push_back(value);
  }
  auto* ids = static_cast<int32_t*>(mem_alloc_zeroed(values.size() + 1, sizeof(int32_t)));
  for (size_t i = 0; i < values.size(); ++i) ids[i] = values[i];
  return ids;
}

int ids_take(int32_t* ids, int32_t id, int remove) {
  if (ids == nullptr) return 0;
  for (int32_t* at = ids; *at != 0; ++at) {
    // An entry of 118 matches whatever id is asked for, but is removed only when 118 itself is
    // asked for.
    if (*at != id && *at != 118) continue;
    if (remove != 0 && *at == id) {
      // Closes the gap by moving the rest down, the ending zero included. Only the first match
      // goes; a duplicate stays.
      for (int32_t* next = at; *next != 0; ++next) next[0] = next[1];
    }
    return 1;
  }
  return 0;
}

}  // namespace foundation
