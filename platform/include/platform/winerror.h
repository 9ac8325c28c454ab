// The Windows error numbers under their plain names in namespace platform, for the facilities
// whose callers compare results with them (registry, services, named objects).
#pragma once

#include "platform/win_errors.h"

namespace platform {
using namespace win;
}  // namespace platform
