// The layer's plain files: create, open, close, with their failures recorded on the tax side.
#include "plain_files.h"

#include <cerrno>

#include "taxdata/io_error.h"

namespace taxdata::detail {
namespace {

// Opens a PlainFile for appending, for reading or as a stream, and closes it again. The open
// functions share one order: close both sides, build the full name in file.path, then open one
// side. The path has to come before the open because a recorded failure names the file by it.
constexpr mode_t kFileMode = 0660;

void fail(const PlainFile& file, std::uint32_t kind, IoOp operation, int line, int error) {
  taxio_set_error(kind, operation, line, kSource, file.path, static_cast<std::uint32_t>(error));
}

}  // namespace

// A file opened again is closed first, whichever way it was open.
void close_quietly(PlainFile& file) {
  file.out.close();
  file.in.close();
}

bool open_for_append(PlainFile& file, const char* base_name, int directory, std::uint32_t kind) {
  close_quietly(file);
  if (!taxio_get_dir(base_name, file.path, directory)) return false;
  // O_EXCL separates creating from opening: EEXIST is the normal case of a file already there,
  // while another errno is recorded as a failed allocation.
  const int created = platform::os().open(file.path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
  if (created >= 0) {
    platform::os().close(created);
    // Only a file created just now has its directory synced; an existing one goes straight to the
    // open below.
    if (!platform::sync_directory_of(file.path)) {
      fail(file, kind, IoOp::allocating, __LINE__, errno);
      return false;
    }
  } else if (errno != EEXIST) {
    fail(file, kind, IoOp::allocating, __LINE__, errno);
    return false;
  }
  file.out.reset(platform::os().open(file.path, O_WRONLY | O_APPEND | O_CLOEXEC, 0));
  if (file.out.is_open()) return true;
  fail(file, kind, IoOp::opening, __LINE__, errno);
  return false;
}

bool open_for_reading(PlainFile& file, const char* base_name, int directory, std::uint32_t kind,
                      bool missing_is_opening) {
  close_quietly(file);
  if (!taxio_get_dir(base_name, file.path, directory)) return false;
  if (file.in.open(file.path)) return true;
  const IoOp operation = errno == ENOENT && !missing_is_opening ? IoOp::allocating : IoOp::opening;
  fail(file, kind, operation, __LINE__, errno);
  return false;
}

bool open_stream(PlainFile& file, const char* base_name, int directory, bool append) {
  close_quietly(file);
  if (!taxio_get_dir(base_name, file.path, directory)) return false;
  // Both forms create a missing file; append keeps the contents and writes at the end, the other
  // empties the file.
  const int flags = append ? O_RDWR | O_CREAT | O_APPEND : O_WRONLY | O_CREAT | O_TRUNC;
  file.out.reset(platform::os().open(file.path, flags | O_CLOEXEC, kFileMode));
  if (file.out.is_open()) return true;
  fail(file, io_kind::file, IoOp::opening, __LINE__, errno);
  return false;
}

bool close_plain(PlainFile& file, std::uint32_t kind) {
  bool ok = file.out.close();
  // A separate statement, so the reading side is closed even when closing the writing side failed.
  if (!file.in.close()) ok = false;
  if (!ok) fail(file, kind, IoOp::closing, __LINE__, errno);
  return ok;
}

void fail_not_open(PlainFile& file, IoOp operation, int line) {
  taxio_set_error(io_kind::data, operation, line, kSource, file.path, data_detail::not_open);
}

}  // namespace taxdata::detail
