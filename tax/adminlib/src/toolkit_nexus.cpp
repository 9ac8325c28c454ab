// The toolkit library's open of the nexus files.
#include "adminlib/toolkit_nexus.h"

#include "adminlib/toolkit_errors.h"
#include "taxdata/nexus_files.h"

namespace adminlib {

bool toolkit_open_nexus(char mode) {
  if (taxdata::netio_open_nexus_files(mode)) return true;
  toolkit_take_nexus_error();
  return false;
}

bool toolkit_close_nexus() {
  if (taxdata::netio_close_nexus_files()) return true;
  toolkit_take_nexus_error();
  return false;
}

}  // namespace adminlib
