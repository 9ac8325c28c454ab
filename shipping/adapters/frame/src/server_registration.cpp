// Running an adapter server's registry script and type library description.
#include "adapters/frame/server_registration.h"

#include <string>

#include "platform/com/registrar.h"
#include "platform/com/server.h"
#include "platform/module.h"

namespace adapterframe {
namespace {

using namespace platform::com;

// Registers and unregisters a COM server by finding the module's path from the address of its
// resource table, binding it to MODULE and running each script in the order listed, with the type
// library last in both directions. A script id that is not found yields an empty script text.
std::string script_of(const ServerModule& module, std::uint32_t id) {
  const auto bytes = platform::find_resource(module.resources, RESOURCE_REGISTRY, id);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string();
}

std::string path_of(const ServerModule& module) {
  return module_path_of(reinterpret_cast<const void*>(module.resources));
}

}  // namespace

HRESULT register_server(const ServerModule& module) {
  try {
    const std::string path = path_of(module);
    const ScriptVariable variables[] = {{"MODULE", path}};
    for (const std::uint32_t id : module.scripts) {
      // Stops at the first failure without undoing earlier scripts; the type library is then not
      // registered.
      if (const HRESULT hr = register_script(script_of(module, id), variables); FAILED(hr)) return hr;
    }
    return register_type_library(module.type_library, path);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT unregister_server(const ServerModule& module) {
  try {
    const std::string path = path_of(module);
    const ScriptVariable variables[] = {{"MODULE", path}};
    // Results are dropped so that one failing script does not keep the rest from being tried.
    for (const std::uint32_t id : module.scripts) unregister_script(script_of(module, id), variables);
    unregister_type_library(module.type_library);
  } catch (...) {
  }
  return S_OK;
}

}  // namespace adapterframe
