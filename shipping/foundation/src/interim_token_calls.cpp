// KMRTOKEN's 16-bit forms, bound by ordinal once for the process.
#include "interim_token_calls.h"

#include <mutex>

#include "platform/module.h"

namespace foundation::interim {
namespace {

using InitInstance = TokenList*();
using ListCall = void(TokenList*);
using Add = uint32_t(TokenList*, int32_t);
using AddText = uint32_t(TokenList*, int32_t, const char*);
using AddNumber = uint32_t(TokenList*, int32_t, int32_t, int32_t);
using AddBoolean = uint32_t(TokenList*, int32_t, int32_t);
using Get = int16_t(TokenList*, int32_t, uint32_t);
using GetText = int16_t(TokenList*, int32_t, uint32_t, const char**);
using GetShort = int16_t(TokenList*, int32_t, uint32_t, int32_t, int32_t, int16_t*);
using GetLong = int16_t(TokenList*, int32_t, uint32_t, int32_t, int32_t, int32_t*);
using GetBoolean = int16_t(TokenList*, int32_t, uint32_t, int16_t*);

// Holds the module together with the entry points taken from it. Each tok_ function below asks
// library() for this table, calls the matching pointer with the list it was given, and falls back
// to a fixed result when library() returns null. The pointers are read without a lock, so nothing
// may change them once the first binding is done.
struct TokenLibrary {
  platform::Module module;
  InitInstance* init = nullptr;
  ListCall* dispose = nullptr;
  ListCall* start_add = nullptr;
  Add* add = nullptr;
  AddText* add_string = nullptr;
  AddNumber* add_short = nullptr;
  AddNumber* add_long = nullptr;
  AddBoolean* add_boolean = nullptr;
  Get* get = nullptr;
  GetText* get_string = nullptr;
  GetShort* get_short = nullptr;
  GetLong* get_long = nullptr;
  GetBoolean* get_boolean = nullptr;
  // Kept apart from the pointers because a failed bind can leave some of them set; only this flag
  // says that the whole table may be used.
  bool bound = false;

  // All or nothing: one ordinal that does not resolve makes the result false, and then even the
  // entries that were found go unused.
  bool bind() {
    if (!module.load("KMRTOKEN")) return false;
    // The ordinal and the function type must be changed as a pair. The compiler cannot check that
    // an ordinal has the signature named here, and a mismatch would only show when the call is
    // made.
    init = module.function<InitInstance>(18);
    dispose = module.function<ListCall>(19);
    start_add = module.function<ListCall>(20);
    add = module.function<Add>(21);
    add_string = module.function<AddText>(22);
    add_short = module.function<AddNumber>(23);
    add_long = module.function<AddNumber>(24);
    add_boolean = module.function<AddBoolean>(25);
    // The ordinals jump from 25 to 28 here, so they cannot be derived by counting on from the line
    // before.
    get = module.function<Get>(28);
    get_string = module.function<GetText>(29);
    get_short = module.function<GetShort>(30);
    get_long = module.function<GetLong>(31);
    get_boolean = module.function<GetBoolean>(32);
    return init && dispose && start_add && add && add_string && add_short && add_long && add_boolean && get &&
           get_string && get_short && get_long && get_boolean;
  }
};

const TokenLibrary* library() {
  static std::once_flag once;
  static TokenLibrary token_library;
  // Threads that arrive during the first binding wait here until it ends and then see its result.
  // A bind that returned false counts as done too: it is not tried again while the process runs.
  std::call_once(once, [] { token_library.bound = token_library.bind(); });
  return token_library.bound ? &token_library : nullptr;
}

}  // namespace

TokenList* tok_init_instance() {
  const TokenLibrary* lib = library();
  return lib ? lib->init() : nullptr;
}

void tok_dispose_instance(TokenList* list) {
  if (const TokenLibrary* lib = library()) lib->dispose(list);
}

void tok_start_add(TokenList* list) {
  if (const TokenLibrary* lib = library()) lib->start_add(list);
}

// The id is widened from 16 to 32 bits with its sign, so -1 arrives as -1 and not as 65535.
uint32_t tok_add(TokenList* list, int16_t id) {
  const TokenLibrary* lib = library();
  return lib ? lib->add(list, id) : 0;
}

uint32_t tok_add_string(TokenList* list, int16_t id, const char* text) {
  const TokenLibrary* lib = library();
  return lib ? lib->add_string(list, id, text) : 0;
}

uint32_t tok_add_short(TokenList* list, int16_t id, int16_t decimals, int16_t value) {
  const TokenLibrary* lib = library();
  return lib ? lib->add_short(list, id, decimals, value) : 0;
}

uint32_t tok_add_long(TokenList* list, int16_t id, int16_t decimals, int32_t value) {
  const TokenLibrary* lib = library();
  return lib ? lib->add_long(list, id, decimals, value) : 0;
}

uint32_t tok_add_boolean(TokenList* list, int16_t id, int16_t flag) {
  const TokenLibrary* lib = library();
  return lib ? lib->add_boolean(list, id, flag) : 0;
}

int16_t tok_get(TokenList* list, int16_t id, uint32_t occurrence) {
  const TokenLibrary* lib = library();
  return lib ? lib->get(list, id, occurrence) : 0;
}

int16_t tok_get_string(TokenList* list, int16_t id, uint32_t occurrence, const char** text) {
  // Static, so that the pointer handed out stays valid after the return.
  static const char kEmpty[] = "";
  const TokenLibrary* lib = library();
  // With the library bound, the output is left entirely to it; the fallback below writes through
  // text, which must therefore not be null.
  if (lib) return lib->get_string(list, id, occurrence, text);
  *text = kEmpty;
  return 0;
}

// The fallback sets the value as well as returning 0, so a caller that ignores the result still
// reads a defined number.
int16_t tok_get_short(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int16_t rounding,
                      int16_t* value) {
  const TokenLibrary* lib = library();
  if (lib) return lib->get_short(list, id, occurrence, decimals, rounding, value);
  *value = 0;
  return 0;
}

int16_t tok_get_long(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int16_t rounding,
                     int32_t* value) {
  const TokenLibrary* lib = library();
  if (lib) return lib->get_long(list, id, occurrence, decimals, rounding, value);
  *value = 0;
  return 0;
}

int16_t tok_get_boolean(TokenList* list, int16_t id, uint32_t occurrence, int16_t* flag) {
  const TokenLibrary* lib = library();
  if (lib) return lib->get_boolean(list, id, occurrence, flag);
  *flag = 0;
  return 0;
}

}  // namespace foundation::interim
