// Opening and closing Transaction Manager files, and the questions asked of a whole file.
#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_fs.h"
#include "foundation/tm/tm_log.h"
#include "foundation/tm/tm_status.h"
#include "foundation/tm/tm_step.h"
#include "tm_access.h"
#include "tm_create.h"
#include "tm_records_io.h"

namespace {

// Opens a file and leaves its handle either fully set up or cleared. trn_open resets the handle
// and passes it to open_steps, which creates or opens the file, compares item sizes, rebuilds an
// outdated transactions file, brings the indexes in line with the field table and last takes in a
// leftover recovery file. These steps share their state through the TransactionFile, above all its
// flags, record buffer and key table, so their order matters. trn_count and trn_is_empty hold the
// file's lock through TrnFileAccess while they ask the engine.
constexpr int16_t kFieldMsn = 256;
constexpr int16_t kFieldBundleId = 304;
constexpr size_t kMaxIndexes = 4;
constexpr const char* kRecoveryName = "TRANSTMP.TMP";
constexpr uint16_t kIndexFlags = trn_btrieve::kKeyDuplicates | trn_btrieve::kKeyModifiable | trn_btrieve::kKeyExtendedType;

// last_status is left alone, so it can still be read afterwards. Assigning a new vector to record
// gives its memory back, which clear() would not.
void clear_handle(TransactionFile& file) {
  file.mutex.reset();
  file.position_block.reset();
  file.flags = 0;
  file.keys.clear();
  file.control = ControlHeader{};
  file.stored_types.clear();
  file.record = std::vector<uint8_t>();
  file.program_types.clear();
  file.deleted_position = 0;
}

void close_engine_file(TransactionFile& file) {
  uint32_t length = 0;
  TrnKey key;
  // A close that fails leaves nothing the caller could mend; the handle is dropped either way.
  (void)trn_call_with(file, trn_btrieve::kClose, nullptr, length, key, 0);
}

// The switched-on fields of the field table that get an index: not the primary key, four at most.
std::vector<KeyEntry> wanted_indexes(std::span<const FieldRow> fields, bool transactions) {
  std::vector<KeyEntry> wanted;
  for (const FieldRow& row : fields) {
    const auto id = static_cast<int16_t>(field_u16(row.id));
    if (id == 0) break;
    if (!(row.flags & kFieldSwitchedOn) || id == (transactions ? kFieldMsn : kFieldBundleId)) continue;
    // Checked after the skips, so switched-off fields and the primary key use up none of the four
    // places.
    if (wanted.size() == kMaxIndexes) break;
    // The closing -1 is key_number: not yet found in the file. match_indexes and add_indexes go by
    // it.
    wanted.push_back(KeyEntry{id, static_cast<int16_t>(field_u16(row.offset)), static_cast<int16_t>(field_u16(row.length)),
                              static_cast<int16_t>(field_u16(row.key_type)),
                              static_cast<int16_t>(field_u16(row.decimals)), 0, -1});
  }
  return wanted;
}

// Compares the stored item types with the program's: kTrnOk (with differ set when sizes or counts
// differ) or the status of a stored size larger than the program's.
uint16_t compare_types(const TransactionFile& file, bool& differ) {
  differ = file.stored_types.size() != file.program_types.size();
  const size_t common = std::min(file.stored_types.size(), file.program_types.size());
  for (size_t i = 0; i < common; ++i) {
    const ItemTypeEntry& stored = file.stored_types[i];
    auto program = std::find_if(file.program_types.begin(), file.program_types.end(),
                                [&](const ItemTypeEntry& e) { return e.type == stored.type; });
    // A type unknown to the program, or one stored smaller, only asks for conversion: stored 40
    // against 48 sets differ. Stored 48 against 40 fails the open.
    if (program == file.program_types.end() || stored.size < program->size) {
      differ = true;
    } else if (stored.size > program->size) {
      return file.is_transactions() ? kTrnIncompatibleTransactions : kTrnIncompatibleShipments;
    }
  }
  return kTrnOk;
}

// Matches the file's supplemental indexes to the wanted ones: kept ones join the key table; the
// others are dropped from a transactions file and kept, naming no field, in a close-out file.
uint16_t match_indexes(TransactionFile& file, std::vector<KeyEntry>& wanted) {
  uint32_t length = 0;
  TrnKey key;
  if (trn_call(file, trn_btrieve::kStat, length, key, 0) != trn_btrieve::kOk) return kTrnOpenFailed;
  // The definitions are copied: dropping an index reuses the record buffer.
  std::vector<uint8_t> stat(file.record.begin(), file.record.begin() + length);
  if (length < trn_btrieve::kSpecSize) return kTrnOpenFailed;
  const size_t key_count = load_as<uint16_t>(&stat[trn_btrieve::kSpecKeyCount]);
  size_t at = trn_btrieve::kSpecSize;
  int dropped = 0;
  for (size_t k = 0; k < key_count; ++k) {
    if (at + trn_btrieve::kSpecSize > stat.size()) return kTrnOpenFailed;
    const uint16_t position = load_as<uint16_t>(&stat[at + trn_btrieve::kKeyPosition]);
    uint16_t key_length = 0;
    for (;;) {
      // Checked for each segment, since a segmented key takes several entries. Its lengths add up,
      // so segments of 4 and 8 give 12, while position stays that of the first.
      if (at + trn_btrieve::kSpecSize > stat.size()) return kTrnOpenFailed;
      key_length = static_cast<uint16_t>(key_length + load_as<uint16_t>(&stat[at + trn_btrieve::kKeyLengthField]));
      const bool more = load_as<uint16_t>(&stat[at + trn_btrieve::kKeyFlags]) & trn_btrieve::kKeySegmented;
      at += trn_btrieve::kSpecSize;
      if (!more) break;
    }
    if (k == 0) continue;  // the primary key
    // Dropping an index moves the later ones down. With keys 1 to 3 and key 1 dropped, the old key
    // 2 comes up at k = 2 and now has number 1.
    const auto number = static_cast<int16_t>(k - dropped);
    // Engine positions count from 1, offsets from 0: a field at offset 20 matches position 21. An
    // entry already matched is passed over, so a second key on the same bytes counts as unwanted.
    auto match = std::find_if(wanted.begin(), wanted.end(), [&](const KeyEntry& w) {
      return w.key_number < 0 && w.offset + 1 == position && w.length == key_length;
    });
    if (match != wanted.end()) {
      match->key_number = number;
      file.keys.push_back(*match);
    } else if (file.is_transactions()) {
      TrnKey none;
      uint32_t zero = 0;
      if (trn_call_with(file, trn_btrieve::kDropIndex, nullptr, zero, none, static_cast<int8_t>(number)) !=
          trn_btrieve::kOk)
        return kTrnOpenFailed;
      ++dropped;
    } else {
      // The entry names no field but keeps file.keys as long as the list of supplemental keys;
      // add_indexes takes the next key number from that length.
      file.keys.push_back(KeyEntry{0, static_cast<int16_t>(position - 1), static_cast<int16_t>(key_length), 0, 0, 0,
                                   number});
    }
  }
  return kTrnOk;
}

uint16_t add_indexes(TransactionFile& file, std::vector<KeyEntry>& wanted) {
  for (KeyEntry& w : wanted) {
    if (w.key_number >= 0) continue;
    uint8_t spec[trn_btrieve::kSpecSize] = {};
    store_as<uint16_t>(spec + trn_btrieve::kKeyPosition, static_cast<uint16_t>(w.offset + 1));
    store_as<uint16_t>(spec + trn_btrieve::kKeyLengthField, static_cast<uint16_t>(w.length));
    store_as<uint16_t>(spec + trn_btrieve::kKeyFlags, kIndexFlags);
    // Numbers order as numbers; every other field type is text.
    spec[trn_btrieve::kKeyType] =
        (w.key_type == kKeyTypeUnsignedBinary || w.key_type == kKeyTypeZstring) ? static_cast<uint8_t>(w.key_type) : 0;
    uint32_t length = sizeof spec;
    TrnKey none;
    if (trn_call_with(file, trn_btrieve::kCreateIndex, spec, length, none, 0) != trn_btrieve::kOk) return kTrnOpenFailed;
    // The primary key is number 0 and has no entry here, so after two kept indexes the new one is
    // number 3.
    w.key_number = static_cast<int16_t>(file.keys.size() + 1);
    file.keys.push_back(w);
  }
  return kTrnOk;
}

// Brings in the records of a recovery file left beside a transactions file by an interrupted
// close-out, passing over those already present, in one step; then deletes the recovery file.
uint16_t recover(TransactionFile& file, const std::string& recovery, std::span<const FieldRow> fields) {
  TransactionFile left;
  uint16_t status = kTrnOk;
  // Only a recovery file that opens is brought in; one that does not stays for a later open.
  if (!trn_open(recovery.c_str(), kTrnTransactionsFile, file.program_types, left, status, false, fields))
    return kTrnOk;
  trn_log("");
  trn_log("Recovering Transaction file...");
  if (!trn_begin_step()) return kTrnOpenFailed;
  uint32_t length = 0;
  TrnKey key;
  // Records are copied raw, in physical order. The trn_open above has already rebuilt a recovery
  // file with older item sizes, so no conversion is needed here.
  for (int16_t got = trn_call(left, trn_btrieve::kStepFirst, length, key, 0); got != trn_btrieve::kEndOfFile;
       got = trn_call(left, trn_btrieve::kStepNext, length, key, 0)) {
    // A read error is carried over into put and aborts the step just as a failed insert does.
    int16_t put = got == trn_btrieve::kOk ? trn_insert_raw(file, std::span(left.record.data(), length))
                                          : got;
    if (put != trn_btrieve::kOk && put != trn_btrieve::kDuplicateKey) {
      trn_abort_step();
      return kTrnOpenFailed;
    }
  }
  // The recovery file goes only after the step has ended. If the run stops in between, the next
  // open walks it again and passes over its records as duplicates.
  if (!trn_end_step()) return kTrnOpenFailed;
  trn_close(left);
  trn_remove_file(recovery);
  return kTrnOk;
}

uint16_t open_steps(const std::string& path, TrnFileKind kind, TransactionFile& file, bool create,
                    std::span<const FieldRow> fields) {
  const bool exists = trn_file_exists(path);
  if (!exists && !create) return kTrnFileMissing;
  file.position_block = std::make_unique<uint8_t[]>(trn_btrieve::kPositionBlockSize);
  file.record.assign(trn_btrieve::kRecordBufferSize, 0);
  file.flags = kind == kTrnTransactionsFile ? kTrnFlagTransactions : 0;
  std::vector<KeyEntry> wanted = wanted_indexes(fields, file.is_transactions());
  file.mutex = std::make_unique<platform::Mutex>();

  if (!exists) {
    if (uint16_t status = trn_create_file(path, file); status != kTrnOk) return status;
  } else {
    if (uint16_t status = trn_open_engine_file(path, file); status != kTrnOk) return status;
    if (uint16_t status = trn_read_control(file); status != kTrnOk) return status;
    bool differ = false;
    if (uint16_t status = compare_types(file, differ); status != kTrnOk) return status;
    // A transactions file is rewritten at once, which clears kTrnFlagConvert again. A close-out
    // file keeps the flag, and its trees are converted as they are read.
    if (differ) {
      file.flags |= kTrnFlagConvert;
      if (file.is_transactions()) {
        if (uint16_t status = trn_fix_record_lengths(file, path.c_str()); status != kTrnOk) return status;
      }
    }
    // Runs after any rebuild, because the handle then stands on the new file and the keys of that
    // one count.
    if (uint16_t status = match_indexes(file, wanted); status != kTrnOk) return status;
  }
  if (uint16_t status = add_indexes(file, wanted); status != kTrnOk) return status;

  // Needs trn_directory_of to return the leading part of path with its separator, as the rest is
  // compared as a bare name. The recovery file is opened through here too; the comparison keeps it
  // from trying to recover itself.
  const std::string name = path.substr(trn_directory_of(path).size());
  if (exists && file.is_transactions() && name != kRecoveryName)
    return recover(file, trn_directory_of(path) + kRecoveryName, fields);
  return kTrnOk;
}

}  // namespace

