// Type library registration: the registry entries by which a server's type library and the
// interfaces it describes are found.
//
//   TypeLib\{libid}\<major>.<minor>             = help text
//   TypeLib\{libid}\<major>.<minor>\<lcid>\win64 = the module's path   (lcid in hex, 0 for neutral)
//   TypeLib\{libid}\<major>.<minor>\FLAGS        = "0"
//   TypeLib\{libid}\<major>.<minor>\HELPDIR      = the module's directory
//   Interface\{iid}                              = the interface's name
//   Interface\{iid}\ProxyStubClsid32            = the automation marshaller's CLSID
//   Interface\{iid}\TypeLib                      = {libid}, value Version "<major>.<minor>"
//
// The library itself (its members, dispatch identifiers) is the server's own description
// (dispatch_object.h); only its registration lives in the registry. Registry errors come back as
// HRESULT_FROM_WIN32.
#pragma once

#include <span>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace platform::com {

struct TypeLibraryInterface {
  IID iid;
  std::string_view name;
};

struct TypeLibrary {
  GUID libid;
  WORD major;
  WORD minor;
  LCID locale;
  std::string_view help;
  std::span<const TypeLibraryInterface> interfaces;
};

inline constexpr CLSID CLSID_AutomationMarshaller = make_guid("00020424-0000-0000-C000-000000000046");

HRESULT register_type_library(const TypeLibrary& library, std::string_view module_path);
// Removes the version's entries and its interfaces, except an interface whose TypeLib entry names
// another library (which registered it last); the library's key goes when no version is left.
HRESULT unregister_type_library(const TypeLibrary& library);

}  // namespace platform::com
