// The token library bound by name for the request handlers.
#include "tm_request_tokens.h"

#include <mutex>
#include <type_traits>

#include "platform/module.h"

namespace trn_tokens {
namespace {

// Gives the request handlers checked access to token lists through library functions that are
// looked up by name. Each wrapper fetches the shared table from entries() and treats a missing
// library or a null list as a plain failure, so handlers need not test for either. Reads report
// whether the item was found, and adds whether the library accepted it.
constexpr int32_t kCut = 1;

// Each field's type is the signature its export is called with, because bind_one derives the
// function type from the field. A new entry needs a field here and a line in entries().
struct Entries {
  TokenList* (*create)();
  void (*release)(TokenList*);
  void (*clear)(TokenList*);
  uint32_t (*add)(TokenList*, int32_t);
  uint32_t (*add_text)(TokenList*, int32_t, const char*);
  uint32_t (*add_short)(TokenList*, int32_t, int32_t, int32_t);
  uint32_t (*add_long)(TokenList*, int32_t, int32_t, int32_t);
  uint32_t (*add_boolean)(TokenList*, int32_t, int32_t);
  int16_t (*get)(TokenList*, int32_t, uint32_t);
  int16_t (*get_text)(TokenList*, int32_t, uint32_t, const char**);
  int16_t (*get_short)(TokenList*, int32_t, uint32_t, int32_t, int32_t, int16_t*);
  int16_t (*get_long)(TokenList*, int32_t, uint32_t, int32_t, int32_t, int32_t*);
  int16_t (*get_boolean)(TokenList*, int32_t, uint32_t, int16_t*);
};

template <typename F>
bool bind_one(const platform::Module& module, const char* name, F& entry) {
  entry = module.function<std::remove_pointer_t<F>>(name);
  return entry != nullptr;
}

// The bound entries, or null while the library cannot be bound (tried again on the next call).
const Entries* entries() {
  static std::mutex mutex;
  static platform::Module module;
  static Entries bound{};
  static bool ready = false;
  // Covers the test and the binding, so two first callers cannot both fill the table. The pointer
  // returned is used after the lock is gone, which works because the table does not change once
  // ready is set.
  std::lock_guard<std::mutex> hold(mutex);
  if (ready) return &bound;
  // Binding goes into locals first, so a library that lacks one name leaves the shared state
  // untouched and the next call starts afresh.
  platform::Module loaded;
  if (!loaded.load("KMRTOKEN")) return nullptr;
  Entries e{};
  if (!bind_one(loaded, "_TOKEN_INITINSTANCE32", e.create) || !bind_one(loaded, "_TOKEN_DISPOSEINSTANCE32", e.release) ||
      !bind_one(loaded, "_TOKEN_STARTADD32", e.clear) || !bind_one(loaded, "_TOKEN_ADD32", e.add) ||
      !bind_one(loaded, "_TOKEN_ADDSTRING32", e.add_text) || !bind_one(loaded, "_TOKEN_ADDSHORT32", e.add_short) ||
      !bind_one(loaded, "_TOKEN_ADDLONG32", e.add_long) || !bind_one(loaded, "_TOKEN_ADDBOOLEAN32", e.add_boolean) ||
      !bind_one(loaded, "_TOKEN_GET32", e.get) || !bind_one(loaded, "_TOKEN_GETSTRING32", e.get_text) ||
      !bind_one(loaded, "_TOKEN_GETSHORT32", e.get_short) || !bind_one(loaded, "_TOKEN_GETLONG32", e.get_long) ||
      !bind_one(loaded, "_TOKEN_GETBOOLEAN32", e.get_boolean))
    return nullptr;
  // The module moves into static storage because the entries point into it and must not outlive
  // it.
  module = std::move(loaded);
  bound = e;
  ready = true;
  return &bound;
}

}  // namespace

TokenList* create() {
  const Entries* e = entries();
  return e ? e->create() : nullptr;
}

void release(TokenList* list) {
  if (const Entries* e = entries(); e && list) e->release(list);
}

void clear(TokenList* list) {
  if (const Entries* e = entries(); e && list) e->clear(list);
}

bool has(TokenList* list, int16_t id, uint32_t occurrence) {
  const Entries* e = entries();
  return e && list && e->get(list, id, occurrence) != 0;
}

// Never returns null. A missing item and an item with an empty text look the same here; has()
// tells them apart.
const char* text(TokenList* list, int16_t id, uint32_t occurrence) {
  const Entries* e = entries();
  const char* found = "";
  if (!e || !list || e->get_text(list, id, occurrence, &found) == 0 || found == nullptr) return "";
  return found;
}

// value is written only on success, so a caller can preset a default: one that holds 5 still holds
// 5 when the item is missing.
bool long_value(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int32_t& value) {
  const Entries* e = entries();
  int32_t read = 0;
  if (!e || !list || e->get_long(list, id, occurrence, decimals, kCut, &read) == 0) return false;
  value = read;
  return true;
}

bool short_value(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int16_t& value) {
  const Entries* e = entries();
  int16_t read = 0;
  if (!e || !list || e->get_short(list, id, occurrence, decimals, kCut, &read) == 0) return false;
  value = read;
  return true;
}

bool boolean(TokenList* list, int16_t id, uint32_t occurrence, bool& value) {
  const Entries* e = entries();
  int16_t read = 0;
  if (!e || !list || e->get_boolean(list, id, occurrence, &read) == 0) return false;
  value = read != 0;
  return true;
}

// Walks a list by position: id 0 is passed in place of a particular token, and the result is taken
// as the id of the item at index. A result of 0 means there is no item, or no usable list or
// library.
int16_t item_at(TokenList* list, uint32_t index, const char** found) {
  const Entries* e = entries();
  *found = "";
  if (!e || !list) return 0;
  const int16_t id = e->get_text(list, 0, index, found);
  // The library may have replaced the empty text with null, so it is put back for callers that
  // read found without a test.
  if (*found == nullptr) *found = "";
  return id;
}

bool add(TokenList* list, int16_t id) {
  const Entries* e = entries();
  return e && list && e->add(list, id) != 0;
}

bool add_text(TokenList* list, int16_t id, const char* value) {
  const Entries* e = entries();
  return e && list && e->add_text(list, id, value) != 0;
}

bool add_short(TokenList* list, int16_t id, int16_t decimals, int16_t value) {
  const Entries* e = entries();
  return e && list && e->add_short(list, id, decimals, value) != 0;
}

bool add_long(TokenList* list, int16_t id, int16_t decimals, int32_t value) {
  const Entries* e = entries();
  return e && list && e->add_long(list, id, decimals, value) != 0;
}

bool add_boolean(TokenList* list, int16_t id, bool value) {
  const Entries* e = entries();
  return e && list && e->add_boolean(list, id, value ? 1 : 0) != 0;
}

}  // namespace trn_tokens
