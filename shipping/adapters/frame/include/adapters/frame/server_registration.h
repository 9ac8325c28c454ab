// The self-registration of an adapter's in-process COM server: the registry scripts its resources
// carry, run in order with %MODULE% set to the module's path, and its type library description. The
// module's own DllRegisterServer and DllUnregisterServer hand over to these.
#pragma once

#include <cstdint>
#include <span>

#include "platform/com/hresult.h"
#include "platform/com/type_library.h"
#include "platform/module_tables.h"

namespace adapterframe {

struct ServerModule {
  const ModuleResource* resources;  // the module's own table: it holds the script, and its address the path
  std::span<const std::uint32_t> scripts;  // the registry scripts' resource ids
  const platform::com::TypeLibrary& type_library;
};

// The first script's failure, else the type library's; E_OUTOFMEMORY when memory runs out.
[[nodiscard]] platform::com::HRESULT register_server(const ServerModule& module);
// S_OK always: what cannot be removed is left.
[[nodiscard]] platform::com::HRESULT unregister_server(const ServerModule& module);

}  // namespace adapterframe
