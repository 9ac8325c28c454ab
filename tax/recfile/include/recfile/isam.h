// Keyed record files: a data file name.dt of fixed-length records and an index file name.nx with
// one B-tree per key (keys beyond its trees in name.nx$). Records are added, read by key with a
// search mode or by number, walked along the current key, rewritten and deleted.
//
// Results are the record length on success, 0 for not found (and for a key already present on
// add and rewrite, error 357), -1 on failure; callers test "> 0". Every record buffer has four
// writable bytes in front of the record for its serial (isam_alloc_record gives such buffers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recfile/error.h"
#include "recfile/file.h"

namespace recfile {

// Key flags of the first entry of a key (the low four bits are the key type).
enum KeyFlag : uint16_t {
  kKeyContinues = 0x20,
  kKeyDescending = 0x40,
  kKeyRepeats = 0x80,
};
inline constexpr int kMaxKeys = 10;

// One entry of a key description as passed to isam_create, ended by an offset of -1.
struct KeyDescEntry {
  int16_t offset;
  int16_t length;
  uint16_t flags;
};
static_assert(sizeof(KeyDescEntry) == 6);

struct KeySegment {
  int16_t offset;
  int16_t length;
};

struct KeyInfo {
  uint16_t flags = 0;  // as stored: type, descending, repeats
  std::vector<KeySegment> segments;
  uint16_t length = 0;  // bytes of the key in the tree (with a leading serial)
  TreeHandle* tree = nullptr;
};

enum PositionStatus : int16_t {
  kStatusEnd = -1,        // a forward move found no further record
  kStatusStart = -2,      // read first, or a backward move found no earlier record
  kStatusPositioned = -3, // read by key or number, add, rewrite, key selection; or same key bytes
  kStatusNewKey = -4,     // a move reached a record with different key bytes
};

inline constexpr int kPositionOnly = 0x40;  // search mode flag: position without copying

struct IsamFile {
  std::string name;
  FilePtr data;
  FilePtr index;
  FilePtr index2;  // name.nx$, when the keys outnumber the trees of name.nx
  uint16_t slot_size = 0;
  uint16_t current_key = 0;
  std::vector<KeyInfo> keys;
  std::vector<uint8_t> own;  // the current record's slot: serial, then the record
  uint32_t current_record = 0;
  uint16_t read_state = 0;  // 2 when the current record was read or written with its contents
  int16_t status = kStatusPositioned;

  uint8_t* own_record() { return own.data() + 4; }
  uint16_t record_length() const { return static_cast<uint16_t>(slot_size - 4); }
};

using IsamPtr = std::unique_ptr<IsamFile>;

int isam_create(const char* name, uint16_t record_length, const KeyDescEntry* keys);
IsamPtr isam_open(const char* name, uint16_t access);
// Commits what the handle holds back and syncs what it wrote.
int isam_close(IsamPtr file);
// Writes out the headers of the data file, the index and the second index, and on an exclusive
// writer the batch of changes it holds back, journaled; 0, or -1 with operation 307 recorded.
int isam_flush(IsamFile& file);
int isam_add(IsamFile& file, uint8_t* record);
int isam_rewrite(IsamFile& file, uint8_t* record);
int isam_delete(IsamFile& file);
int isam_read_recno(IsamFile& file, uint32_t number, uint8_t* buffer);  // no buffer: position only
int isam_read_first(IsamFile& file, uint8_t* buffer);
int isam_read_relative(IsamFile& file, uint8_t* buffer, int n);
int isam_read_next(IsamFile& file, uint8_t* buffer);
int isam_read_prev(IsamFile& file, uint8_t* buffer);
int isam_read_key(IsamFile& file, uint8_t* buffer, int mode);
int isam_read_equal(IsamFile& file, uint8_t* buffer);
int isam_read_nearest(IsamFile& file, uint8_t* buffer);
int isam_select_key(IsamFile& file, int key);
int isam_set_buffers(IsamFile* file, int key, int kind, int pages);
int isam_record_length(const IsamFile& file);
uint32_t isam_current_recno(const IsamFile& file);
int isam_last_status(const IsamFile& file);
uint8_t* isam_alloc_record(const IsamFile* file, size_t size);
void isam_free_record(uint8_t* record);
bool isam_file_exists(const char* name);
int isam_delete_files(const char* name);

// Locks of the parts of a keyed file: mask bit 2 data file, bit 1 index files (and bit 4 the
// second index file in the result). Gives the mask of locks this call took, or -1.
int isam_lock(IsamFile& file, int mask);
int isam_unlock(IsamFile& file, int taken);        // header write only when records are locked
int isam_unlock_write(IsamFile& file, int taken);  // always with the header write
// After a failed change of a shared file: drops what it wrote and releases.
int isam_abandon(IsamFile& file, int taken);

}  // namespace recfile
