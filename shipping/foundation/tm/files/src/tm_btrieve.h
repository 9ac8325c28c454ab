// The record manager as the Transaction Manager calls it: the operations, statuses, open modes
// and definition layouts it uses, and the call through the bound BTRCALL.
#pragma once

#include <cstdint>

namespace trn_btrieve {

using Entry = int16_t (*)(uint16_t operation, void* position_block, void* data, uint32_t* data_length, void* key,
                          uint8_t key_length, int8_t key_number);

enum Op : uint16_t {
  kOpen = 0,
  kClose = 1,
  kInsert = 2,
  kUpdate = 3,
  kDelete = 4,
  kGetEqual = 5,
  kGetNext = 6,
  kGetPrevious = 7,
  kGetGreater = 8,
  kGetGreaterOrEqual = 9,
  kGetLessOrEqual = 11,
  kGetFirst = 12,
  kCreate = 14,
  kStat = 15,
  kBeginStep = 19,
  kEndStep = 20,
  kAbortStep = 21,
  kGetPosition = 22,
  kGetDirect = 23,
  kStepNext = 24,
  kStop = 25,
  kVersion = 26,
  kCreateIndex = 31,
  kDropIndex = 32,
  kStepFirst = 33,
  kGetGreaterKeyOnly = 58,
};

constexpr int16_t kOk = 0;
constexpr int16_t kDuplicateKey = 5;
constexpr int16_t kEndOfFile = 9;
constexpr int16_t kNotBound = 20;  // the record manager is not loaded

constexpr int8_t kOpenExclusive = -4;
constexpr uint8_t kKeyLength = 255;
constexpr uint32_t kPositionBlockSize = 128;
constexpr uint32_t kRecordBufferSize = 65535;
constexpr uint32_t kSpecSize = 16;

constexpr uint16_t kKeyDuplicates = 0x0001;
constexpr uint16_t kKeyModifiable = 0x0002;
constexpr uint16_t kKeyBinary = 0x0004;
constexpr uint16_t kKeySegmented = 0x0010;
constexpr uint16_t kKeyExtendedType = 0x0100;
constexpr uint16_t kFileVariableTenPercentFree = 0x0041;

// Offsets in the file definition and in each key definition.
constexpr uint32_t kSpecRecordLength = 0, kSpecPageSize = 2, kSpecKeyCount = 4, kSpecRecordCount = 6,
                   kSpecFileFlags = 10;
constexpr uint32_t kKeyPosition = 0, kKeyLengthField = 2, kKeyFlags = 4, kKeyType = 10;

// The bound entry point, or none.
Entry& entry();

// One call; kNotBound when no record manager is bound.
int16_t call(uint16_t op, void* position_block, void* data, uint32_t* data_length, void* key, int8_t key_number);

}  // namespace trn_btrieve
