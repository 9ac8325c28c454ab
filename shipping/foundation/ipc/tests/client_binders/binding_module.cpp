// A format module's view of the resource library: it adopts the host's instance through the
// binding it is handed and reads a record with it, through its own copy of the stubs.
#include <cstring>

#include "foundation/ipc/resource_stubs.h"
#include "platform/export.h"

extern "C" API_EXPORT int module_read_resource(const foundation::ResourceBinding* binding, int16_t id, char* out,
                                               uint32_t size) {
  foundation::res_adopt_binding(*binding);
  const void* data = foundation::res_get(id);
  uint32_t length = foundation::res_size_of(id);
  if (data == nullptr || length >= size) return 0;
  std::memcpy(out, data, length);
  out[length] = '\0';
  foundation::res_release(id);
  return 1;
}
