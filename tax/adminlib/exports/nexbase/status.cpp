// Checks of the addresses NEXBASE's exports are given.
#include "status.h"

namespace adminlib {

bool addresses_given(const void* record, const void* flag) {
  if (record != nullptr && flag != nullptr) return true;
  taxdata::netio_last_error().set(taxdata::io_kind::data, taxdata::IoOp::none, __LINE__, "netiodb", "",
                                  taxdata::data_detail::buffer_address);
  return false;
}

}  // namespace adminlib
