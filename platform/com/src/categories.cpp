// Implemented categories in the registry stand-in.
#include "platform/com/categories.h"

#include "platform/registry.h"
#include "platform/winerror.h"

namespace platform::com {
namespace {

std::string braced(std::string_view id) {
  std::string bare;
  for (char c : id)
    if (c != '{' && c != '}') bare += c;
  return "{" + bare + "}";
}

}  // namespace

std::string implemented_category_key(std::string_view clsid, std::string_view catid) {
  return "CLSID\\" + braced(clsid) + "\\Implemented Categories\\" + braced(catid);
}

long register_class_category(std::string_view clsid, std::string_view catid) {
  RegKey key;
  return key.create(HKEY_CLASSES_ROOT, implemented_category_key(clsid, catid));
}

long unregister_class_category(std::string_view clsid, std::string_view catid) {
  RegKey root(HKEY_CLASSES_ROOT);
  return root.delete_key(implemented_category_key(clsid, catid));
}

bool class_implements_category(std::string_view clsid, std::string_view catid) {
  RegKey key;
  return key.open(HKEY_CLASSES_ROOT, implemented_category_key(clsid, catid)) == win::ERROR_SUCCESS;
}

}  // namespace platform::com
