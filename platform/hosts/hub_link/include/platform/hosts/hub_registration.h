// Registering a stand-in with the shipping server the way the family's programs do: through the
// client library DRAVENPO, loaded by name (the program's directory first) and its export bound
// by name. The library reads the switches -s and -a from this process's command line.
#pragma once

#include <cstdint>
#include <string>

#include "platform/hosts/frame_link.h"

namespace platform::hosts {

// The connection record the library fills: 32 bytes, kind and handle first.
struct RegisteredConnection {
  uint16_t kind;
  uint16_t reserved1;
  uint32_t handle;
  uint8_t rest[24];
};
static_assert(sizeof(RegisteredConnection) == 32);

// true with the open connection in *link; false with the library's message (or why the library
// could not be used) in *message.
bool register_with_hub(int16_t program, FrameLink* link, std::string* message);

}  // namespace platform::hosts
