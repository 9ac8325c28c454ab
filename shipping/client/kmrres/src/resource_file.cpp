// Reading and rewriting resource files through the platform's OS table.
#include "resource_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <numeric>

#include "platform/os.h"

namespace kmrres {
namespace {

// Builds a record index from a resource file's heads, reads single records through it, and changes
// a file by writing a complete copy beside it. read_record and rewrite_file take offsets and sizes
// from the index unchecked, so index and descriptor must belong to the same file contents;
// rewrite_file replaces both together once the new file has its name. The index is sorted by id
// while the file keeps its own record order, so a rewrite walks the records through a separate
// list sorted by offset.
constexpr size_t kCopyBlock = 65536;
// Appended to the whole path, so the new file lies in the same directory as the old one and a
// plain rename can replace it.
constexpr const char* kNewFileSuffix = ".$new";

// Puts the value together byte by byte, so neither host byte order nor alignment matters: the
// bytes 34 12 give 0x1234.
uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t get32(const uint8_t* p) {
  // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
  // shifted into the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Its own inverse, so the same routine serves reading and writing: 0x41 becomes 0xBE and 0xBE
// becomes 0x41 again.
void invert(uint8_t* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(~bytes[i]);
}

// Zero means success to the callers of read_record and rewrite_file, so a failure that left errno
// at 0 is reported as EIO.
int error_or_io() { return errno != 0 ? errno : EIO; }

// Copies n bytes from offset of one file to the end of the other.
bool copy_bytes(int from, uint64_t offset, uint64_t n, int to, uint8_t* buffer) {
  while (n > 0) {
    size_t part = n < kCopyBlock ? static_cast<size_t>(n) : kCopyBlock;
    if (!platform::pread_all(from, buffer, part, static_cast<off_t>(offset))) return false;
    if (!platform::write_all(to, buffer, part)) return false;
    offset += part;
    n -= part;
  }
  return true;
}

// Writes a head and the data, inverted through the work buffer (the caller's bytes stay as they
// are: other threads may be reading them).
bool write_record(int to, int16_t id, bool huge, const uint8_t* data, uint32_t size, uint8_t* buffer) {
  uint8_t head[8];
  put16(head, static_cast<uint16_t>(id));
  // An ordinary size must stay below 0xFFFF: that value would read back as the huge mark, and
  // larger ones would lose their upper bits in the cast.
  put16(head + 2, huge ? kHugeMark : static_cast<uint16_t>(size));
  if (huge) put32(head + 4, size);
  if (!platform::write_all(to, head, huge ? 8 : 4)) return false;
  // Empty data writes the head alone; 70000 bytes go out as blocks of 65536 and 4464.
  for (uint32_t done = 0; done < size;) {
    size_t part = size - done < kCopyBlock ? size - done : kCopyBlock;
    std::memcpy(buffer, data + done, part);
    invert(buffer, part);
    if (!platform::write_all(to, buffer, part)) return false;
    done += static_cast<uint32_t>(part);
  }
  return true;
}

}  // namespace

FileFailure build_index(int fd, std::vector<IndexEntry>* index) {
  index->clear();
  struct stat st = {};
  if (platform::os().fstat(fd, &st) != 0) return {"lg4", error_or_io()};
  const uint64_t file_size = static_cast<uint64_t>(st.st_size);
  // Index offsets are 32 bits wide, so a larger file could not be addressed.
  if (file_size > UINT32_MAX) return {"lg4", 0};
  uint64_t offset = 0;
  while (offset < file_size) {
    uint8_t head[4];
    // Cleared because a head cut short is found without a system call; a stale errno would
    // otherwise be reported in place of the offset.
    errno = 0;
    if (file_size - offset < sizeof head || !platform::pread_all(fd, head, sizeof head, static_cast<off_t>(offset)))
      return {"lg4", errno != 0 ? errno : static_cast<long>(offset)};
    IndexEntry entry = {};
    entry.id = static_cast<int16_t>(get16(head));
    entry.size = get16(head + 2);
    entry.offset = static_cast<uint32_t>(offset);
    if (entry.huge()) {
      uint8_t length[4];
      errno = 0;
      if (file_size - offset < 8 || !platform::pread_all(fd, length, sizeof length, static_cast<off_t>(offset + 4)))
        return {"lg5", errno != 0 ? errno : static_cast<long>(offset)};
      entry.huge_length = get32(length);
    }
    // Summed in 64 bits, since a damaged huge length near 0xFFFFFFFF would wrap a 32-bit sum and
    // pass the check. Each record adds at least its 4-byte head, so the loop always advances.
    uint64_t end = offset + entry.head_size() + entry.stored_size();
    // A failure return leaves the index partly filled and still in file order, unfit for
    // find_record.
    if (end > file_size) return {entry.huge() ? "lg5" : "lg4", static_cast<long>(offset)};
    index->push_back(entry);
    offset = end;
  }
  // Stability keeps records with the same id in file order, so find_record, which takes the lowest
  // match, gives the one nearest the start of the file.
  std::stable_sort(index->begin(), index->end(),
                   [](const IndexEntry& a, const IndexEntry& b) { return a.id < b.id; });
  return {};
}

int read_record(int fd, const IndexEntry& entry, uint8_t* out) {
  errno = 0;
  if (!platform::pread_all(fd, out, entry.stored_size(), static_cast<off_t>(entry.offset + entry.head_size())))
    return error_or_io();
  invert(out, entry.stored_size());
  return 0;
}

long find_record(const std::vector<IndexEntry>& index, int16_t id) {
  auto it = std::lower_bound(index.begin(), index.end(), id,
                             [](const IndexEntry& entry, int16_t wanted) { return entry.id < wanted; });
  return it != index.end() && it->id == id ? static_cast<long>(it - index.begin()) : -1;
}

int rewrite_file(const std::string& path, int* fd, std::vector<IndexEntry>* index, const FileEdit& edit) {
  struct stat st = {};
  if (platform::os().fstat(*fd, &st) != 0) return error_or_io();
  const std::string new_path = path + kNewFileSuffix;
  // Truncation discards a new file left behind by an interrupted rewrite, and the old file's
  // permission bits are carried over.
  int out = platform::os().open(new_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 07777);
  if (out < 0) return error_or_io();
  auto buffer = std::make_unique<uint8_t[]>(kCopyBlock);

  // Records in file order, each with its new offset.
  std::vector<size_t> order(index->size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return (*index)[a].offset < (*index)[b].offset; });
  std::vector<uint32_t> new_offsets(index->size());
  uint64_t at = 0;
  bool written = true;
  errno = 0;
  for (size_t position : order) {
    const IndexEntry& entry = (*index)[position];
    // Kept by index position, not by file order. A removed record gets a value too, but its entry
    // is erased before anyone uses it.
    new_offsets[position] = static_cast<uint32_t>(at);
    if (edit.kind == FileEdit::kRemove && position == edit.position) continue;
    if (edit.kind == FileEdit::kReplace && position == edit.position) {
      // The replaced record keeps its id and its ordinary or huge form, whatever edit.huge says.
      written = write_record(out, entry.id, entry.huge(), edit.data, edit.size, buffer.get());
      at += (entry.huge() ? 8 : 4) + static_cast<uint64_t>(edit.size);
    } else {
      uint64_t length = entry.head_size() + static_cast<uint64_t>(entry.stored_size());
      // Unchanged records are copied with their heads as stored, so their bytes are never inverted
      // on the way.
      written = copy_bytes(*fd, entry.offset, length, out, buffer.get());
      at += length;
    }
    if (!written) break;
  }
  uint32_t appended_at = static_cast<uint32_t>(at);
  if (written && edit.kind == FileEdit::kAppend) {
    written = write_record(out, edit.id, edit.huge, edit.data, edit.size, buffer.get());
    at += (edit.huge ? 8 : 4) + static_cast<uint64_t>(edit.size);
  }
  // The running total is 64 bits wide, so offsets cut to 32 bits above are caught here, before the
  // index takes them.
  if (written && at > UINT32_MAX) {
    written = false;
    errno = EFBIG;
  }
  // The data must be on disk before the rename, or a crash could leave the name on an incomplete
  // file.
  if (written) written = platform::os().fsync(out) == 0;
  // Taken before close, which may change errno.
  int error = written ? 0 : error_or_io();
  if (platform::os().close(out) != 0 && error == 0) error = error_or_io();
  int reopened = -1;
  if (error == 0 && !platform::rename_durably(new_path.c_str(), path.c_str())) {
    // Only a failed rename is a failure here: after a failed directory sync the new file has its
    // name already, and the index must follow it.
    const int failed = error_or_io();
    if (::access(new_path.c_str(), F_OK) == 0) error = failed;
  }
  if (error != 0) {
    platform::os().unlink(new_path.c_str());
    return error;
  }
  reopened = platform::os().open(path.c_str(), O_RDWR | O_CLOEXEC, 0);
  // Read-only is enough for reading records and for later rewrites, which only read from this
  // descriptor.
  if (reopened < 0) reopened = platform::os().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  // The new file is in place; a descriptor that could not be had is opened again on next use.
  platform::os().close(*fd);
  *fd = reopened;

