// Message 9, sent once at link time to a module's first export: the module takes the host's
// resource binding (its resource calls then reach the host's resource instance) and binds the
// record manager for its own Transaction Manager calls on the host's open files. Modules differ
// in which of the two they do first.
#pragma once

#include <cstdint>

namespace fmtframe {

enum class InitOrder {
  kAdoptThenBind,
  kBindThenAdopt,
};

// host_data: the host's ResourceBinding, or null when it has none (nothing is adopted). 0.
int16_t frame_init(void* host_data, InitOrder order);

}  // namespace fmtframe
