// The printer language families and which models speak each.
#pragma once

#include <cstdint>

namespace labelengine {

enum class Family { kNone, kDpl, kZpl, kSbpl, kExcl, kMpcl };

Family family_of(uint16_t model);

}  // namespace labelengine
