// File searches over the directory listing.
#include "foundation/base/file_find.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/file_checks.h"
#include "foundation/base/memory.h"
#include "foundation/base/native_path.h"
#include "platform/win_errors.h"

namespace foundation {

// A snapshot of the matching names, taken once by fio_find_first; next is the index of the name to
// try next. fio_find_close deletes it, so the pointer must not be used afterwards.
struct FileSearch {
  std::string directory;
  std::vector<std::string> names;
  size_t next = 0;
};

namespace {

uint32_t fill(const FileSearch& search, const std::string& name, FindData* data) {
  struct stat st {};
  // stat comes before data is touched, so a failed call leaves the caller's record as it was.
  if (stat((search.directory + "/" + name).c_str(), &st) != 0) return platform::win_error_from_errno(errno);
  std::memset(data, 0, sizeof *data);
  // The memset above supplies the terminator that strncpy omits when it cuts a long name.
  std::strncpy(data->name, name.c_str(), sizeof data->name - 1);
  uint32_t attributes = 0;
  // Read-only means no write bit for anyone, which is the state fio_set_attributes produces.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= kFindReadOnly;
  if (name[0] == '.') attributes |= kFindHidden;
  if (S_ISDIR(st.st_mode)) attributes |= kFindDirectory;
  data->attributes = attributes != 0 ? attributes : kFindNormal;
  data->size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  return 0;
}

}  // namespace

uint32_t fio_find_first(const char* pattern, FileSearch** search, FindData* data) {
  if (pattern == nullptr || search == nullptr || data == nullptr) return platform::win::ERROR_INVALID_PARAMETER;
  *search = nullptr;
  std::string native = native_path(pattern);
  size_t slash = native.rfind('/');
  auto found = std::make_unique<FileSearch>();
  // Split as in fio_list_files, because fill joins the names from that listing to this directory
  // again.
  found->directory = slash == std::string::npos ? "." : native.substr(0, slash == 0 ? 1 : slash);
  struct stat st {};
  // fio_list_files returns null both for a missing directory and for no match, so the directory is
  // checked here to tell the two errors apart.
  if (stat(found->directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return platform::win::ERROR_PATH_NOT_FOUND;
  char* block = fio_list_files(pattern, kFileAttributeHidden | kFileAttributeDirectory);
  for (const char* name = block; name != nullptr && *name != '\0'; name += std::strlen(name) + 1) {
    found->names.emplace_back(name);
  }
  mem_free(block);
  if (found->names.empty()) return platform::win::ERROR_FILE_NOT_FOUND;
  // found still owns the search here, so an error frees it; the caller receives it only once the
  // first record is filled.
  if (uint32_t error = fio_find_next(found.get(), data); error != 0) return error;
  *search = found.release();
  return 0;
}

uint32_t fio_find_next(FileSearch* search, FindData* data) {
  if (search == nullptr || data == nullptr) return platform::win::ERROR_INVALID_HANDLE;
  // next moves on before the result of fill is known, so a name that fails is not tried again.
  // With names a, b and c and b gone, the calls give a, c and then kErrorNoMoreFiles.
  while (search->next < search->names.size()) {
    // A file removed since the listing is passed over.
    if (fill(*search, search->names[search->next++], data) == 0) return 0;
  }
  return kErrorNoMoreFiles;
}

uint32_t fio_find_close(FileSearch* search) {
  if (search == nullptr) return platform::win::ERROR_INVALID_HANDLE;
  delete search;
  return 0;
}

uint32_t find_files(const char* pattern, uint32_t* attributes) {
  FileSearch* search = nullptr;
  FindData data{};
  // Only the first match counts, in the order of the sorted listing.
  if (uint32_t error = fio_find_first(pattern, &search, &data); error != 0) return error;
  fio_find_close(search);
  if (attributes != nullptr) *attributes = data.attributes;
  return 0;
}

}  // namespace foundation
