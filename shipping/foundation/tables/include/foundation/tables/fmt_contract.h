// The contract between a rate server and its format modules (NAME.FMT): how a module names its
// carrier, the one signature of its exports and the nine messages.
//
// A module carries data resource 100 of 6 bytes, little-endian: the magic 0x0005E2C6 and the
// 16-bit carrier code. Each export is one format, bound by ordinal 1, 2, 3 ... without gaps;
// several formats may print the same document number. The module file ends with the version
// stamp (version_stamp.h).
#pragma once

#include <cstdint>

struct TokenList;
struct TransactionFile;

namespace foundation {

struct ShipperTable;

inline constexpr uint32_t kFormatMagic = 0x0005E2C6;
inline constexpr uint32_t kFormatIdResource = 100;
inline constexpr int16_t kCarrierUps = 2;
inline constexpr int16_t kCarrierDhl = 9;

#pragma pack(push, 1)
struct FormatModuleId {
  uint32_t magic;
  uint16_t carrier;
};
#pragma pack(pop)
static_assert(sizeof(FormatModuleId) == 6);

enum FormatMessage : int16_t {
  FMT_LIST = 1,      // request, reply, host data: items to choose from for LIST PRINT
  FMT_VALIDATE = 2,  // request: 0 when the named printer and stock suit the format
  FMT_BUILD = 3,     // request copy, slot, host data copy: builds the document into the slot
  FMT_OUTPUT = 4,    // request copy, reply, slot, host data copy: the next batch, 9 MORE while more
  FMT_FREE = 5,      // request copy, slot, host data copy: releases the document
  FMT_DESCRIBE = 6,  // reply: 118 ID (document number), 119 NAME, 229 TYPE, 165 SCRIPT
  FMT_STOCKS = 7,    // reply: per stock 118 ID, 119 NAME, 177 SHORTNAME, 53 LENGTH, 89 WIDTH
  FMT_VARIANT = 8,   // reply: 119 NAME of the variant
  FMT_INIT = 9,      // host data: the host's ResourceBinding or null; first export only, first
};

// Every export. Arguments a message does not use are null; the slot is where the module keeps
// its document between messages 3, 4 and 5. The result is 0 or a status of the error table.
using FormatModuleProc = int16_t(int16_t message, TokenList* request, TokenList* reply, void** slot,
                                 void* host_data);

// What the host hands a module with messages 1, 3, 4 and 5: its shipper table (for the shipper
// lookup) and its open transactions file (for the package reads). Both stay the host's.
struct FormatHostData {
  ShipperTable* shippers;
  TransactionFile* transactions;
};

// The module's side of message 9: adopts the host's ResourceBinding when host_data holds one, so
// that the module's resource calls use the host's instance. 0.
int16_t fmt_init_module(void* host_data);

// Document types (229 TYPE) whose build runs long: the worker hands its place on first.
inline bool fmt_is_long_build(int16_t type) { return type == 2 || type == 4; }

}  // namespace foundation
