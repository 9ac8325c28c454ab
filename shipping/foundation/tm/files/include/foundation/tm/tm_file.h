// A Transaction Manager file: the handle, opening (with creation, conversion of older item sizes,
// the supplemental indexes of switched-on fields and the recovery of a left-over recovery file),
// closing, and the questions asked of a whole file.
//
// A transactions file ("TRANS." and the carrier digit) holds a carrier's open shipments by MSN; a
// close-out file (".SHP") holds one close-out by BUNDLEID, with a tag record of tagged fields.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_layout.h"
#include "platform/mutex.h"

constexpr uint16_t kTrnFlagTransactions = 0x0001;  // a transactions file
constexpr uint16_t kTrnFlagConvert = 0x0002;       // stored item sizes differ: records convert on reading

struct TransactionFile {
  TransactionFile() = default;
  ~TransactionFile();
  TransactionFile(const TransactionFile&) = delete;
  TransactionFile& operator=(const TransactionFile&) = delete;

  bool is_open() const { return position_block != nullptr; }
  bool is_transactions() const { return flags & kTrnFlagTransactions; }

  std::unique_ptr<platform::Mutex> mutex;  // held for every record operation
  std::unique_ptr<uint8_t[]> position_block;  // 128 bytes
  uint16_t flags = 0;
  std::vector<KeyEntry> keys;  // the supplemental indexes; an entry's key number is its place plus 1
  ControlHeader control{};     // the control record's header values
  std::vector<ItemTypeEntry> stored_types;
  std::vector<uint8_t> record;  // the 65,535-byte record buffer of every read and write
  std::vector<ItemTypeEntry> program_types;
  // The status of the last record operation that failed (2 for a record that does not hold
  // together, 127 when the file's lock was not had in time, ...); 0 after an end of file.
  uint16_t last_status = 0;
  // The position of the record this handle last deleted while it still stands on that place.
  uint32_t deleted_position = 0;
};

// Opens (or, with create, makes) the file at path. types is the program's item type table, its
// first entry the top-level record; fields the field table (switch table rows, ended by an id of 0)
// or empty. 1 with status 0, or 0 with the status and the handle cleared.
[[nodiscard]] int trn_open(const char* path, TrnFileKind kind, std::span<const ItemTypeEntry> types, TransactionFile& file,
             uint16_t& status, bool create, std::span<const FieldRow> fields);
void trn_close(TransactionFile& file);
// Closes the file and deletes it.
void trn_close_delete(TransactionFile& file, const char* path);

// The number of shipment records (the control and tag records not counted).
long trn_count(TransactionFile& file);
// 1 when no record has a primary key above 0.
int trn_is_empty(TransactionFile& file);
// Whether the record manager's file at path holds no record at all, not even the control record
// (a close-out file whose creation was cut short before it); false when it does not open.
bool trn_holds_no_record(const std::string& path);
int trn_has_index(const TransactionFile& file, int16_t field_id);

// Rewrites the transactions file at path with every record converted to the program's item sizes:
// the new file is written whole and synced beside the old one, then renamed over it, so that a crash
// leaves the old file or the new one. The handle is open on the new file afterwards. kTrnOk or the
// status.
[[nodiscard]] uint16_t trn_fix_record_lengths(TransactionFile& file, const char* path);
