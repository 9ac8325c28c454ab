// Key definitions and key blobs.
#include "key_def.h"

#include <algorithm>

#include "btrieve/btrieve.h"

namespace btrieve {
namespace {

// Flags this record manager keeps no behaviour for; a key that asks for them is refused rather than
// ordered some other way than the caller expects.
constexpr uint16_t kUnsupportedFlags = kKeyNullable | kKeyAlternateCollation | kKeyDescending | kKeyManualNumber;

// The type byte counts only when kKeyExtendedType is set; otherwise kKeyBinary alone chooses
// between number and string.
int16_t segment_kind(uint16_t flags, uint8_t type, SegmentKind& kind) {
  if (flags & kKeyExtendedType) {
    switch (type) {
      case kTypeString: kind = SegmentKind::kString; return kOk;
      case kTypeZstring: kind = SegmentKind::kZstring; return kOk;
      case kTypeUnsignedBinary: kind = SegmentKind::kUnsigned; return kOk;
      default: return kKeyTypeError;
    }
  }
  kind = (flags & kKeyBinary) ? SegmentKind::kUnsigned : SegmentKind::kString;
  return kOk;
}

}  // namespace

size_t KeyDef::length() const {
  size_t total = 0;
  for (const Segment& s : segments) total += s.length;
  return total;
}

size_t KeyDef::record_extent() const {
  size_t end = 0;
  // Positions start at 1, so a segment at position 5 of length 4 ends at 4 + 4 = 8.
  for (const Segment& s : segments) end = std::max<size_t>(end, s.position - 1u + s.length);
  return end;
}

std::string KeyDef::raw_from_record(std::string_view record) const {
  std::string raw;
  raw.reserve(length());
  // substr would throw for a start beyond the record and shorten a segment that runs over its end,
  // which would leave raw too short for encode.
  for (const Segment& s : segments) raw.append(record.substr(s.position - 1u, s.length));
  return raw;
}

std::string KeyDef::encode(const uint8_t* raw) const {
  std::string blob(length(), '\0');
  size_t at = 0;
  for (const Segment& s : segments) {
    const uint8_t* in = raw + at;
    char* out = blob.data() + at;
    switch (s.kind) {
      case SegmentKind::kString:
        std::copy(in, in + s.length, out);
        break;
      case SegmentKind::kZstring:
        // Bytes after the first zero are dropped, so values that differ only there get the same
        // blob and compare equal.
        for (size_t i = 0; i < s.length && in[i] != 0; ++i) out[i] = static_cast<char>(in[i]);
        break;
      case SegmentKind::kUnsigned:
        // The two-byte numbers 255 (FF 00) and 256 (00 01) become 00 FF and 01 00, which memcmp
        // puts in numeric order.
        std::reverse_copy(in, in + s.length, out);
        break;
    }
    at += s.length;
  }
  return blob;
}

std::string KeyDef::decode(std::string_view blob) const {
  std::string raw(blob);
  size_t at = 0;
  for (const Segment& s : segments) {
    // Reversing again restores the record's byte order. Strings need no change.
    if (s.kind == SegmentKind::kUnsigned && at + s.length <= raw.size())
      std::reverse(raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + s.length));
    at += s.length;
  }
  return raw;
}

int16_t parse_key_spec(const uint8_t* specs, size_t available, uint32_t record_length, KeyDef& key,
                       size_t& consumed) {
  key.segments.clear();
  consumed = 0;
  size_t total = 0;
  for (;;) {
    // The subtraction cannot wrap, since consumed grows only after this check has found a whole
    // block left.
    if (available - consumed < kSpecSize) return kDataBufferLength;
    const uint8_t* spec = specs + consumed;
    consumed += kSpecSize;

    Segment s;
    s.position = spec_get16(spec + key_spec::kPosition);
    s.length = spec_get16(spec + key_spec::kLength);
    s.flags = spec_get16(spec + key_spec::kFlags);
    s.type = spec[key_spec::kType];
    if (s.flags & kUnsupportedFlags) return kInconsistentKeyFlags;
    if (int16_t status = segment_kind(s.flags, s.type, s.kind); status != kOk) return status;
    if (s.length == 0) return kInvalidKeyLength;
    // In a 100-byte record a 4-byte segment may start at 97 (96 + 4 = 100) but not at 98.
    if (s.position == 0 || s.position - 1u + s.length > record_length) return kInvalidKeyPosition;
    total += s.length;
    if (total > kMaxKeyLength) return kInvalidKeyLength;

    const bool duplicates = s.flags & kKeyDuplicates;
    const bool modifiable = s.flags & kKeyModifiable;
    // The first segment sets duplicates and modifiable for the whole key, and each later one must
    // repeat them.
    if (key.segments.empty()) {
      key.duplicates = duplicates;
      key.modifiable = modifiable;
    } else if (key.duplicates != duplicates || key.modifiable != modifiable) {
      return kInconsistentKeyFlags;
    }
    key.segments.push_back(s);
    // A segment without kKeySegmented ends the key, and consumed then points at the next key's
    // first block.
    if (!(s.flags & kKeySegmented)) return kOk;
  }
}

}  // namespace btrieve
