// From a model to its language.
#include "language.h"

namespace labelengine {

// Maps a model to its family's shared, static function table, which callers must not free; a null
// result is how callers detect an unsupported model.
const Language* language_of(uint16_t model) {
  switch (family_of(model)) {
    case Family::kDpl:
      return &kDplLanguage;
    case Family::kZpl:
      return &kZplLanguage;
    case Family::kSbpl:
      return &kSbplLanguage;
    case Family::kExcl:
      return &kExclLanguage;
    case Family::kMpcl:
      return &kMpclLanguage;
    case Family::kNone:
      break;
  }
  return nullptr;
}

}  // namespace labelengine
