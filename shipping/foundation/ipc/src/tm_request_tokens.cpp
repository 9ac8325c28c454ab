// The request handlers' token reads and adds, through the token library's stubs.
#include "foundation/ipc/tm_request_tokens.h"

#include "foundation/ipc/token_stubs.h"

namespace trn_tokens {
namespace {

constexpr int16_t kCut = 1;

}  // namespace

// Gives null when the token library cannot be bound. The functions below accept a null list for
// that reason and answer with failure or do nothing, so callers need not check after create.
TokenList* create() { return foundation::tok_init_instance(); }

void release(TokenList* list) {
  if (list) foundation::tok_dispose_instance(list);
}

// Starting a new add empties the list; the list itself stays usable.
void clear(TokenList* list) {
  if (list) foundation::tok_start_add(list);
}

bool has(TokenList* list, int16_t id, uint32_t occurrence) {
  return list && foundation::tok_get(list, id, occurrence) != 0;
}

// Never gives null: a null list, a missing token and a null string all read as empty text. Use
// has() where a missing token must be told from an empty one.
const char* text(TokenList* list, int16_t id, uint32_t occurrence) {
  const char* found = "";
  if (!list || foundation::tok_get_string(list, id, occurrence, &found) == 0 || found == nullptr) return "";
  return found;
}

// The value is read into a local first, so the caller's variable keeps its content, such as a
// default, when the token is missing.
bool long_value(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int32_t& value) {
  int32_t read = 0;
  if (!list || foundation::tok_get_long(list, id, occurrence, decimals, kCut, &read) == 0) return false;
  value = read;
  return true;
}

bool short_value(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int16_t& value) {
  int16_t read = 0;
  if (!list || foundation::tok_get_short(list, id, occurrence, decimals, kCut, &read) == 0) return false;
  value = read;
  return true;
}

bool boolean(TokenList* list, int16_t id, uint32_t occurrence, bool& value) {
  int16_t read = 0;
  if (!list || foundation::tok_get_boolean(list, id, occurrence, &read) == 0) return false;
  value = read != 0;
  return true;
}

int16_t item_at(TokenList* list, uint32_t index, const char** found) {
  *found = "";
  if (!list) return 0;
  // Id 0 asks by position and not by token, with the index in the occurrence's place; the id of
  // the item found is the result. A null string is replaced, so found can be read after each call.
  const int16_t id = foundation::tok_get_string(list, 0, index, found);
  if (*found == nullptr) *found = "";
  return id;
}

bool add(TokenList* list, int16_t id) { return list && foundation::tok_add(list, id) != 0; }

bool add_text(TokenList* list, int16_t id, const char* value) {
  return list && foundation::tok_add_string(list, id, value) != 0;
}

bool add_short(TokenList* list, int16_t id, int16_t decimals, int16_t value) {
  return list && foundation::tok_add_short(list, id, decimals, value) != 0;
}

bool add_long(TokenList* list, int16_t id, int16_t decimals, int32_t value) {
  return list && foundation::tok_add_long(list, id, decimals, value) != 0;
}

bool add_boolean(TokenList* list, int16_t id, bool value) {
  // The library takes a number, so the flag is passed as exactly 1 or 0.
  return list && foundation::tok_add_boolean(list, id, value ? 1 : 0) != 0;
}

}  // namespace trn_tokens
