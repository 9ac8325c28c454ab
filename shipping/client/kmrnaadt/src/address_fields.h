// Field access to an address record in either layout: the same names and rules for both, with
// the widths and offsets of the layout that the record's flags name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/tables/address_record.h"

namespace kmrnaadt {

enum class Field { company, contact, address1, address2, city, state, postal, country_name, phone };

struct FieldSpot {
  size_t offset;
  size_t size;  // with the terminator
};

class AddressReader {
 public:
  explicit AddressReader(const void* record);

  bool expanded() const { return expanded_; }
  size_t size() const { return expanded_ ? sizeof(AddressRecord) : sizeof(StandardAddressRecord); }
  int16_t country() const;
  bool residential() const { return (bytes_[0] & kAddressResidential) != 0; }
  uint32_t zip_number() const;
  // The field's text up to its terminator (or its width, for a field that lacks one).
  std::string_view text(Field field) const;
  // The characters the field holds besides its terminator.
  size_t capacity(Field field) const { return spot(field).size - 1; }

 protected:
  FieldSpot spot(Field field) const;
  size_t zip_offset() const;

  const uint8_t* bytes_;
  bool expanded_;
};

class AddressView : public AddressReader {
 public:
  explicit AddressView(void* record) : AddressReader(record), writable_(static_cast<uint8_t*>(record)) {}

  void set_country(int16_t id);
  void set_residential(bool on);
  void set_zip_number(uint32_t value);
  // Stores at most capacity() characters and NUL-fills the rest of the field.
  void set_text(Field field, std::string_view text);
  // Zeroes every byte of the layout, keeping the layout bits.
  void clear();

 private:
  uint8_t* writable_;
};

// Copies at most n characters of a C text (null counts as empty), without blanks at either end.
std::string_view trimmed_prefix(const char* text, size_t n);

}  // namespace kmrnaadt
