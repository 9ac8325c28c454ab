// The two layouts' field positions and the little-endian numbers inside them.
#include "address_fields.h"

#include <cctype>
#include <cstring>

namespace kmrnaadt {
namespace {

// The rows must stand in the order of the Field enum, because spot() uses the enum's value as the
// index: Field::city is 4 and takes the fifth row. The same holds for the standard table below, so
// a new field needs a row at the same place in both.
constexpr FieldSpot kExpanded[] = {
    {offsetof(AddressRecord, company), sizeof(AddressRecord::company)},
    {offsetof(AddressRecord, contact), sizeof(AddressRecord::contact)},
    {offsetof(AddressRecord, address1), sizeof(AddressRecord::address1)},
    {offsetof(AddressRecord, address2), sizeof(AddressRecord::address2)},
    {offsetof(AddressRecord, city), sizeof(AddressRecord::city)},
    {offsetof(AddressRecord, state), sizeof(AddressRecord::state)},
    {offsetof(AddressRecord, postal), sizeof(AddressRecord::postal)},
    {offsetof(AddressRecord, country_name), sizeof(AddressRecord::country_name)},
    {offsetof(AddressRecord, phone), sizeof(AddressRecord::phone)},
};

constexpr FieldSpot kStandard[] = {
    {offsetof(StandardAddressRecord, company), sizeof(StandardAddressRecord::company)},
    {offsetof(StandardAddressRecord, contact), sizeof(StandardAddressRecord::contact)},
    {offsetof(StandardAddressRecord, address1), sizeof(StandardAddressRecord::address1)},
    {offsetof(StandardAddressRecord, address2), sizeof(StandardAddressRecord::address2)},
    {offsetof(StandardAddressRecord, city), sizeof(StandardAddressRecord::city)},
    {offsetof(StandardAddressRecord, state), sizeof(StandardAddressRecord::state)},
    {offsetof(StandardAddressRecord, postal), sizeof(StandardAddressRecord::postal)},
    {offsetof(StandardAddressRecord, country_name), sizeof(StandardAddressRecord::country_name)},
    {offsetof(StandardAddressRecord, phone), sizeof(StandardAddressRecord::phone)},
};

// The country id lies at bytes 2 and 3 in both layouts, so its readers and writers need not ask
// which one they have.
constexpr size_t kCountryOffset = 2;

}  // namespace

// The first byte of the record is read at once, so the record must exist and have its layout bits
// set beforehand. The layout is decided only here; changing those bits later does not change an
// existing reader. bytes_ must stay declared before expanded_, whose initializer uses it.
AddressReader::AddressReader(const void* record)
    : bytes_(static_cast<const uint8_t*>(record)), expanded_((bytes_[0] & kAddressLayoutMask) == kAddressExpanded) {}

FieldSpot AddressReader::spot(Field field) const {
  return (expanded_ ? kExpanded : kStandard)[static_cast<int>(field)];
}

size_t AddressReader::zip_offset() const {
  return expanded_ ? offsetof(AddressRecord, zip_number) : offsetof(StandardAddressRecord, zip_number);
}

// Built from single bytes, so neither alignment nor the machine's byte order matters: 0x39 0x01
// gives 313, and 0xFF 0xFF gives -1.
int16_t AddressReader::country() const {
  return static_cast<int16_t>(bytes_[kCountryOffset] | (bytes_[kCountryOffset + 1] << 8));
}

uint32_t AddressReader::zip_number() const {
  const uint8_t* p = bytes_ + zip_offset();
  // Each byte is widened to unsigned before the shift; otherwise a top byte of 0x80 or more would
  // be shifted into the sign of an int.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// The view points into the record, so it changes with the field and must not outlive the record.
std::string_view AddressReader::text(Field field) const {
  FieldSpot at = spot(field);
  const char* begin = reinterpret_cast<const char*>(bytes_ + at.offset);
  return std::string_view(begin, strnlen(begin, at.size));
}

void AddressView::set_country(int16_t id) {
  auto value = static_cast<uint16_t>(id);
  writable_[kCountryOffset] = static_cast<uint8_t>(value);
  writable_[kCountryOffset + 1] = static_cast<uint8_t>(value >> 8);
}

// The flag shares byte 0 with the layout bits, so only its own bit is touched.
void AddressView::set_residential(bool on) {
  if (on)
    writable_[0] |= kAddressResidential;
  else
    writable_[0] &= static_cast<uint8_t>(~kAddressResidential);
}

void AddressView::set_zip_number(uint32_t value) {
  uint8_t* p = writable_ + zip_offset();
  // Lowest byte first: 90210 is 0x00016062 and is stored as 62 60 01 00.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

void AddressView::set_text(Field field, std::string_view text) {
  FieldSpot at = spot(field);
  // One byte is kept for the terminator, so a field of 11 bytes takes 10 characters and a longer
  // text is cut without notice.
  size_t n = text.size() < at.size - 1 ? text.size() : at.size - 1;
  // The text may come from the field itself (a trimmed copy), so move rather than copy.
  if (n > 0) std::memmove(writable_ + at.offset, text.data(), n);
  // n is at most the size less one, so at least one zero is written and the field always ends in a
  // terminator.
  std::memset(writable_ + at.offset + n, 0, at.size - n);
}

void AddressView::clear() {
  // Saved first, because the fill below wipes the byte that holds it. A standard record ends up
  // with a zero there.
  uint8_t layout = writable_[0] & kAddressLayoutMask;
  std::memset(writable_, 0, size());
  writable_[0] = expanded_ ? layout : 0;
}

// The limit applies before the blanks are removed, so they use it up: two blanks and "AB" with n =
// 3 give "A". The result points into text, which must outlive it.
std::string_view trimmed_prefix(const char* text, size_t n) {
  if (text == nullptr) return {};
  std::string_view view(text, strnlen(text, n));
  while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front()))) view.remove_prefix(1);
  while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back()))) view.remove_suffix(1);
  return view;
}

}  // namespace kmrnaadt
