// Journal images and the journal file.
#include "journal.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <new>

#include "platform/os.h"

namespace recfile {
namespace {

constexpr size_t kRecordHead = 12;  // u64 offset, u32 length
// No change of the library writes more than this (an exclusive batch is committed before it holds
// back 256 MB, and its journal keeps at most the old bytes of what it writes); a longer journal is
// damaged.
constexpr uint64_t kMaxJournal = uint64_t{1} << 30;

// Four lanes, so that the multiplications overlap.
uint64_t checksum(const uint8_t* p, size_t n) {
  constexpr uint64_t k = 0x9E3779B97F4A7C15ull;
  uint64_t h[4] = {0x6A09E667F3BCC909ull ^ n, 0xBB67AE8584CAA73Bull, 0x3C6EF372FE94F82Bull, 0xA54FF53A5F1D36F1ull};
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    for (int lane = 0; lane < 4; ++lane) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * lane, 8);
      h[lane] = (h[lane] ^ w) * k;
      h[lane] ^= h[lane] >> 32;
    }
  }
  uint64_t sum = h[0] ^ (h[1] * 3) ^ (h[2] * 5) ^ (h[3] * 7);
  for (; i < n; ++i) sum = (sum ^ p[i]) * 0x100000001B3ull;
  return sum ^ (sum >> 29);
}

uint64_t image_checksum(const std::vector<uint8_t>& image) {
  std::vector<uint8_t> sealed(image);
  std::memset(sealed.data() + offsetof(JournalHeader, checksum), 0, sizeof(uint64_t));
  return checksum(sealed.data(), sealed.size());
}

// Visits the records of an image whose length is known to hold; false when one does not fit.
template <typename Visit>
bool each_record(const std::vector<uint8_t>& image, Visit visit) {
  JournalHeader h = journal_header(image);
  size_t at = sizeof h + h.names_length;
  while (at < image.size()) {
    if (image.size() - at < kRecordHead) return false;
    uint64_t offset;
    uint32_t length;
    std::memcpy(&offset, &image[at], 8);
    std::memcpy(&length, &image[at + 8], 4);
    at += kRecordHead;
    if (image.size() - at < length) return false;
    if (!visit(offset, &image[at], length)) return false;
    at += length;
  }
  return true;
}

// 1 with a complete journal in image, 0 when the file holds none, -1 when it cannot be read.
int read_image(int fd, std::vector<uint8_t>& image) {
  JournalHeader h{};
  if (!platform::pread_all(fd, &h, sizeof h, 0)) return errno == 0 ? 0 : -1;  // shorter: never written
  if (h.magic != kJournalMagic || h.state != kJournalComplete) return 0;
  // A journal that does not hold together was cut short while it was written, before its file
  // was touched.
  if (h.length < sizeof h || h.length > kMaxJournal) return 0;
  try {
    image.resize(h.length);
  } catch (const std::bad_alloc&) {
    return -1;  // there may be a change to roll back: no one may go on as if there were none
  }
  if (!platform::pread_all(fd, image.data(), h.length, 0)) return errno == 0 ? 0 : -1;
  return journal_sound(image) ? 1 : 0;
}

}  // namespace

void journal_start(std::vector<uint8_t>& image, JournalRole role, uint64_t group, uint64_t file_size,
                   const std::vector<std::string>& names) {
  JournalHeader h{};
  h.magic = kJournalMagic;
  h.state = kJournalComplete;
  h.group = group;
  h.file_size = file_size;
  h.role = static_cast<uint16_t>(role);
  size_t names_length = 0;
  for (const std::string& n : names) names_length += n.size() + 1;
  h.names_length = static_cast<uint16_t>(names_length);
  image.resize(sizeof h);
  std::memcpy(image.data(), &h, sizeof h);
  for (const std::string& n : names) image.insert(image.end(), n.c_str(), n.c_str() + n.size() + 1);
}

void journal_add(std::vector<uint8_t>& image, uint64_t offset, const uint8_t* old_bytes, size_t length) {
  size_t at = image.size();
  image.resize(at + kRecordHead + length);
  uint32_t n = static_cast<uint32_t>(length);
  std::memcpy(&image[at], &offset, 8);
  std::memcpy(&image[at + 8], &n, 4);
  std::memcpy(&image[at + kRecordHead], old_bytes, length);
}

void journal_seal(std::vector<uint8_t>& image) {
  JournalHeader h = journal_header(image);
  h.length = static_cast<uint32_t>(image.size());
  h.checksum = 0;
  std::memcpy(image.data(), &h, sizeof h);
  h.checksum = checksum(image.data(), image.size());
  std::memcpy(image.data(), &h, sizeof h);
}

