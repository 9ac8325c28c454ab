#include "shiphub/tables/hub_data.h"

namespace shiphub {

HubData& hub_data() {
  static HubData* data = new HubData;  // used by request threads until the process ends
  return *data;
}

}  // namespace shiphub
