// Binding KMRTOKEN by name.
#include "token_library.h"

namespace listbridge {
namespace {

template <typename Function>
bool bind(const platform::Module& module, const char* name, Function** entry) {
  *entry = module.function<Function>(name);
  return *entry != nullptr;
}

}  // namespace

bool TokenLibrary::load() {
  if (!module_.load("KMRTOKEN")) return false;
  TokenCalls& c = calls_;
  const bool bound = bind(module_, "_TOKEN_INITINSTANCE32", &c.init_instance) &&
                     bind(module_, "_TOKEN_DISPOSEINSTANCE32", &c.dispose_instance) &&
                     bind(module_, "_TOKEN_STARTADD32", &c.start_add) && bind(module_, "_TOKEN_ADD32", &c.add) &&
                     bind(module_, "_TOKEN_ADDSTRING32", &c.add_string) &&
                     bind(module_, "_TOKEN_ADDLONG32", &c.add_long) &&
                     bind(module_, "_TOKEN_ADDSHORT32", &c.add_short) &&
                     bind(module_, "_TOKEN_ADDBOOLEAN32", &c.add_boolean) &&
                     bind(module_, "_TOKEN_IPCREAD32", &c.ipc_read) &&
                     bind(module_, "_TOKEN_IPCWRITE32", &c.ipc_write) && bind(module_, "_TOKEN_GET32", &c.get) &&
                     bind(module_, "_TOKEN_GETSTRING32", &c.get_string);
  if (!bound) module_.free();
  return bound;
}

}  // namespace listbridge
