// The payload limit of frame readers, from the family's registry key.
#include "foundation/ipc/ipc_frame.h"
#include "platform/registry.h"

namespace foundation {

uint64_t read_frame_payload_limit() {
  platform::RegKey key;
  uint32_t limit = 0;
  if (key.open(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport") != platform::ERROR_SUCCESS ||
      key.query_dword("MAXPAYLOAD", &limit) != platform::ERROR_SUCCESS || limit == 0) {
    return kDefaultFramePayloadLimit;
  }
  return limit;
}

uint64_t frame_payload_limit() {
  static const uint64_t limit = read_frame_payload_limit();
  return limit;
}

}  // namespace foundation
