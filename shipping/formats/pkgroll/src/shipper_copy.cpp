// The documents' copy of a shipper row.
#include "pkgroll/shipper_copy.h"

#include <cstring>

namespace pkgroll {
namespace {

// Copies a raw shipper row into a structure of its own, then ends its text fields with a
// terminator in their last byte, so that a completely filled field still reads as a C string.
template <size_t N>
void end_text(char (&field)[N]) {
  field[N - 1] = '\0';
}

}  // namespace

foundation::UpsShipperRecord copy_shipper(const uint8_t* record) {
  foundation::UpsShipperRecord shipper{};
  // The row must hold at least sizeof shipper bytes.
  std::memcpy(&shipper, record, sizeof shipper);
  foundation::ShipperHead& head = shipper.head;
  end_text(head.company);
  end_text(head.contact);
  end_text(head.address1);
  end_text(head.address2);
  end_text(head.city);
  end_text(head.state);
  end_text(head.postal);
  end_text(head.phone);
  end_text(head.symbol);
  end_text(shipper.account);
  end_text(shipper.cwt_account);
  return shipper;
}

}  // namespace pkgroll