JournalHeader journal_header(const std::vector<uint8_t>& image) {
  JournalHeader h{};
  if (image.size() >= sizeof h) std::memcpy(&h, image.data(), sizeof h);
  return h;
}

bool journal_sound(const std::vector<uint8_t>& image) {
  if (image.size() < sizeof(JournalHeader)) return false;
  JournalHeader h = journal_header(image);
  if (h.magic != kJournalMagic || h.state != kJournalComplete || h.length != image.size()) return false;
  if (h.role > static_cast<uint16_t>(JournalRole::kMember)) return false;
  if (h.names_length > image.size() - sizeof h) return false;
  if (h.names_length > 0 && image[sizeof h + h.names_length - 1] != 0) return false;
  if (image_checksum(image) != h.checksum) return false;
  return each_record(image, [](uint64_t, const uint8_t*, uint32_t) { return true; });
}

std::vector<std::string> journal_names(const std::vector<uint8_t>& image) {
  std::vector<std::string> names;
  JournalHeader h = journal_header(image);
  const char* p = reinterpret_cast<const char*>(image.data() + sizeof h);
  const char* end = p + h.names_length;
  while (p < end) {
    std::string name(p);
    p += name.size() + 1;
    // A name that leaves its directory is not one the library wrote.
    if (!name.empty() && name.find('/') == std::string::npos && name != "." && name != "..") names.push_back(name);
  }
  return names;
}

bool journal_restore(int fd, const std::vector<uint8_t>& image, bool sync) {
  JournalHeader h = journal_header(image);
  bool ok = each_record(image, [fd](uint64_t offset, const uint8_t* bytes, uint32_t length) {
    return platform::pwrite_all(fd, bytes, length, static_cast<off_t>(offset));
  });
  if (!ok) return false;
  struct stat st {};
  if (platform::os().fstat(fd, &st) != 0) return false;
  if (static_cast<uint64_t>(st.st_size) > h.file_size &&
      platform::os().ftruncate(fd, static_cast<off_t>(h.file_size)) != 0) {
    return false;
  }
  return !sync || platform::os().fsync(fd) == 0;
}

JournalFile::~JournalFile() {
  if (fd_ >= 0) platform::os().close(fd_);
}

bool JournalFile::open(bool create, int file_fd, bool sync) {
  if (fd_ >= 0) return true;
  fd_ = platform::os().open(path_.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd_ >= 0 || !create || errno != ENOENT) return fd_ >= 0;
  struct stat st {};
  if (platform::os().fstat(file_fd, &st) != 0) return false;
  mode_t mode = st.st_mode & 0777;
  fd_ = platform::os().open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd_ < 0) {
    // Made by another process meanwhile, which has set its mode.
    fd_ = errno == EEXIST ? platform::os().open(path_.c_str(), O_RDWR | O_CLOEXEC, 0) : -1;
    return fd_ >= 0;
  }
  // The umask must not make the journal more or less open than its file.
  if (fchmod(fd_, mode) != 0) return close_after_failure();
  if (!sync) return true;
  // A journal that a power loss could take out of its directory would protect nothing.
  size_t slash = path_.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
  int dir_fd = platform::os().open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir_fd < 0) return close_after_failure();
  bool synced = platform::os().fsync(dir_fd) == 0;
  platform::os().close(dir_fd);
  return synced || close_after_failure();
}

bool JournalFile::close_after_failure() {
  platform::os().close(fd_);
  fd_ = -1;
  return false;
}

int JournalFile::read_complete(std::vector<uint8_t>& image) { return fd_ < 0 ? 0 : read_image(fd_, image); }

bool JournalFile::write(const std::vector<uint8_t>& image, bool sync) {
  if (!platform::pwrite_all(fd_, image.data(), image.size(), 0)) return false;
  return !sync || platform::os().fsync(fd_) == 0;
}

bool JournalFile::void_it(bool sync) {
  uint16_t state = kJournalVoid;
  if (!platform::pwrite_all(fd_, &state, sizeof state, offsetof(JournalHeader, state))) return false;
  return !sync || platform::os().fsync(fd_) == 0;
}

int read_journal_at(const std::string& path, std::vector<uint8_t>& image) {
  int fd = platform::os().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  int result = read_image(fd, image);
  platform::os().close(fd);
  return result;
}

}  // namespace recfile
