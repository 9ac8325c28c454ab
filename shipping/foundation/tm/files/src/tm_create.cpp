// New files, the exclusive open and the control record.
#include "tm_create.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/tm/tm_status.h"
#include "tm_access.h"

namespace {

// Copies the terminating zero as well, so the longest path that fits the 255-byte key has 254
// characters; both callers refuse longer ones first.
TrnKey path_key(const std::string& path) { return TrnKey(path.c_str(), path.size() + 1); }

}  // namespace

uint16_t trn_page_size(uint32_t record_length, bool transactions) {
  // A record of 100 bytes in a transactions file costs 136. A 512 page leaves 104 over, 1024
  // leaves 72, 1536 leaves 40 and 2048 leaves 8; no larger page beats that, so 2048 is chosen.
  const uint32_t m = record_length + 4 + (transactions ? 32 : 40);
  uint16_t best = 0;
  uint32_t best_remainder = UINT32_MAX;
  for (uint32_t page = 512; page <= 4096; page += 512) {
    // The >= keeps the earlier, smaller page when two remainders are equal.
    if (page < m || page % m >= best_remainder) continue;
    best = static_cast<uint16_t>(page);
    best_remainder = page % m;
  }
  return best;
}

uint16_t trn_open_engine_file(const std::string& path, TransactionFile& file) {
  if (path.size() >= trn_btrieve::kKeyLength) return kTrnOpenFailed;
  TrnKey key = path_key(path);
  uint32_t length = 0;
  // On an Open the key buffer carries the path and the key number carries the open mode.
  return trn_call_with(file, trn_btrieve::kOpen, nullptr, length, key, trn_btrieve::kOpenExclusive) ==
                 trn_btrieve::kOk
             ? kTrnOk
             : kTrnOpenFailed;
}

uint16_t trn_create_file(const std::string& path, TransactionFile& file) {
  const bool transactions = file.is_transactions();
  // program_types must not be empty: its first entry sets the fixed record length, two bytes more
  // than the item's size.
  const ItemTypeEntry& top = file.program_types.front();
  const uint32_t record_length = top.size + 2u;
  const uint16_t page = trn_page_size(record_length, transactions);
  if (page == 0 || path.size() >= trn_btrieve::kKeyLength) return kTrnOpenFailed;

  uint8_t spec[2 * trn_btrieve::kSpecSize] = {};
  store_as<uint16_t>(spec + trn_btrieve::kSpecRecordLength, static_cast<uint16_t>(record_length));
  store_as<uint16_t>(spec + trn_btrieve::kSpecPageSize, page);
  store_as<uint16_t>(spec + trn_btrieve::kSpecKeyCount, 1);
  // With more than one item type a record can run past its fixed part, so the file needs
  // variable-length records.
  store_as<uint16_t>(spec + trn_btrieve::kSpecFileFlags,
                     file.program_types.size() > 1 ? trn_btrieve::kFileVariableTenPercentFree : 0);
  uint8_t* key_spec = spec + trn_btrieve::kSpecSize;
  // Key positions count from 1: 13 is offset 12, where trn_buffer_msn reads the MSN, and 17 is
  // offset 16.
  store_as<uint16_t>(key_spec + trn_btrieve::kKeyPosition, transactions ? 13 : 17);
  store_as<uint16_t>(key_spec + trn_btrieve::kKeyLengthField, 4);
  // A transactions file's key is unique and fixed once written; a close-out file's key may repeat
  // and change.
  store_as<uint16_t>(key_spec + trn_btrieve::kKeyFlags,
                     transactions ? trn_btrieve::kKeyBinary
                                  : trn_btrieve::kKeyBinary | trn_btrieve::kKeyModifiable | trn_btrieve::kKeyDuplicates);
  TrnKey key = path_key(path);
  uint32_t length = sizeof spec;
  if (trn_call_with(file, trn_btrieve::kCreate, spec, length, key, 0) != trn_btrieve::kOk) return kTrnOpenFailed;
  if (trn_open_engine_file(path, file) != kTrnOk) return kTrnOpenFailed;

  const size_t n = file.program_types.size();
  // An insert may not be shorter than the fixed record length. Three types need 36 + 12 = 48
  // bytes, so with records of 102 the control record is padded to 102.
  const size_t control_length = std::max<size_t>(36 + 4 * n, record_length);
  // A failure from here on returns with the file still open on the position block.
  if (control_length > file.record.size()) return kTrnUnexpectedContent;
  std::fill(file.record.begin(), file.record.begin() + static_cast<std::ptrdiff_t>(control_length), 0);
  ControlHeader control{kItemTypeControl, 0, 0, kControlFormatVersion, 0, 0, kControlBundleId, kControlMagic,
                        kControlHeaderLength, kRecordHeaderLength, static_cast<uint16_t>(n), 0};
  store_as(file.record.data(), control);
  std::memcpy(file.record.data() + sizeof control, file.program_types.data(), 4 * n);
  length = static_cast<uint32_t>(control_length);
  TrnKey none;
  if (trn_call_with(file, trn_btrieve::kInsert, file.record.data(), length, none, 0) != trn_btrieve::kOk)
    return kTrnUnexpectedContent;
  file.control = control;
  file.stored_types = file.program_types;
  return kTrnOk;
}

uint16_t trn_read_control(TransactionFile& file) {
  uint32_t length = 0;
  TrnKey key;
  // Reads in physical order, not by key: the control record is the first one trn_create_file
  // inserts.
  if (trn_call(file, trn_btrieve::kStepFirst, length, key, 0) != trn_btrieve::kOk || length < sizeof(ControlHeader))
    return kTrnUnexpectedContent;
  const ControlHeader raw = load_as<ControlHeader>(file.record.data());
  if (raw.type != kItemTypeControl || raw.magic != kControlMagic) return kTrnUnexpectedContent;
  // Header values past a shorter stored header count as 0.
  std::array<uint8_t, sizeof(ControlHeader)> bytes{};
  std::memcpy(bytes.data(), file.record.data(), std::min<size_t>(raw.header_length, bytes.size()));
  file.control = load_as<ControlHeader>(bytes.data());
  const size_t n = file.control.type_count;
  // Checked before the table is copied, so a type_count larger than the record can hold is
  // refused; 3 types need 12 bytes after the header.
  if (sizeof(ControlHeader) + 4 * n > length) return kTrnUnexpectedContent;
  file.stored_types.resize(n);
  std::memcpy(file.stored_types.data(), file.record.data() + sizeof(ControlHeader), 4 * n);
  return kTrnOk;
}
