/*
 * Sorts service numbers into domestic and other; unlisted numbers count as not domestic.
 */
#include "ups/rating/ups_services.h"

namespace ups {

bool ups_is_domestic_service(int16_t service) {
  switch (service) {
    case 1: case 2: case 3: case 4: case 8: case 24: case 25: return true;
    default: return false;
  }
}

}  // namespace ups
