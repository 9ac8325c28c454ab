// The record manager's call interface: the one entry point BTRCALL, its operation codes, status
// codes, open modes, the 128-byte position block, and the file and key definitions that Create,
// Create Supplemental Index and Stat exchange.
//
// Definitions are byte arrays with little-endian numbers at fixed offsets; spec_get16/32 and
// spec_put16/32 read and write them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace btrieve {

enum Op : uint16_t {
  kOpOpen = 0,
  kOpClose = 1,
  kOpInsert = 2,
  kOpUpdate = 3,
  kOpDelete = 4,
  kOpGetEqual = 5,
  kOpGetNext = 6,
  kOpGetPrevious = 7,
  kOpGetGreater = 8,
  kOpGetGreaterOrEqual = 9,
  kOpGetLess = 10,
  kOpGetLessOrEqual = 11,
  kOpGetFirst = 12,
  kOpGetLast = 13,
  kOpCreate = 14,
  kOpStat = 15,
  // The step operations: every change made to any open file between Begin and End is kept or lost
  // as one, across a crash too.
  kOpBeginStep = 19,
  kOpEndStep = 20,
  kOpAbortStep = 21,
  kOpGetPosition = 22,
  kOpGetDirect = 23,
  kOpStepNext = 24,
  kOpStop = 25,
  kOpVersion = 26,
  kOpCreateIndex = 31,
  kOpDropIndex = 32,
  kOpStepFirst = 33,
  // Added to a get operation (5 to 13): the key alone is returned, the data buffer is left alone.
  kKeyOnlyBias = 50,
};

// Statuses: 0 is success; the rest say what went wrong.
constexpr int16_t kOk = 0;
constexpr int16_t kInvalidOperation = 1;
constexpr int16_t kIoError = 2;
constexpr int16_t kFileNotOpen = 3;
constexpr int16_t kKeyNotFound = 4;
constexpr int16_t kDuplicateKey = 5;
constexpr int16_t kInvalidKeyNumber = 6;
constexpr int16_t kDifferentKeyNumber = 7;
constexpr int16_t kInvalidPositioning = 8;
constexpr int16_t kEndOfFile = 9;
constexpr int16_t kKeyNotModifiable = 10;
constexpr int16_t kInvalidFileName = 11;
constexpr int16_t kFileNotFound = 12;
constexpr int16_t kDiskFull = 18;
constexpr int16_t kKeyBufferTooShort = 21;
constexpr int16_t kDataBufferLength = 22;
constexpr int16_t kPageSizeError = 24;
constexpr int16_t kCreateIoError = 25;
constexpr int16_t kNumberOfKeys = 26;
constexpr int16_t kInvalidKeyPosition = 27;
constexpr int16_t kInvalidRecordLength = 28;
constexpr int16_t kInvalidKeyLength = 29;
constexpr int16_t kNotARecordFile = 30;
constexpr int16_t kStepActive = 37;
constexpr int16_t kNoStep = 39;
constexpr int16_t kOperationNotAllowed = 41;
constexpr int16_t kInvalidRecordAddress = 43;
constexpr int16_t kInconsistentKeyFlags = 45;
constexpr int16_t kAccessDenied = 46;
constexpr int16_t kKeyTypeError = 49;
constexpr int16_t kFileExists = 59;
constexpr int16_t kFileInUse = 85;
constexpr int16_t kFileTableFull = 86;

// Open modes, passed as the key number of Open.
enum OpenMode : int8_t {
  kOpenNormal = 0,
  kOpenExclusive = -4,
};

// Create's key number: -1 refuses to replace an existing file; anything else replaces it.
constexpr int8_t kCreateNoReplace = -1;

enum KeyFlags : uint16_t {
  kKeyDuplicates = 0x0001,
  kKeyModifiable = 0x0002,
  kKeyBinary = 0x0004,  // unsigned little-endian number of the segment's length
  kKeyNullable = 0x0008,
  kKeySegmented = 0x0010,  // another segment of the same key follows
  kKeyAlternateCollation = 0x0020,
  kKeyDescending = 0x0040,
  kKeySupplemental = 0x0080,
  kKeyExtendedType = 0x0100,  // the segment's type is the extended type byte
  kKeyManualNumber = 0x0200,
};

enum ExtendedType : uint8_t {
  kTypeString = 0,
  kTypeZstring = 11,
  kTypeUnsignedBinary = 14,
};

enum FileFlags : uint16_t {
  kFileVariableLength = 0x0001,
};

constexpr size_t kPositionBlockSize = 128;
constexpr size_t kSpecSize = 16;
constexpr size_t kVersionSize = 5;
constexpr uint32_t kMaxRecordLength = 65535;
constexpr size_t kMaxKeyLength = 255;

// File definition (Create's first 16 bytes, Stat's first 16 bytes).
namespace file_spec {
constexpr size_t kRecordLength = 0;  // 2 bytes
constexpr size_t kPageSize = 2;      // 2 bytes
constexpr size_t kKeyCount = 4;      // 2 bytes
constexpr size_t kRecordCount = 6;   // 4 bytes, Stat only
constexpr size_t kFileFlags = 10;    // 2 bytes
constexpr size_t kUnusedPages = 14;  // 2 bytes, Stat only
}  // namespace file_spec

// Key segment definition, 16 bytes each, after the file definition.
namespace key_spec {
constexpr size_t kPosition = 0;      // 2 bytes, 1 is the record's first byte
constexpr size_t kLength = 2;        // 2 bytes
constexpr size_t kFlags = 4;         // 2 bytes, KeyFlags
constexpr size_t kUniqueValues = 6;  // 4 bytes, Stat only
constexpr size_t kType = 10;         // 1 byte, ExtendedType when kKeyExtendedType is set
constexpr size_t kKeyNumber = 14;    // 1 byte, Stat only
}  // namespace key_spec

inline uint16_t spec_get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t spec_get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline void spec_put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void spec_put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace btrieve

// The entry point. data_length carries the data buffer's size in and the bytes returned out; the
// key buffer is read and written up to key_length bytes.
using BtrcallFn = int16_t (*)(uint16_t operation, void* position_block, void* data, uint32_t* data_length,
                              void* key, uint8_t key_length, int8_t key_number);
