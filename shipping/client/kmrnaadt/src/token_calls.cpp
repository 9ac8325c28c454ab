// KMRTOKEN bound by ordinal on first use.
#include "token_calls.h"

#include "platform/module.h"

namespace kmrnaadt {
namespace {

using AddString = uint32_t(TokenList*, int32_t, const char*);
using GetString = int16_t(TokenList*, int32_t, uint32_t, const char**);

struct TokenLibrary {
  platform::Module module;
  AddString* add_string = nullptr;
  GetString* get_string = nullptr;

  bool bind() {
    if (add_string != nullptr && get_string != nullptr) return true;
    if (!module.loaded() && !module.load("KMRTOKEN")) return false;
    add_string = module.function<AddString>(22);
    get_string = module.function<GetString>(29);
    return add_string != nullptr && get_string != nullptr;
  }
};

TokenLibrary& library() {
  static TokenLibrary token_library;
  return token_library;
}

}  // namespace

bool token_add_text(TokenList* list, int32_t id, const char* text) {
  return library().bind() && library().add_string(list, id, text) != 0;
}

bool token_get_text(TokenList* list, int32_t id, uint32_t occurrence, const char** text) {
  return library().bind() && library().get_string(list, id, occurrence, text) != 0;
}

}  // namespace kmrnaadt
