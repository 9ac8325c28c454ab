// Type library registration entries.
#include "platform/com/type_library.h"

#include <cstdio>
#include <string>

#include "platform/com/registrar.h"
#include "platform/registry.h"

namespace platform::com {
namespace {

// Registering and unregistering both build the version key from this text, so the two must keep
// the same format: major 1 and minor 0 give "1.0".
std::string version_text(const TypeLibrary& library) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u", library.major, library.minor);
  return text;
}

// HRESULT_FROM_WIN32 leaves zero as zero, so ERROR_SUCCESS comes out as S_OK and callers can pass
// a result through without testing it first.
HRESULT from_win32(long error) { return HRESULT_FROM_WIN32(static_cast<uint32_t>(error)); }

long set_default(const RegKey& parent, const std::string& subkey, std::string_view text) {
  RegKey key;
  if (const long error = key.create(parent, subkey); error != ERROR_SUCCESS) return error;
  return key.set_string("", text);
}

}  // namespace

HRESULT register_type_library(const TypeLibrary& library, std::string_view module_path) {
  char locale[16];
  // The locale becomes a key name in hexadecimal without a prefix: 0 gives "0" and 0x409 gives
  // "409".
  std::snprintf(locale, sizeof locale, "%x", library.locale);
  const std::string path(module_path);
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash);

  RegKey version;
  // From here each step runs only while error is ERROR_SUCCESS, so the first failure is the one
  // returned. Keys written before it stay in the registry.
  long error =
      version.create(HKEY_CLASSES_ROOT, "TypeLib\\" + guid_to_string(library.libid) + "\\" + version_text(library));
  if (error == ERROR_SUCCESS) error = version.set_string("", library.help);
  if (error == ERROR_SUCCESS) error = set_default(version, std::string(locale) + "\\win64", path);
  if (error == ERROR_SUCCESS) error = set_default(version, "FLAGS", "0");
  if (error == ERROR_SUCCESS) error = set_default(version, "HELPDIR", directory);
  for (const TypeLibraryInterface& entry : library.interfaces) {
    if (error != ERROR_SUCCESS) break;
    RegKey key;
    error = key.create(HKEY_CLASSES_ROOT, "Interface\\" + guid_to_string(entry.iid));
    if (error == ERROR_SUCCESS) error = key.set_string("", entry.name);
    if (error == ERROR_SUCCESS)
      error = set_default(key, "ProxyStubClsid32", guid_to_string(CLSID_AutomationMarshaller));
    if (error == ERROR_SUCCESS) error = set_default(key, "TypeLib", guid_to_string(library.libid));
    RegKey typelib;
    // set_default keeps its key to itself, so the TypeLib key is opened again to add the named
    // Version value beside the default one.
    if (error == ERROR_SUCCESS) error = typelib.open(key, "TypeLib");
    if (error == ERROR_SUCCESS) error = typelib.set_string("Version", version_text(library));
  }
  return from_win32(error);
}

HRESULT unregister_type_library(const TypeLibrary& library) {
  // An interface that another library registered last (two libraries may describe one interface)
  // is that library's to remove.
  const std::string libid = guid_to_string(library.libid);
  for (const TypeLibraryInterface& entry : library.interfaces) {
    const std::string interface_key = "Interface\\" + guid_to_string(entry.iid);
    RegKey owner;
    std::string owner_libid;
    if (owner.open(HKEY_CLASSES_ROOT, interface_key + "\\TypeLib") == ERROR_SUCCESS &&
        owner.query_string("", &owner_libid) == ERROR_SUCCESS) {
      GUID owner_guid{};
      // Only an owner that parses as a GUID and differs from this library keeps its key. A missing
      // or unreadable owner falls through to the deletion.
      if (guid_from_string(owner_libid, &owner_guid) && owner_guid != library.libid) continue;
    }
    owner.close();
    const long error = delete_key_tree(RegKey(HKEY_CLASSES_ROOT), interface_key);
    // A key that is already gone counts as removed, so unregistering twice, or after a partial
    // registration, still succeeds.
    if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) return from_win32(error);
  }
  const std::string library_key = "TypeLib\\" + libid;
  long error = delete_key_tree(RegKey(HKEY_CLASSES_ROOT), library_key + "\\" + version_text(library));
  if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) return from_win32(error);
  RegKey key;
  if (key.open(HKEY_CLASSES_ROOT, library_key) != ERROR_SUCCESS) return S_OK;
  std::string other_version;
  // No subkey at index 0 means no version is left. With 1.0 and 2.0 registered, removing 1.0
  // leaves the library key in place for 2.0.
  if (key.enum_key(0, &other_version) == ERROR_NO_MORE_ITEMS) {
    key.close();
    error = RegKey(HKEY_CLASSES_ROOT).delete_key(library_key);
    if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) return from_win32(error);
  }
  return S_OK;
}

}  // namespace platform::com