  // Must come before the erase or insert below, which shift positions away from those in
  // new_offsets.
  for (size_t i = 0; i < index->size(); ++i) (*index)[i].offset = new_offsets[i];
  if (edit.kind == FileEdit::kReplace) {
    IndexEntry& entry = (*index)[edit.position];
    if (entry.huge())
      entry.huge_length = edit.size;
    else
      entry.size = static_cast<uint16_t>(edit.size);
  } else if (edit.kind == FileEdit::kRemove) {
    // Erasing drops the entry's data pointer without freeing it, so the caller must have dealt
    // with loaded data first.
    index->erase(index->begin() + static_cast<long>(edit.position));
  } else {
    IndexEntry entry = {};
    entry.id = edit.id;
    entry.size = edit.huge ? kHugeMark : static_cast<uint16_t>(edit.size);
    entry.huge_length = edit.huge ? edit.size : 0;
    entry.offset = appended_at;
    // Placed after entries with an equal id, the order build_index would give for a record at the
    // end of the file.
    auto it = std::upper_bound(index->begin(), index->end(), edit.id,
                               [](int16_t wanted, const IndexEntry& e) { return wanted < e.id; });
    // Insertion may move the whole vector, so references to entries taken before the call no
    // longer hold.
    index->insert(it, entry);
  }
  return 0;
}

}  // namespace kmrres
