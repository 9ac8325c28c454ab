// Creating record files, and the file-system steps around them through the OS call table.
#include "file_create.h"

#include <sys/stat.h>

#include <cerrno>

#include "btrieve/btrieve.h"
#include "file_lock.h"
#include "platform/os.h"
#include "sqlite_handle.h"

namespace btrieve {
namespace {

constexpr size_t kMaxKeys = 119;
// The files hold shipper accounts and consignee addresses: the group that runs the servers, no
// one else. SQLite's journals take the mode of their database.
constexpr mode_t kFileMode = 0660;

bool remove_if_present(const std::string& path) {
  return platform::os().unlink(path.c_str()) == 0 || errno == ENOENT;
}

// Writes the new database at temp; false leaves nothing behind.
bool build(const std::string& temp, const FileDef& def, const std::vector<KeyDef>& keys) {
  if (!remove_if_present(temp) || !remove_if_present(journal_path(temp))) return false;
  const int made = platform::os().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
  if (made < 0) return false;
  platform::os().close(made);
  bool built = false;
  {
    Connection db;
    built = db.open(temp) && db.exec("BEGIN;" + create_tables_sql("main", def, keys) + "COMMIT;") == SQLITE_OK;
  }
  if (!built || journal_is_hot(temp)) {
    remove_if_present(temp);
    remove_if_present(journal_path(temp));
    return false;
  }
  return true;
}

}  // namespace

std::string journal_path(const std::string& database) { return database + "-journal"; }

bool journal_is_hot(const std::string& database) {
  // SQLite plays a journal back when its first byte is not zero; one zeroed at its head is cold.
  int fd = platform::os().open(journal_path(database).c_str(), O_RDONLY, 0);
  if (fd < 0) return errno != ENOENT;
  uint8_t first = 0;
  bool hot = !platform::pread_all(fd, &first, 1, 0) ? errno != 0 : first != 0;
  platform::os().close(fd);
  return hot;
}

int16_t parse_create_spec(const uint8_t* spec, size_t length, FileDef& def, std::vector<KeyDef>& keys) {
  if (spec == nullptr || length < kSpecSize) return kDataBufferLength;
  def.record_length = spec_get16(spec + file_spec::kRecordLength);
  def.page_size = spec_get16(spec + file_spec::kPageSize);
  def.flags = spec_get16(spec + file_spec::kFileFlags);
  const size_t key_count = spec_get16(spec + file_spec::kKeyCount);
  if (def.record_length == 0) return kInvalidRecordLength;
  if (def.page_size < 512 || def.page_size > 4096 || def.page_size % 512 != 0) return kPageSizeError;
  if (key_count > kMaxKeys) return kNumberOfKeys;

  keys.clear();
  size_t at = kSpecSize;
  for (size_t i = 0; i < key_count; ++i) {
    KeyDef key;
    size_t consumed = 0;
    if (int16_t status = parse_key_spec(spec + at, length - at, def.record_length, key, consumed); status != kOk)
      return status;
    key.id = static_cast<int64_t>(i);
    keys.push_back(std::move(key));
    at += consumed;
  }
  return kOk;
}

int16_t create_record_file(const std::string& path, const FileDef& def, const std::vector<KeyDef>& keys,
                           bool replace) {
  struct stat st;
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && !replace) return kFileExists;
  // Held until the new file is in place, so that no other process opens the old one meanwhile.
  FileLock old_file;
  if (exists) {
    if (int16_t status = old_file.acquire(path, true); status != kOk)
      return status == kFileInUse ? kFileInUse : kCreateIoError;
  }

  const std::string temp = path + "-new";
  if (!build(temp, def, keys)) return kCreateIoError;
  // An old file's leftover journal would otherwise be played back into the new file.
  if (exists && !remove_if_present(journal_path(path))) {
    remove_if_present(temp);
    return kCreateIoError;
  }
  if (!platform::rename_durably(temp.c_str(), path.c_str())) {
    remove_if_present(temp);
    return kCreateIoError;
  }
  return kOk;
}

}  // namespace btrieve
