// The rollback journal beside a file, "<file>-j": the old bytes of every place that one change (of
// a shared operation, or of an exclusive writer's batch) writes, saved before the file is touched
// and voided once the change is complete. A change cut short (its writer killed, a write refused)
// leaves a complete journal, and whoever takes the file lock next, once no live owner holds the
// file, puts the old bytes back. The last handle to close removes a journal that is void.
//
// A change of a keyed file writes its data file and its index files together. Their journals then
// form a group under one number: the data file's journal leads and names its members, each member
// names its leader. Voiding the leader's journal is the moment the group's change is complete, so a
// member's journal counts only while the leader's journal still holds the same group.
//
// Layout (little-endian), written in one piece:
//    0 u32 magic
//    4 u16 state: 1 complete, 0 void; 6 u16 spare
//    8 u64 group
//   16 u64 size of the file before the change (a longer file is cut back to it)
//   24 u32 length of the whole journal
//   28 u16 role: 0 alone, 1 leads a group, 2 member of a group
//   30 u16 bytes of names: file names in the journal's directory, each ended by NUL
//   32 u64 checksum of the whole journal with this field 0
//   40 the names, then records {u64 offset, u32 length, the old bytes}
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace recfile {

enum class JournalRole : uint16_t { kAlone = 0, kLeader = 1, kMember = 2 };

struct JournalHeader {
  uint32_t magic;
  uint16_t state;
  uint16_t spare;
  uint64_t group;
  uint64_t file_size;
  uint32_t length;
  uint16_t role;
  uint16_t names_length;
  uint64_t checksum;
};
static_assert(sizeof(JournalHeader) == 40);

inline constexpr uint32_t kJournalMagic = 0x4A524652;  // "RFRJ"
inline constexpr uint16_t kJournalComplete = 1;
inline constexpr uint16_t kJournalVoid = 0;

// Building a journal in a buffer: start, add the old bytes of each place, seal.
void journal_start(std::vector<uint8_t>& image, JournalRole role, uint64_t group, uint64_t file_size,
                   const std::vector<std::string>& names);
void journal_add(std::vector<uint8_t>& image, uint64_t offset, const uint8_t* old_bytes, size_t length);
void journal_seal(std::vector<uint8_t>& image);

// A complete journal whose length, names, records and checksum hold together.
bool journal_sound(const std::vector<uint8_t>& image);
JournalHeader journal_header(const std::vector<uint8_t>& image);
std::vector<std::string> journal_names(const std::vector<uint8_t>& image);

// Puts the old bytes of a sound journal back into the file and cuts it to its old size.
bool journal_restore(int fd, const std::vector<uint8_t>& image, bool sync);

// The journal file of one open file. It is made at the first change and then only ever
// rewritten in place while the file is open, so every process keeps it open.
class JournalFile {
 public:
  explicit JournalFile(std::string path) : path_(std::move(path)) {}
  ~JournalFile();
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  const std::string& path() const { return path_; }
  // Opens the journal when it exists; with create, makes it with the mode of the file it serves
  // (with sync, durably in its directory).
  bool open(bool create, int file_fd, bool sync = false);
  bool is_open() const { return fd_ >= 0; }
  // 1 with a complete journal read into image, 0 when there is none, -1 when it cannot be read.
  int read_complete(std::vector<uint8_t>& image);
  bool write(const std::vector<uint8_t>& image, bool sync);
  bool void_it(bool sync);

 private:
  bool close_after_failure();

  std::string path_;
  int fd_ = -1;
};

// 1 with the complete journal at path read into image, 0 when none is there, -1 on failure.
int read_journal_at(const std::string& path, std::vector<uint8_t>& image);

}  // namespace recfile
