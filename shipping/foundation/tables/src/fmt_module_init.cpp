// The module side of message 9.
#include "foundation/tables/fmt_contract.h"
#include "foundation/ipc/resource_stubs.h"

namespace foundation {

int16_t fmt_init_module(void* host_data) {
  if (host_data != nullptr) res_adopt_binding(*static_cast<const ResourceBinding*>(host_data));
  return 0;
}

}  // namespace foundation
