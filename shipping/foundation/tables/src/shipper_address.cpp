// The shipper head as an address record.
#include "foundation/tables/shipper_address.h"

#include "foundation/base/text_fields.h"

namespace foundation {
namespace {

// The head's field, ended wherever it stands, cut to the record's field.
template <size_t To, size_t From>
void copy_field(char (&to)[To], const char (&from)[From]) {
  char text[From + 1];
  str_copy_max(text, from, From);
  str_copy_max(to, text, To - 1);
}

}  // namespace

AddressRecord shp_address_record(const ShipperHead& head) {
  AddressRecord record{};
  record.flags = kAddressExpanded;
  record.country_id = head.country;
  copy_field(record.company, head.company);
  copy_field(record.contact, head.contact);
  copy_field(record.address1, head.address1);
  copy_field(record.address2, head.address2);
  copy_field(record.city, head.city);
  copy_field(record.state, head.state);
  copy_field(record.postal, head.postal);
  copy_field(record.phone, head.phone);
  return record;
}

}  // namespace foundation
