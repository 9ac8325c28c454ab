// The operations of an instance.
#include "instance.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "fatal.h"
#include "foundation/base/native_path.h"
#include "platform/os.h"
#include "table_entries.h"

namespace kmrres {

// Holds the shared mutex for one operation; a mutex abandoned by a process that died means that
// process's entries are stale.
class Instance::Locked {
 public:
  explicit Locked(Instance& instance) : instance_(instance) {
    if (instance_.link_->lock(instance_.callback_)) sweep_dead_owners(table());
  }
  ~Locked() { instance_.link_->unlock(); }
  SharedTable& table() const { return *instance_.link_->table(); }

 private:
  Instance& instance_;
};

namespace {

bool full_path(const char* path, size_t length) {
  if (length >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
      (path[2] == '\\' || path[2] == '/'))
    return true;
  if (length >= 3 && path[0] == '\\' && path[1] == '\\') return true;
  return length >= 2 && path[0] == '/';
}

}  // namespace

Instance::Instance(ResourceMessageCallback callback, uint32_t flags)
    : callback_(callback), count_uses_((flags & kResourceCountUses) != 0) {
  link_ = TableLink::open(callback_);  // returns locked
  SharedTable& table = *link_->table();
  sweep_dead_owners(table);
  table.last_instance_id = table.last_instance_id + 1;
  id_ = table.last_instance_id;
  link_->unlock();
}

void Instance::end() {
  Locked locked(*this);
  for (auto& [file_id, file] : files_) {
    for (IndexEntry& entry : file.index) free_data(file, entry);
    close_file(file);
    int position = find_file(locked.table(), file_id);
    if (position >= 0) remove_file(locked.table(), position);
  }
  files_.clear();
}

Instance::LoggedFile* Instance::own_file(uint32_t file_id) {
  auto it = files_.find(file_id);
  return it != files_.end() ? &it->second : nullptr;
}

uint32_t Instance::is_logged(const char* path) {
  if (path == nullptr) return 0;
  Locked locked(*this);
  int position = find_path(locked.table(), path);
  return position >= 0 && locked.table().files[position].owner == id_ ? locked.table().files[position].file_id : 0;
}

uint32_t Instance::log(const char* path) {
  Locked locked(*this);
  SharedTable& table = locked.table();
  size_t length = path != nullptr ? strnlen(path, kPathField) : 0;
  if (length == 0 || length > kMaxPathLength || !full_path(path, length)) fatal(callback_, "lg1", static_cast<long>(length));
  if (find_path(table, path) >= 0) fatal(callback_, "lg2", 0);
  if (table.file_count >= kMaxFiles) fatal(callback_, "lg3", table.file_count);

  LoggedFile file;
  file.id = table.last_file_id + 1;
  file.native_path = foundation::native_path(path);
  open_file(file, "lg6");
  FileFailure failure = build_index(file.fd, &file.index);
  if (failure.code != nullptr) {
    close_file(file);
    fatal(callback_, failure.code, failure.number);
  }

  FileEntry entry = {};
  entry.file_id = file.id;
  entry.owner = id_;
  entry.owner_pid = static_cast<uint32_t>(::getpid());
  entry.index_count = static_cast<uint16_t>(file.index.size() < UINT16_MAX ? file.index.size() : UINT16_MAX);
  entry.flags = kFileVisible;
  entry.handle = file.fd;
  std::memcpy(entry.path, path, length);
  table.last_file_id = file.id;
  insert_first(table, entry);
  uint32_t file_id = file.id;
  files_.emplace(file_id, std::move(file));
  return file_id;
}

bool Instance::clear(uint32_t file_id) {
  Locked locked(*this);
  if (own_file(file_id) == nullptr) return false;
  drop_file(file_id);
  return true;
}

void Instance::drop_file(uint32_t file_id) {
  LoggedFile* file = own_file(file_id);
  for (IndexEntry& entry : file->index) free_data(*file, entry);
  close_file(*file);
  SharedTable& table = *link_->table();
  int position = find_file(table, file_id);
  if (position >= 0) remove_file(table, position);
  files_.erase(file_id);
}

bool Instance::use(uint32_t file_id) {
  Locked locked(*this);
  if (own_file(file_id) == nullptr) return false;
  int position = find_file(locked.table(), file_id);
  if (position < 0) return false;
  move_first(locked.table(), position);
  locked.table().files[0].flags |= kFileVisible;
  return true;
}

bool Instance::change_flags(uint32_t file_id, uint8_t set, uint8_t clear) {
  Locked locked(*this);
  if (own_file(file_id) == nullptr) return false;
  int position = find_file(locked.table(), file_id);
  if (position < 0) return false;
  FileEntry& entry = locked.table().files[position];
  entry.flags = static_cast<uint8_t>((entry.flags | set) & ~clear);
  return true;
}

bool Instance::hide(uint32_t file_id) { return change_flags(file_id, 0, kFileVisible); }
bool Instance::show(uint32_t file_id) { return change_flags(file_id, kFileVisible, 0); }

bool Instance::protect(uint32_t file_id) {
  Locked locked(*this);
  LoggedFile* file = own_file(file_id);
  if (file == nullptr) return false;
  close_file(*file);
  return true;
}

void Instance::open_file(LoggedFile& file, const char* code) {
  if (file.fd >= 0) return;
  file.fd = platform::os().open(file.native_path.c_str(), O_RDWR | O_CLOEXEC, 0);
  // A file that may only be read still serves its records; saving it fails then.
  if (file.fd < 0 && (errno == EACCES || errno == EROFS))
    file.fd = platform::os().open(file.native_path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (file.fd < 0) fatal(callback_, code, errno);
  int position = find_file(*link_->table(), file.id);
  if (position >= 0) link_->table()->files[position].handle = file.fd;
}

void Instance::close_file(LoggedFile& file) {
  if (file.fd >= 0) platform::os().close(file.fd);
  file.fd = -1;
  int position = find_file(*link_->table(), file.id);
  if (position >= 0) link_->table()->files[position].handle = -1;
}

std::optional<Instance::Found> Instance::lookup(int16_t id) {
  const SharedTable& table = *link_->table();
  for (int i = 0; i < table.file_count && i < kMaxFiles; ++i) {
    const FileEntry& entry = table.files[i];
    if (entry.owner != id_ || (entry.flags & kFileVisible) == 0) continue;
    LoggedFile* file = own_file(entry.file_id);
    if (file == nullptr) continue;
    long position = find_record(file->index, id);
    if (position >= 0) return Found{file, static_cast<size_t>(position)};
  }
  return std::nullopt;
}

bool Instance::free_one_unused() {
  for (auto& [file_id, file] : files_)
    for (IndexEntry& entry : file.index)
      if (entry.data != nullptr && entry.uses == 0) {
        free_data(file, entry);
        return true;
      }
  return false;
}

void Instance::make_room(uint64_t size) {
  while (loaded_bytes(*link_->table()) + size > link_->table()->memory_limit && free_one_unused()) {
  }
}

void Instance::load(LoggedFile& file, IndexEntry& entry) {
  if (entry.data != nullptr) return;
  open_file(file, "rd2");
  uint32_t size = entry.stored_size();
  auto* data = static_cast<uint8_t*>(allocate(callback_, size));
  if (int error = read_record(file.fd, entry, data); error != 0) {
    std::free(data);
    fatal(callback_, "rd1", error);
  }
  make_room(size);
  entry.data = data;
  entry.loaded_size = size;
  entry.uses = 0;
  SharedTable& table = *link_->table();
  bool listed = add_loaded(table, id_, file.id, entry.id, size) ||
                (free_one_unused() && add_loaded(table, id_, file.id, entry.id, size));
  // Past the list's room the data is still loaded, only not counted against the limit.
  entry.flags = listed ? kInLoadedTable : 0;
}

void Instance::free_data(LoggedFile& file, IndexEntry& entry) {
  if (entry.data == nullptr) return;
  if (entry.flags & kInLoadedTable) remove_loaded(*link_->table(), id_, file.id, entry.id);
  std::free(entry.data);
  entry.data = nullptr;
  entry.uses = 0;
  entry.flags = 0;
  entry.loaded_size = 0;
}

bool Instance::exists(int16_t id) {
  Locked locked(*this);
  return lookup(id).has_value();
}

bool Instance::is_huge(int16_t id) {
  Locked locked(*this);
  std::optional<Found> found = lookup(id);
  return found && found->entry().huge();
}

bool Instance::in_use(int16_t id) {
  Locked locked(*this);
  std::optional<Found> found = lookup(id);
  return found && found->entry().data != nullptr && found->entry().uses > 0;
}

uint32_t Instance::size_of(int16_t id) {
  Locked locked(*this);
  std::optional<Found> found = lookup(id);
  if (!found) return 0;
  const IndexEntry& entry = found->entry();
  return entry.data != nullptr ? entry.loaded_size : entry.stored_size();
}

void* Instance::get(int16_t id) {
  Locked locked(*this);
  std::optional<Found> found = lookup(id);
  if (!found) return nullptr;
  IndexEntry& entry = found->entry();
  load(*found->file, entry);
  if (count_uses_) {
    if (entry.uses == UINT8_MAX) fatal(callback_, "gr", id);
    ++entry.uses;
  } else {
    entry.uses = 1;
  }
  return entry.data;
}

bool Instance::preload(int16_t id) {
  Locked locked(*this);
  std::optional<Found> found = lookup(id);
  if (!found) return false;
  load(*found->file, found->entry());
  return true;
}

bool Instance::release(int16_t id) {
  Locked locked(*this);
  std::optional<Found> found = lookup(id);
  if (!found) return false;
  IndexEntry& entry = found->entry();
  if (entry.uses > 0) entry.uses = count_uses_ ? static_cast<uint8_t>(entry.uses - 1) : 0;
  return true;
}

void Instance::rewrite(LoggedFile& file, const FileEdit& edit, const char* code) {
  open_file(file, "rd2");
  int error = rewrite_file(file.native_path, &file.fd, &file.index, edit);
  if (error != 0) fatal(callback_, code, error);
  int position = find_file(*link_->table(), file.id);
  if (position >= 0) link_->table()->files[position].handle = file.fd;
  update_count(file);
}

void Instance::update_count(const LoggedFile& file) {
  int position = find_file(*link_->table(), file.id);
  if (position >= 0)
    link_->table()->files[position].index_count =
        static_cast<uint16_t>(file.index.size() < UINT16_MAX ? file.index.size() : UINT16_MAX);
}

bool Instance::save(int16_t id) {
  Locked locked(*this);
  std::optional<Found> found = lookup(id);
  if (!found) return false;
  IndexEntry& entry = found->entry();
  if (entry.data == nullptr) return true;  // nothing loaded, nothing changed
  FileEdit edit{FileEdit::kReplace, found->position, entry.id, entry.huge(), entry.data, entry.loaded_size};
  rewrite(*found->file, edit, "pf");
  return true;
}

void* Instance::resize(int16_t id, uint32_t size) {
  Locked locked(*this);
  std::optional<Found> found = lookup(id);
  if (!found || found->entry().data == nullptr) fatal(callback_, "rrs1", id);
  IndexEntry& entry = found->entry();
  if (entry.uses != 1) fatal(callback_, "rrs2", id);
  if (!entry.huge() && size >= kOrdinaryLimit) fatal(callback_, "rrs3", static_cast<long>(size));
  entry.data = static_cast<uint8_t*>(reallocate(callback_, entry.data, size));
  entry.loaded_size = size;
  if (entry.flags & kInLoadedTable) resize_loaded(locked.table(), id_, found->file->id, entry.id, size);
  return entry.data;
}

bool Instance::add(uint32_t file_id, int16_t id, const void* data, uint32_t size, bool huge) {
  Locked locked(*this);
  LoggedFile* file = own_file(file_id);
  if (file == nullptr) return false;
  if (find_record(file->index, id) >= 0) fatal(callback_, "ad2", id);
  if (!huge && size >= kOrdinaryLimit) fatal(callback_, "ad3", static_cast<long>(size));
  if (data == nullptr && size != 0) fatal(callback_, "ad1", id);
  FileEdit edit{FileEdit::kAppend, 0, id, huge, static_cast<const uint8_t*>(data), size};
  rewrite(*file, edit, "ad4");
  return true;
}

bool Instance::remove(int16_t id) {
  Locked locked(*this);
  std::optional<Found> found = lookup(id);
  if (!found) return false;
  free_data(*found->file, found->entry());
  FileEdit edit{FileEdit::kRemove, found->position, id, false, nullptr, 0};
  rewrite(*found->file, edit, "dl1");
  return true;
}

}  // namespace kmrres
