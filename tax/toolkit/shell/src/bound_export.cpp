/*
 * Looks up an exported function by library and name, keeping each loaded library in a static map
 * so that later lookups reuse it.
 */
#include "shell/bound_export.h"

#include <map>
#include <memory>

#include "platform/module.h"

namespace shell {

void* BoundExport(const char* library, const char* name, std::string& why) {
  static std::map<std::string, std::unique_ptr<platform::Module>> modules;
  std::unique_ptr<platform::Module>& module = modules[library];
  // A failed load leaves the entry null, so the next call tries again.
  if (!module) {
    auto loaded = std::make_unique<platform::Module>();
    if (!loaded->load(library)) {
      why = platform::module_error();
      return nullptr;
    }
    module = std::move(loaded);
  }
  void* function = module->symbol(name);
  if (function == nullptr) why = platform::module_error();
  return function;
}

}  // namespace shell
