// The change that one operation makes to a shared file under its lock, or that a batch of
// operations makes to an exclusive file. Its writes are held back and go to the file only at the
// commit, after the old bytes of every place they cover are in the file's journal; a failed
// shared operation drops them and leaves the file as it was.
//
// Only files opened for writing have a change; files made by flen_create are written at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "journal.h"
#include "recfile/file.h"

namespace recfile {

class Change {
 public:
  Change(const std::string& file_name, bool sync);

  JournalFile& journal() { return journal_; }
  bool sync() const { return sync_; }
  std::vector<uint8_t>& image() { return image_; }
  std::vector<uint8_t>& run() { return run_; }  // places that follow one another, written as one

  // The operation under way from the file lock to its release; header is the area read under it,
  // file_size the size of the file then.
  void begin(const void* header, size_t size, uint64_t file_size);
  uint64_t file_size() const { return file_size_; }
  // The size of the file once the writes are in it.
  uint64_t size_after() const;
  // Bytes held back so far: a batch is committed once they pass a limit.
  size_t staged_bytes() const { return staged_bytes_; }
  // A batch keeps no old bytes of what it reads: the commit reads those of the places it writes.
  void set_batch(bool batch) { batch_ = batch; }
  bool active() const { return active_; }
  bool wrote() const;
  // True when header differs from the header area read at the beginning.
  bool header_moved(const void* header, size_t size) const;
  void end();

  // A write of the operation; false when no memory is left for it.
  bool stage(uint64_t offset, const void* bytes, size_t length);
  // Copies the operation's own write at offset into bytes; false when it wrote none there.
  bool staged(uint64_t offset, void* bytes, size_t length) const;
  // The bytes at offset as the file held them, read during the operation.
  void remember(uint64_t offset, const void* bytes, size_t length);

  struct Place {
    uint64_t offset = 0;
    size_t length = 0;
    std::vector<uint8_t> now;  // written by the operation
    std::vector<uint8_t> was;  // as read from the file
    bool written = false;
    bool known = false;
  };
  // The places touched so far, in the order they were first touched.
  Place* begin_places() { return places_.data(); }
  Place* end_places() { return places_.data() + used_; }

 private:
  Place* find(uint64_t offset);
  const Place* find(uint64_t offset) const;
  Place* add(uint64_t offset, size_t length);

  JournalFile journal_;
  bool sync_;
  bool active_ = false;
  bool batch_ = false;
  uint64_t file_size_ = 0;
  size_t staged_bytes_ = 0;
  std::vector<Place> places_;  // reused from operation to operation
  size_t used_ = 0;
  // Open addressing over the places, a power of two at least twice used_; a slot carries the
  // place's offset, so that a probe reads nothing else.
  struct Slot {
    uint64_t offset;
    uint32_t place;  // index + 1, 0 = free
  };
  std::vector<Slot> index_;
  size_t slot_of(uint64_t offset) const;
  void rebuild_index(size_t size);
  std::vector<uint8_t> image_;  // the journal being written or read
  std::vector<uint8_t> run_;
};

// True when BT_SYNC asks for fsync around every shared change (one of "1YyTt" first).
bool sync_setting();

// Transfers of an open file that see the operation under way: while a shared file is locked,
// writes wait for the release and reads find them.
bool file_read(OpenFile& file, void* bytes, size_t length, uint64_t offset);
bool file_write(OpenFile& file, const void* bytes, size_t length, uint64_t offset);

// Writes the changes of the locked files, journaled, as one: after a crash either all of them or
// none are in the files. The first file with a change leads the group (the data file of a keyed
// file). 0, or -1 with the files left or put back as they were.
int commit_changes(OpenFile* const* files, size_t count);

// Drops the change of a failed operation and puts back the header area read under the lock.
void abandon_change(OpenFile& file);

// Under the file lock, before the header is read: rolls the file back from a complete journal
// left by a change cut short, with the other files of its group. 0, or -1 on failure.
int recover_file(OpenFile& file);
// 1 when the file's journal holds a change cut short, 0 when not, -1 when it cannot be read.
int journal_pending(OpenFile& file);

}  // namespace recfile
