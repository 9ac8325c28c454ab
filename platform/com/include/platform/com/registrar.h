// Registry scripts: the text in which a server describes the keys it registers, run to register
// and again to unregister.
//
//   HKCR
//   {
//     QuorvantaTGX.Sample = s 'Sample Class'
//     {
//       CLSID = s '{...}'
//     }
//     NoRemove CLSID
//     {
//       ForceRemove {...} = s 'Sample Class'
//       {
//         InprocServer32 = s '%MODULE%'
//         {
//           val ThreadingModel = s 'Both'
//         }
//       }
//     }
//   }
//
// Tokens are separated by white space; names are bare or quoted ('...', with '' for a quote).
// Roots: HKCR / HKEY_CLASSES_ROOT, HKLM / HKEY_LOCAL_MACHINE, HKCU / HKEY_CURRENT_USER. A key may
// set its default value ("= type 'data'") and hold keys and named values ("val name = type
// 'data'"); types are s (text), d (a number, decimal or 0x hex, stored as a dword) and b (hex
// bytes). %NAME% is replaced by the caller's variable of that name (%% is a percent sign), in
// names and data alike, after the script is split into tokens, so no value can change its shape.
//
// Registering creates every key and sets its values; a ForceRemove key is first deleted with all
// below it. Unregistering deletes a ForceRemove key with all below it; handles the keys of any
// other key first and deletes the values the script names; then deletes that key unless it is
// marked NoRemove or still has keys below it. Keys that are missing are passed over.
//
// Results: S_OK; E_INVALIDARG for a script that cannot be read or names an unknown variable (no
// key is touched then); a registry error e as HRESULT_FROM_WIN32(e), the work done before it
// staying done.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/com/hresult.h"
#include "platform/registry.h"

namespace platform::com {

// The resource type under which a module carries its registry scripts (module_tables.h).
inline constexpr uint32_t RESOURCE_REGISTRY = 0x100;

struct ScriptVariable {
  std::string_view name;  // without the percent signs, for example "MODULE"
  std::string_view value;
};

HRESULT register_script(std::string_view script, std::span<const ScriptVariable> variables);
HRESULT unregister_script(std::string_view script, std::span<const ScriptVariable> variables);

// Deletes parent\subkey with every key below it; ERROR_FILE_NOT_FOUND when it is missing.
long delete_key_tree(const RegKey& parent, std::string_view subkey);

}  // namespace platform::com
