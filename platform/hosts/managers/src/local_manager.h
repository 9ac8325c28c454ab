// The local manager's pipe "\pipe\vxm" as the stand-in serves it: framed token lists (a 4-byte
// little-endian payload length, then items of a 16-bit id and a NUL-ended text), REGISTER
// answered with CODE 0, or 335 while the same program of the same machine is registered on
// another open connection, UNREGISTER with CODE 0, anything else with CODE 3.
#pragma once

#include <atomic>

namespace platform::hosts {

// Serves until stop is set; 0, or the error of creating the pipe.
int serve_local_manager(const std::atomic<bool>& stop);

}  // namespace platform::hosts
