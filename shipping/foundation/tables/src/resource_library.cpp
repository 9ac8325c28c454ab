// Resource files of the resource library.
#include "foundation/tables/resource_library.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "foundation/ipc/resource_stubs.h"
#include "platform/os.h"

namespace foundation {
namespace {

constexpr uint32_t kLargestOrdinary = 0xFFFE;  // bigger resources are kept in the huge form

// The library looks a resource up in the files its instance shows, and which file that is, is
// the one state all threads of the process share: choosing a file and the operation on it must
// not interleave with another thread choosing another.
struct Selection {
  std::mutex mutex;
  std::vector<uint32_t> files;  // the files opened here
  uint32_t shown = 0;           // the one of them left visible, 0 when none was chosen since a change
};

Selection& selection() {
  static Selection chosen;
  return chosen;
}

std::string full_path(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return std::string();
  return std::string(cwd) + "/" + path;
}

bool readable_file(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::unique_ptr<LibraryResourceFile> LibraryResourceFile::open(const std::string& path) {
  std::string full = full_path(path);
  if (full.empty() || !readable_file(full)) return nullptr;
  Selection& chosen = selection();
  std::lock_guard lock(chosen.mutex);
  // A logged file is put first and visible, in front of the one chosen.
  uint32_t file = res_log_file(full.c_str());
  if (file == 0) return nullptr;
  chosen.files.push_back(file);
  chosen.shown = 0;
  return std::unique_ptr<LibraryResourceFile>(new LibraryResourceFile(file));
}

LibraryResourceFile::LibraryResourceFile(uint32_t file) : file_(file), revision_(res_new_revision()) {}

void LibraryResourceFile::changed() { revision_.store(res_new_revision(), std::memory_order_release); }

LibraryResourceFile::~LibraryResourceFile() {
  Selection& chosen = selection();
  std::lock_guard lock(chosen.mutex);
  chosen.files.erase(std::remove(chosen.files.begin(), chosen.files.end(), file_), chosen.files.end());
  if (chosen.shown == file_) chosen.shown = 0;
  // Nothing to tell from a destructor; the library drops the file at shutdown anyway.
  (void)res_clear_file(file_);
}

std::unique_lock<std::mutex> LibraryResourceFile::select() {
  Selection& chosen = selection();
  std::unique_lock lock(chosen.mutex);
  if (chosen.shown != file_) {
    for (uint32_t other : chosen.files) {
      // A file that stays visible or unused shows as a failed read or write after this.
      if (other != file_) (void)res_hide_file(other);
    }
    (void)res_use_file(file_);
    chosen.shown = file_;
  }
  return lock;
}

bool LibraryResourceFile::exists(int16_t id) {
  auto selected = select();
  return res_exists(id) != 0;
}

std::optional<std::vector<uint8_t>> LibraryResourceFile::read(int16_t id) {
  auto selected = select();
  // The library answers an absent resource with no data.
  const auto* data = static_cast<const uint8_t*>(res_get(id));
  if (data == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes(data, data + res_size_of(id));
  res_release(id);
  return bytes;
}

bool LibraryResourceFile::write(int16_t id, std::span<const uint8_t> bytes) {
  auto selected = select();
  bool stored = store(id, bytes);
  changed();
  return stored;
}

bool LibraryResourceFile::store(int16_t id, std::span<const uint8_t> bytes) {
  auto size = static_cast<uint32_t>(bytes.size());
  bool huge = size > kLargestOrdinary;
  if (res_exists(id) != 0 && (res_is_huge(id) != 0 || !huge)) {
    void* data = res_get(id);
    if (res_size_of(id) != size) data = res_resize(id, size);
    if (data == nullptr) return false;
    if (size != 0) std::memcpy(data, bytes.data(), size);
    bool saved = res_save(id) != 0;
    res_release(id);
    return saved;
  }
  // A resource that outgrows the ordinary form is added again in the huge one.
  if (res_exists(id) != 0 && res_delete(id) == 0) return false;
  return (huge ? res_add_huge(file_, id, bytes.data(), size) : res_add(file_, id, bytes.data(), size)) != 0;
}

bool LibraryResourceFile::remove(int16_t id) {
  auto selected = select();
  bool removed = res_exists(id) != 0 && res_delete(id) != 0;
  changed();
  return removed;
}

bool LibraryResourceFile::is_huge(int16_t id) {
  auto selected = select();
  return res_is_huge(id) != 0;
}

std::unique_ptr<ResourceAccess> LibraryResourceFiles::open(const std::string& path) {
  return LibraryResourceFile::open(path);
}

std::unique_ptr<ResourceAccess> LibraryResourceFiles::create(const std::string& path) {
  // A server's resource file holds its shippers' accounts: for the group that runs it only.
  int fd = platform::os().open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0660);
  if (fd < 0) return nullptr;
  platform::os().close(fd);
  return LibraryResourceFile::open(path);
}

}  // namespace foundation
