// The address record of the shipping family in its two layouts.
//
// Both begin with the flags (bit 0 residential; bits 1 to 3 the layout: 0 standard, 1 expanded)
// and the 16-bit signed country id at offset 2. Texts are NUL-terminated in fixed fields. The
// standard layout keeps the older, shorter fields; the expanded one is what newer callers hold.
// Any layout number other than 1 is read as standard, so that a record is never touched beyond
// the smaller size. Multi-byte numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

// Byte-packed as stored and handed between modules.
#pragma pack(push, 1)

// Expanded layout, 278 bytes.
struct AddressRecord {
  uint16_t flags;
  int16_t country_id;
  char company[36];
  char contact[36];
  char address1[36];
  char address2[36];
  char city[36];
  char state[21];
  char postal[11];
  char country_name[31];  // alternate country name, printed in place of the table's
  char phone[21];
  uint32_t zip_number;    // the nine digits of a US ZIP code ("60601" counts as 606010000), else 0
  uint8_t reserved[6];
};

// Standard layout, 235 bytes; the origin table keeps its first 233 (the last two are padding).
struct StandardAddressRecord {
  uint8_t flags;
  uint8_t reserved1;
  int16_t country_id;
  char company[29];
  char contact[29];
  char address1[29];
  char address2[29];
  char city[29];
  char state[21];
  char postal[11];
  char country_name[27];
  char phone[21];
  uint32_t zip_number;
  uint8_t reserved2[2];
};
#pragma pack(pop)

static_assert(sizeof(AddressRecord) == 278);
static_assert(offsetof(AddressRecord, state) == 184);
static_assert(offsetof(AddressRecord, zip_number) == 268);
static_assert(sizeof(StandardAddressRecord) == 235);
static_assert(offsetof(StandardAddressRecord, state) == 149);
static_assert(offsetof(StandardAddressRecord, zip_number) == 229);

inline constexpr uint16_t kAddressResidential = 0x0001;
inline constexpr uint16_t kAddressLayoutMask = 0x000E;
inline constexpr uint16_t kAddressExpanded = 0x0002;  // layout 1 in bits 1 to 3

// Which fields _NA_FMTADDR32 writes besides the city line.
enum FormatFlags : uint32_t {
  _KMRNA_FF_INC_COMPANY = 1,
  _KMRNA_FF_INC_CONTACT = 2,
  _KMRNA_FF_INC_ADDRESS = 4,
  _KMRNA_FF_INC_PHONE = 8,
  _KMRNA_FF_INC_COUNTRY = 16,
  _KMRNA_FF_INC_POSTALCODE = 32,
};
