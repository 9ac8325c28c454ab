// The rows the rate servers' seed data shares in form.
#include "foundation/tables/seed_tables.h"

#include "foundation/base/date.h"
#include "foundation/tables/date_list.h"
#include "foundation/tables/switch_table.h"

namespace foundation {

// Builds seed rows and stores seed data under free resource ids. Each successful take moves the
// starting point past the id it used, so if 200 is taken the next search begins at 201; a failed
// write leaves the starting point where it was.
std::optional<int16_t> SeedResourceIds::take(std::span<const uint8_t> bytes) {
  std::optional<int16_t> id = res_next_free_id(resources_, next_);
  if (!id || !resources_.write(*id, bytes)) return std::nullopt;
  next_ = static_cast<int16_t>(*id + 1);
  return id;
}

// The name serves as both company and symbol; the contact and address are the same for each
// shipper seeded here.
void seed_shipper_head(ShipperHead& head, int16_t id, const std::string& name, int16_t country) {
  head.id = id;
  head.configured = 1;
  head.country = country;
  seed_text(head.company, name);
  seed_text(head.contact, "Shipping Desk");
  seed_text(head.address1, "100 Peachtree St");
  seed_text(head.city, "Atlanta");
  seed_text(head.state, "GA");
  seed_text(head.postal, "30301");
  seed_text(head.phone, "4045550100");
  seed_text(head.symbol, name);
}

FieldRow seed_field_row(int16_t id, const char* name, uint16_t offset, uint16_t length, uint16_t key_type) {
  FieldRow row{};
  // The row keeps its numbers as raw bytes, so they are copied in, in the machine's byte order.
  std::memcpy(row.id, &id, 2);
  seed_text(row.name, name);
  std::memcpy(row.offset, &offset, 2);
  std::memcpy(row.length, &length, 2);
  std::memcpy(row.key_type, &key_type, 2);
  row.flags = kSwitchListed;
  return row;
}

// Rows follow the order of the days given, with no header before them; no days give no bytes.
std::vector<uint8_t> seed_holidays(std::span<const SeedHoliday> days) {
  std::vector<uint8_t> bytes;
  for (const SeedHoliday& day : days) {
    DateRec date{};
    date.year = static_cast<int16_t>(day.year);
    date.month = static_cast<int16_t>(day.month);
    date.day = static_cast<int16_t>(day.day);
    DateListRow row{};
    row.date = date_to_long(date);
    seed_text(row.name, day.name);
    seed_append(bytes, row);
  }
  return bytes;
}

}  // namespace foundation
