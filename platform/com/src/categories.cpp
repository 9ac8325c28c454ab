// Component category entries.
#include "platform/com/categories.h"

#include <cstdio>
#include <string>

#include "platform/registry.h"

namespace platform::com {
namespace {

// Records component categories in the registry: a category's description is stored per locale, and
// a class lists its categories as subkeys of its own key. The presence of such a subkey is the
// whole record, so registering creates it, unregistering deletes it and the query just tries to
// open it. Paths below a class come from one helper, which keeps the three class functions in
// agreement.
HRESULT from_win32(long error) { return HRESULT_FROM_WIN32(static_cast<uint32_t>(error)); }

std::string implemented(REFCLSID clsid) { return "CLSID\\" + guid_to_string(clsid) + "\\Implemented Categories"; }

}  // namespace

HRESULT register_category(REFGUID catid, LCID locale, std::string_view description) {
  char name[16];
  // The value name is the locale in lower-case hex without padding: 1033 becomes "409".
  std::snprintf(name, sizeof name, "%x", locale);
  RegKey key;
  long error = key.create(HKEY_CLASSES_ROOT, "Component Categories\\" + guid_to_string(catid));
  if (error == ERROR_SUCCESS) error = key.set_string(name, description);
  return from_win32(error);
}

HRESULT register_class_implemented_categories(REFCLSID clsid, std::span<const CATID> catids) {
  for (const CATID& catid : catids) {
    RegKey key;
    // The first failure ends the loop, and the keys made before it stay.
    if (const long error = key.create(HKEY_CLASSES_ROOT, implemented(clsid) + "\\" + guid_to_string(catid));
        error != ERROR_SUCCESS) {
      return from_win32(error);
    }
  }
  return S_OK;
}

HRESULT unregister_class_implemented_categories(REFCLSID clsid, std::span<const CATID> catids) {
  RegKey key;
  if (key.open(HKEY_CLASSES_ROOT, implemented(clsid)) != ERROR_SUCCESS) return S_OK;
  for (const CATID& catid : catids) {
    const long error = key.delete_key(guid_to_string(catid));
    if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) return from_win32(error);
  }
  std::string left;
  // The parent goes only once no category is left below it, so categories missing from catids
  // survive.
  if (key.enum_key(0, &left) == ERROR_NO_MORE_ITEMS) {
    key.close();
    const long error = RegKey(HKEY_CLASSES_ROOT).delete_key(implemented(clsid));
    if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) return from_win32(error);
  }
  return S_OK;
}

bool class_implements_category(REFCLSID clsid, REFGUID catid) {
  RegKey key;
  return key.open(HKEY_CLASSES_ROOT, implemented(clsid) + "\\" + guid_to_string(catid)) == ERROR_SUCCESS;
}

}  // namespace platform::com
