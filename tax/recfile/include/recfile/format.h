// On-disk layouts of the record files: the 312-byte file header, data slots, index nodes, and the
// process number file. Everything here is little-endian and byte-exact; the structs are read and
// written as they lie in memory, so the build refuses a big-endian target.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace recfile {

static_assert(std::endian::native == std::endian::little, "record files are little-endian");

inline constexpr uint32_t kMagic = 310;
inline constexpr uint16_t kStateClean = 42;
inline constexpr uint16_t kStateChanging = 38;
inline constexpr uint16_t kKindDataFile = 6;
inline constexpr uint32_t kHeaderSize = 312;
inline constexpr uint16_t kMaxTreesLimit = 10;
inline constexpr int kRecordLockSlots = 30;
inline constexpr uint32_t kKeyedUserHeaderSize = 1024;
inline constexpr uint16_t kMaxKeyLength = 100;

// Tree kind bits (the low four bits are the key type).
inline constexpr uint16_t kKindTypeMask = 0x0F;
inline constexpr uint16_t kKindLeadingTie = 0x10;
inline constexpr uint16_t kKindDescending = 0x40;
inline constexpr uint16_t kKindRepeats = 0x80;

struct RecordLockEntry {
  uint32_t record;
  uint16_t process;
  uint16_t spare;
};
static_assert(sizeof(RecordLockEntry) == 8);

struct FileHeader {
  uint32_t magic;
  uint32_t header_size;       // master: size of the header area
  uint32_t tree_count;        // master
  uint32_t end_of_file;       // master: where the next new unit goes
  uint16_t user_header_size;  // data file only
  uint16_t state;             // master: kStateClean or kStateChanging
  uint16_t max_trees;         // master
  uint16_t spare22;
  uint32_t used_count;
  uint32_t free_count;
  uint32_t free_head;  // data: record number; tree: node offset; 0 = empty
  uint32_t key_count;
  uint32_t root;
  uint32_t last_serial;
  uint16_t has_tie_breaker;
  int16_t direction;
  uint16_t key_length;
  uint16_t kind;
  uint16_t order;
  uint16_t block_size;
  uint16_t change_count;  // master
  uint16_t change_high;   // master: carries of change_count, so that the pair counts to 2^32
  uint16_t open_count;  // master
  uint16_t owner;       // master: process holding the file exclusively
  uint16_t lock_count;  // data file
  uint16_t spare70;
  RecordLockEntry locks[kRecordLockSlots];
};
static_assert(sizeof(FileHeader) == kHeaderSize);
static_assert(offsetof(FileHeader, user_header_size) == 16);
static_assert(offsetof(FileHeader, used_count) == 24);
static_assert(offsetof(FileHeader, has_tie_breaker) == 48);
static_assert(offsetof(FileHeader, change_count) == 60);
static_assert(offsetof(FileHeader, open_count) == 64);
static_assert(offsetof(FileHeader, locks) == 72);

// The change counter of the master header as one 32-bit number (change_count the low half).
inline uint32_t change_counter(const FileHeader& m) { return uint32_t{m.change_high} << 16 | m.change_count; }
inline constexpr size_t kChangeCounterOffset = offsetof(FileHeader, change_count);
// Counts one change; gives the low half, which the handles keep.
inline uint16_t advance_change(FileHeader& m) {
  uint32_t next = change_counter(m) + 1;
  m.change_count = static_cast<uint16_t>(next);
  m.change_high = static_cast<uint16_t>(next >> 16);
  return m.change_count;
}

// A freed slot or node starts with this mark, then the u32 link to the next free unit.
inline constexpr uint8_t kFreeMark[5] = {0x1B, 'd', 'e', 'l', 0x1B};
inline constexpr size_t kFreeLinkOffset = sizeof(kFreeMark);
inline constexpr size_t kMinUnitSize = kFreeLinkOffset + 4;

// Node size of a tree with key length k and order m.
constexpr uint32_t node_size(uint32_t key_length, uint32_t order) { return (key_length + 8) * 2 * order + 6; }

// Little-endian field access inside byte buffers (nodes, slots, the stored key description).
inline uint32_t load_u32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void store_u32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
inline int32_t load_i32(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void store_i32(uint8_t* p, int32_t v) { std::memcpy(p, &v, 4); }
inline int16_t load_i16(const uint8_t* p) {
  int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline void store_i16(uint8_t* p, int16_t v) { std::memcpy(p, &v, 2); }

}  // namespace recfile