TransactionFile::~TransactionFile() { trn_close(*this); }

int trn_open(const char* path, TrnFileKind kind, std::span<const ItemTypeEntry> types, TransactionFile& file,
             uint16_t& status, bool create, std::span<const FieldRow> fields) {
  trn_close(file);
  file.last_status = 0;
  if (path == nullptr || types.empty()) {
    status = kTrnOpenFailed;
    return 0;
  }
  file.program_types.assign(types.begin(), types.end());
  status = open_steps(path, kind, file, create, fields);
  if (status != kTrnOk) {
    // The position block exists before the engine is asked to open anything, so this close may
    // find nothing to close; its status is ignored.
    if (file.position_block) close_engine_file(file);
    clear_handle(file);
    return 0;
  }
  return 1;
}

void trn_close(TransactionFile& file) {
  // Lets the destructor, trn_open and trn_close_delete call this without asking whether the handle
  // is open.
  if (!file.is_open()) return;
  if (file.mutex) {
    // An operation still running on another thread finishes first.
    (void)file.mutex->wait(platform::INFINITE);  // an endless wait ends only with the mutex
    file.mutex->release();
  }
  close_engine_file(file);
  clear_handle(file);
}

void trn_close_delete(TransactionFile& file, const char* path) {
  trn_close(file);
  if (path != nullptr) trn_remove_file(path);
}

