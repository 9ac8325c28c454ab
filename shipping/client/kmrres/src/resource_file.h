// Resource files: records back to back from offset 0, no header. A record is its 16-bit id and
// 16-bit size (little-endian) and that many data bytes; a size of 0xFFFF marks a huge record,
// whose 32-bit length and data follow. Data bytes are stored inverted (255 - b).
//
// Files are changed only by writing the whole file anew beside the old one and renaming it over,
// so that a failure or a crash leaves either the old file or the new one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kmrres {

inline constexpr uint16_t kHugeMark = 0xFFFF;
inline constexpr uint32_t kOrdinaryLimit = 0xFFFF;  // ordinary records hold fewer bytes

// One record of a logged file, as this process knows it.
struct IndexEntry {
  int16_t id;
  uint16_t size;      // as stored; kHugeMark for a huge record
  uint32_t offset;    // of the record's head
  uint8_t* data;      // loaded data, or null
  uint8_t uses;
  uint8_t flags;      // kInLoadedTable
  uint32_t huge_length;
  uint32_t loaded_size;

  bool huge() const { return size == kHugeMark; }
  uint32_t stored_size() const { return huge() ? huge_length : size; }
  uint32_t head_size() const { return huge() ? 8 : 4; }
};

inline constexpr uint8_t kInLoadedTable = 0x01;

struct FileFailure {
  const char* code = nullptr;  // null: no failure
  long number = 0;
};

// Reads every record head of the open file and gives the index sorted by id. A head cut short
// or a record reaching past the end of the file is lg4 (lg5 for a huge record's length); the
// number is the system error or the record's offset.
FileFailure build_index(int fd, std::vector<IndexEntry>* index);

// Reads the record's data into out (stored_size() bytes) and inverts it back; 0 or the error.
[[nodiscard]] int read_record(int fd, const IndexEntry& entry, uint8_t* out);

// What a rewrite changes: the data of one record, its removal, or a new record at the end.
struct FileEdit {
  enum Kind { kReplace, kRemove, kAppend } kind;
  size_t position;  // in the index, for replace and remove
  int16_t id;       // for append
  bool huge;        // for replace (kept from the record) and append
  const uint8_t* data;  // plain (not inverted) bytes
  uint32_t size;
};

// Writes the file anew with the edit, renames it over path, reopens it as *fd (the old
// descriptor is closed) and brings the index up to date; 0 or the error, with the file, *fd and
// the index unchanged.
[[nodiscard]] int rewrite_file(const std::string& path, int* fd, std::vector<IndexEntry>* index, const FileEdit& edit);

// The position of a record id in a sorted index, or -1.
long find_record(const std::vector<IndexEntry>& index, int16_t id);

}  // namespace kmrres
