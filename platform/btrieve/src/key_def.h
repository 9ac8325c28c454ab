// Keys: their segment definitions as Create and Create Supplemental Index give them, and the
// blob each key value is stored as, whose byte order (SQLite compares blobs with memcmp) is the
// key's own order.
//
// Segment encodings: a string as its bytes; a zero-terminated string as its bytes up to the first
// zero, then zeros; binary and unsigned-binary numbers (little-endian in the record) byte-reversed,
// so that big-endian byte order gives numeric order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace btrieve {

enum class SegmentKind { kString, kZstring, kUnsigned };

struct Segment {
  uint16_t position = 0;  // 1 is the record's first byte
  uint16_t length = 0;
  uint16_t flags = 0;  // as specified, reported back by Stat
  uint8_t type = 0;    // extended type byte as specified
  SegmentKind kind = SegmentKind::kString;
};

struct KeyDef {
  int64_t id = 0;  // stable id that names the key's table; key numbers change when an index is dropped
  std::vector<Segment> segments;
  bool duplicates = false;
  bool modifiable = false;
  bool supplemental = false;

  size_t length() const;
  // The key's bytes as they lie in the record (segments in order). The record is at least as long
  // as every segment's end; callers check that first.
  std::string raw_from_record(std::string_view record) const;
  // The stored blob of a raw key value of length() bytes.
  std::string encode(const uint8_t* raw) const;
  // The raw key value of a stored blob (a zero-terminated string comes back zero-padded).
  std::string decode(std::string_view blob) const;
  // The end of the furthest segment: records must be at least this long.
  size_t record_extent() const;
};

// Reads one key's segment definitions (16 bytes each, kKeySegmented on all but the last) from
// specs; consumed gets the bytes used. Returns kOk or the status that refuses the definition.
int16_t parse_key_spec(const uint8_t* specs, size_t available, uint32_t record_length, KeyDef& key,
                       size_t& consumed);

}  // namespace btrieve
