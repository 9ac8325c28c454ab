// UPS service codes as the carrier code and the documents tell them apart.
#pragma once

#include <cstdint>

namespace ups {

// The domestic services: 1 Ground, 2 Next Day Air, 3 Next Day Air Saver, 4 2nd Day Air, 8 3 Day
// Select, 24 Early A.M. and 25 2nd Day Air A.M.
bool ups_is_domestic_service(int16_t service);

}  // namespace ups
