// Names of the Transaction Manager's files. A transactions file is "TRANS." and one base-50 digit
// of the carrier code; a close-out file is 8 characters and ".SHP": three digits of the day number,
// two of the shipper id, one of the carrier code, "_", one of the close-out sequence.
#pragma once

#include <cstddef>
#include <cstdint>

enum TrnFileKind : int {
  kTrnCloseOutFile = 0,
  kTrnTransactionsFile = 1,
};

// The 50 base-50 digits in order; digit 0 is '!'.
extern const char trn_alphabet[51];

// Builds the name, after the directory prefix (may be empty), into out. For a close-out name a
// negative ship date (a DateLong), shipper id or sequence gives the wildcards "???", "??" or "?".
// 0 when a value has no base-50 digit or out is too small.
[[nodiscard]] int trn_file_name(char* out, size_t size, TrnFileKind kind, const char* directory, int carrier, int32_t ship_date,
                  int shipper, int sequence);

struct TrnFileNameParts {
  TrnFileKind kind;
  int carrier;
  uint32_t ship_date;  // close-out files: a DateLong with time 0
  int shipper;
  int sequence;
};

// The inverse, on a file name (a directory before it is passed over). 0 for a name of neither form.
[[nodiscard]] int trn_parse_file_name(const char* name, TrnFileNameParts& parts);
