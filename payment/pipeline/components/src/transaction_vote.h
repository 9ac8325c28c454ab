// The error level of an Execute call, and in the voting build the component's vote in the
// transaction it runs in.
#pragma once

#include "platform/com/types.h"

namespace cardpipe {

// Writes the level (when there is a place for it). cardpipemts then votes in the calling
// thread's transaction, when there is one: complete for levels 1 and 2, abort for any other.
void SetErrorLevel(platform::com::LONG* error_level, platform::com::LONG level);

}  // namespace cardpipe
