// Closing out a shipper's day (BAND), pre-banding, unbanding, re-bundling, and bringing the
// close-out files back in order after a crash.
//
// A close-out moves the day's shipments from the transactions file into a new close-out file, an
// unband moves them back: each move is one step of the record manager, so that after a crash every
// shipment is in exactly one of the files. What a crash can leave besides is a close-out file
// without shipments, which the recovery deletes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_request_bundles.h"

struct IpcConnection;
struct TokenList;

// Where a carrier's Transaction Manager files are: its open transactions file and their directory
// (with its separator; "" for the current directory), which also holds the close-out files.
struct TrnFilePlace {
  TransactionFile* transactions = nullptr;
  std::string directory;
  int carrier = 0;
  std::span<const ItemTypeEntry> types;
};

enum TrnCloseOutMode : int {
  kTrnCloseOutAlone = 0,      // closes the request gate for the close-out
  kTrnCloseOutDrop = 1,       // under the caller's gate; the shipments are dropped
  kTrnCloseOutUnderGate = 2,  // under the caller's gate
};

// The name of the next close-out file of the day (a DateLong), shipper and carrier in directory:
// the highest sequence among the day's files plus 1, 0 for the first. 195 after the 50th, 3 when
// a value has no digit of the name.
[[nodiscard]] uint16_t trn_next_close_out_name(char* out, size_t size, const std::string& directory, int carrier, uint32_t day,
                                 int shipper);

// BAND: 118 ID (the day; 3 without), 78 SERVICE (optional). The shipper's shipments of that day
// (of that SERVICE, not DONTBAND) go into the next close-out file; 151 when there are none (no file
// is left). Except in mode 1, the close-out file's packages are then grouped and rated with verb 2.
// Reply 118 ID = the close-out file's path. The rating callback's status.
[[nodiscard]] uint16_t trn_process(TokenList* request, TokenList* reply, const TrnFilePlace& place, int shipper,
                     const TrnCarrierCallbacks& carrier, TrnCloseOutMode mode);

// PREBAND: what BAND would take, copied into "PREBAND.TMP" beside the transactions file, grouped,
// rated with verb 349 and, when that gives 0, handed to output; the transactions file is not
// changed. With server, only shipments up to the shipping server's current MSN are taken.
[[nodiscard]] uint16_t trn_preband(TokenList* request, TokenList* reply, const TrnFilePlace& place, int shipper,
                     const TrnCarrierCallbacks& carrier, TrnPrebandOutputCallback output, IpcConnection* server);

// UNBAND: 118 ID names a close-out file (as a listing gave it; 3 without, 12 for a name that is not
// one of the directory's close-out files). Its shipments, each adjusted by adjust, go back into the
// transactions file and the close-out file is deleted; when one cannot go back (50), nothing moves
// and the close-out file stays. Runs with the request gate closed.
[[nodiscard]] uint16_t trn_unband(TokenList* request, const TrnFilePlace& place, TrnUnbandRecordCallback adjust);

// REBUNDLE: the shipments named by the 256 MSN items, grouped and rated with verb 305; 35 when none
// is found.
[[nodiscard]] uint16_t trn_rebundle(TokenList* request, TokenList* reply, TransactionFile& transactions,
                      const TrnCarrierCallbacks& carrier);

// Puts the close-out files of the carrier (of one day and shipper when given; -1 for all) in
// order with the transactions file: a file that holds no shipment is deleted; one whose shipments
// are all still in the transactions file (a close-out cut short by an older version) is deleted;
// one that shares only some with it (an unband cut short) takes them back from the transactions
// file. kTrnOk or the status of the first failure.
[[nodiscard]] uint16_t trn_recover_close_outs(const TrnFilePlace& place, int32_t day, int shipper);