long trn_count(TransactionFile& file) {
  TrnFileAccess access(file);
  if (!access.held()) return 0;
  uint32_t length = 0;
  TrnKey key;
  if (trn_call(file, trn_btrieve::kStat, length, key, 0) != trn_btrieve::kOk || length < trn_btrieve::kSpecSize) {
    file.last_status = kTrnUnexpectedContent;
    return 0;
  }
  // One record is the control record. Of 12 records a transactions file reports 11; a close-out
  // file that also holds a record keyed 0xFFFFFFFF reports 10.
  long count = static_cast<long>(load_as<uint32_t>(&file.record[trn_btrieve::kSpecRecordCount])) - 1;
  if (!file.is_transactions()) {
    TrnKey tag = TrnKey::number(0xFFFFFFFFu);
    if (trn_call(file, trn_btrieve::kGetEqual, length, tag, 0) == trn_btrieve::kOk) --count;
  }
  return std::max(count, 0L);
}

int trn_is_empty(TransactionFile& file) {
  TrnFileAccess access(file);
  if (!access.held()) return 0;
  uint32_t length = 0;
  TrnKey key = TrnKey::number(0);
  // Looks for a key above 0 without fetching its record. Only end of file counts as empty; a read
  // error answers 0 and shows in last_status.
  const int16_t got = trn_call(file, trn_btrieve::kGetGreaterKeyOnly, length, key, 0);
  if (got != trn_btrieve::kOk && got != trn_btrieve::kEndOfFile) file.last_status = kTrnUnexpectedContent;
  return got == trn_btrieve::kEndOfFile;
}

// Knows supplemental indexes only: wanted_indexes leaves out the primary key's field, so asking
// for that one gives 0. trn_walk_bundle chooses between index and full scan by this answer.
int trn_has_index(const TransactionFile& file, int16_t field_id) {
  return std::any_of(file.keys.begin(), file.keys.end(), [&](const KeyEntry& k) { return k.field_id == field_id; });
}
