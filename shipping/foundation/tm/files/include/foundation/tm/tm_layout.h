// The Transaction Manager's stored layouts: item types, the header of every item, the 40-byte
// record header of a top item, the control record, the tag record and its fields, and the rows of
// the field table and the key table. Numbers are little-endian; the structs mirror the bytes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "stored layouts are little-endian");

// One entry of a program's (or a file's) item type table.
struct ItemTypeEntry {
  int16_t type;
  uint16_t size;  // bytes, the 8-byte item header included
};
static_assert(sizeof(ItemTypeEntry) == 4);

// The head of every item, in memory and in the file.
struct ItemHeader {
  int16_t type;
  uint16_t length;  // the item's bytes, this header included
  uint32_t link;    // top item: the record's total stored length; child items: nothing
};
static_assert(sizeof(ItemHeader) == 8);

// The first 40 bytes of a top item.
struct RecordHeader {
  int16_t type;  // 0 package, -3 control record, -4 tag record
  uint16_t length;
  uint32_t total_length;
  uint8_t carrier_8[4];
  int32_t msn;        // primary key of a transactions file
  int32_t bundle_id;  // primary key of a close-out file
  uint16_t dontband;  // non-zero keeps the record out of a close-out
  uint8_t carrier_22[2];
  uint32_t ship_date;  // a DateLong
  uint16_t shipper_id;
  uint8_t carrier_30[6];
  uint16_t match_value;  // the request's SERVICE
  uint8_t carrier_38[2];
};
static_assert(sizeof(RecordHeader) == 40);
static_assert(offsetof(RecordHeader, msn) == 12 && offsetof(RecordHeader, bundle_id) == 16);
static_assert(offsetof(RecordHeader, ship_date) == 24 && offsetof(RecordHeader, match_value) == 36);

constexpr int16_t kItemTypePackage = 0;
constexpr int16_t kItemTypeControl = -3;
constexpr int16_t kItemTypeTag = -4;
constexpr uint16_t kRecordHeaderLength = 40;

// The control record's fixed part; the file's item type table follows it.
struct ControlHeader {
  int16_t type;  // -3
  uint16_t zero_2;
  uint32_t zero_4;
  uint16_t format_version;  // 2
  uint16_t zero_10;
  int32_t msn;          // 0
  uint32_t bundle_id;   // 0xFFFFFFFE
  uint32_t magic;       // 0x12733721
  uint16_t header_length;         // 32
  uint16_t record_header_length;  // 40
  uint16_t type_count;
  uint16_t zero_30;
};
static_assert(sizeof(ControlHeader) == 32);

constexpr uint16_t kControlFormatVersion = 2;
constexpr uint32_t kControlBundleId = 0xFFFFFFFE;
constexpr uint32_t kControlMagic = 0x12733721;
constexpr uint16_t kControlHeaderLength = 32;

// The tag record's head; tagged fields follow from offset 20.
struct TagHeader {
  int16_t type;  // -4
  uint16_t zero_2;
  uint32_t zero_4;
  uint8_t zero_8[4];
  int32_t msn;        // -1
  int32_t bundle_id;  // -1, the tag record's key
};
static_assert(sizeof(TagHeader) == 20);

struct TagFieldHead {
  int16_t id;  // 0 ends the chain
  uint16_t unused;
  uint32_t length;  // data bytes that follow
};
static_assert(sizeof(TagFieldHead) == 8);

// A row of the field table (the switch table read as field descriptions).
struct FieldRow {
  uint8_t id[2];
  char name[31];
  uint8_t offset[2];
  uint8_t length[2];
  uint8_t key_type[2];  // 14 unsigned binary (a number); other types are text
  uint8_t decimals[2];
  uint8_t spare_41[2];
  uint8_t flags;  // bit 0 listed in the switch table's enumeration, bit 1 switched on (indexed)
  uint8_t spare_44[17];
};
static_assert(sizeof(FieldRow) == 61);

constexpr uint8_t kFieldSwitchedOn = 0x02;
constexpr uint16_t kKeyTypeZstring = 11;
constexpr uint16_t kKeyTypeUnsignedBinary = 14;

inline uint16_t field_u16(const uint8_t (&bytes)[2]) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// An entry of an open file's key table: a supplemental index and the key number it has.
struct KeyEntry {
  int16_t field_id;  // 0 for an index of a close-out file that names no field
  int16_t offset;
  int16_t length;
  int16_t key_type;
  int16_t decimals;
  int16_t spare;
  int16_t key_number;  // 1 upward; -1 until assigned
};
static_assert(sizeof(KeyEntry) == 14);

template <typename T>
T load_as(const uint8_t* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}
template <typename T>
void store_as(uint8_t* bytes, const T& value) {
  std::memcpy(bytes, &value, sizeof value);
}
