// The audit files: the engine's locked appends, the star and converted streams, and reading the
// current and the earlier layout.
#include "taxdata/audit_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "locked_append.h"
#include "plain_files.h"
#include "platform/os.h"
#include "taxdata/io_error.h"

namespace taxdata {
namespace {

using detail::PlainFile;

constexpr detail::AppendKinds kAuditKinds{io_kind::audit_file, io_kind::audit_file};
constexpr const char* kDefaultAuditName = "taxaudit";

char g_audit_name[kAuditNameSize + 1] = "taxaudit";

PlainFile& audit_file() {
  static PlainFile file;
  return file;
}

// The file that taxiodb_hold_audit_file opened the audit handle on.
struct HeldAudit {
  // Device and inode number identify the opened file itself, so a file deleted or replaced under
  // the same name can be told apart from it.
  bool held = false;
  dev_t device = 0;
  ino_t inode = 0;
};

HeldAudit& held_audit() {
  static HeldAudit held;
  return held;
}

// Whether the held handle is still open, under the current name, on the file the name leads to.
bool held_audit_is_current(PlainFile& file) {
  // All tests must hold: a remembered open, an open output handle, the same full path and the same
  // file identity. Any failing test makes taxiodb_hold_audit_file open the file again.
  const HeldAudit& held = held_audit();
  if (!held.held || !file.out.is_open()) return false;
  PathBuffer path;
  // The path is built afresh because taxiodb_set_audit_name may have changed the name since the
  // open.
  if (!taxio_get_dir(g_audit_name, path, detail::kAuditDirectory) || std::strcmp(path, file.path) != 0) return false;
  struct stat named;
  // Without this test, records would keep going into a file that the name no longer leads to.
  return platform::os().stat(file.path, &named) == 0 && named.st_dev == held.device && named.st_ino == held.inode;
}

PlainFile& star_file() {
  static PlainFile file;
  return file;
}

PlainFile& old_file() {
  static PlainFile file;
  return file;
}

PlainFile& new_file() {
  static PlainFile file;
  return file;
}

// A directory separator is not among these characters, so an accepted name stays a plain file name
// within the audit directory.
bool plain_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

// Fills record (size n) with blanks and reads one record into it.
bool read_record(PlainFile& file, char* record, std::size_t n, bool& end) {
  end = false;
  // A last record shorter than n therefore comes back padded with blanks instead of holding bytes
  // of the record before it.
  std::memset(record, ' ', n);
  if (!file.in.is_open()) {
    detail::fail_not_open(file, IoOp::reading, __LINE__);
    return false;
  }
  const std::size_t got = file.in.read_text(record, n);
  if (file.in.failed()) {
    taxio_set_error(io_kind::audit_file, IoOp::reading, __LINE__, detail::kSource, file.path,
                    static_cast<std::uint32_t>(file.in.error_number()));
    return false;
  }
  // Only a read of zero bytes is the end. A partial record still counts as a record, and the end
  // then shows on the next call.
  end = got == 0;
  return true;
}

// Shared by the star and converted streams. Unlike taxiodb_write_audit it writes without
// append_locked.
bool write_stream(PlainFile& file, const char (&record)[kAuditRecordSize]) {
  if (!file.out.is_open()) {
    detail::fail_not_open(file, IoOp::writing, __LINE__);
    return false;
  }
  // The disk form is one byte longer than the record in memory.
  char disk[kAuditRecordSize + 1];
  detail::to_disk_form(record, kAuditRecordSize, disk);
  if (platform::write_all(file.out.get(), disk, sizeof disk)) return true;
  taxio_set_error(io_kind::file, IoOp::writing, __LINE__, detail::kSource, file.path, static_cast<std::uint32_t>(errno));
  return false;
}

}  // namespace

bool taxiodb_set_audit_name(const char* name, std::size_t length) {
  std::size_t n = 0;
  // The scan stops at length, at kAuditNameSize, or at the first blank or NUL, so name may be a
  // blank-padded field without a NUL: "audit7  " with length 8 gives "audit7".
  const std::size_t limit = length < kAuditNameSize ? length : kAuditNameSize;
  while (n < limit && name[n] != ' ' && name[n] != '\0') ++n;
  char taken[kAuditNameSize + 1];
  std::memcpy(taken, name, n);
  taken[n] = '\0';

  // Single dots pass, but two in a row do not: "a.b" is accepted and "a..b" is refused.
  bool plain = n > 0 && std::strstr(taken, "..") == nullptr;
  for (std::size_t i = 0; plain && i < n; ++i) plain = plain_name_char(taken[i]);
  // The default is put in place even when the name is refused, so a caller that goes on after
  // false works with "taxaudit". A file already open is not touched by the change.
  std::strcpy(g_audit_name, plain ? taken : kDefaultAuditName);
  // An empty or blank name is a request for the default, not an error.
  if (plain || n == 0) return true;
  taxio_set_error(io_kind::data, IoOp::opening, __LINE__, detail::kSource, taken, data_detail::invalid_data);
  return false;
}

const char* taxiodb_audit_name() { return g_audit_name; }

bool taxiodb_open_audit_file(char mode) {
  // Each open drops the held state first, since the remembered device and inode would no longer
  // describe the handle. This happens for an unknown mode too.
  held_audit().held = false;
  if (mode == 'a') return detail::open_for_append(audit_file(), g_audit_name, detail::kAuditDirectory, io_kind::audit_file);
  if (mode == 'r')
    return detail::open_for_reading(audit_file(), g_audit_name, detail::kAuditDirectory, io_kind::audit_file, true);
  // An unknown mode gives false without an entry in the error record.
  return false;
}

bool taxiodb_read_audit(char (&record)[kAuditRecordSize], bool& end) {
  return read_record(audit_file(), record, kAuditRecordSize, end);
}

bool taxiodb_write_audit(const char (&record)[kAuditRecordSize]) {
  PlainFile& file = audit_file();
  if (!file.out.is_open()) {
    detail::fail_not_open(file, IoOp::writing, __LINE__);
    return false;
  }
  return detail::append_locked(file.out.get(), record, kAuditRecordSize, file.path, kAuditKinds);
}

bool taxiodb_close_audit_file() {
  held_audit().held = false;
  return detail::close_plain(audit_file(), io_kind::audit_file);
}

// Meant to be called ahead of each append: it keeps the handle while it still fits the current
// name and opens the file again otherwise.
bool taxiodb_hold_audit_file() {
  PlainFile& file = audit_file();
  if (held_audit_is_current(file)) return true;
  if (!taxiodb_open_audit_file('a')) return false;
  struct stat opened {};
  HeldAudit& held = held_audit();
  // The identity is taken from the open handle, not from the path, so it belongs to the file
  // really opened. If fstat fails, the file stays open and usable but is not marked held, and the
  // next call opens it again.
  held.held = platform::os().fstat(file.out.get(), &opened) == 0;
  held.device = opened.st_dev;
  held.inode = opened.st_ino;
  return true;
}

bool taxiodb_open_star_audit(char mode) {
  if (mode != 'a') return false;
  return detail::open_stream(star_file(), "staraud", detail::kStarDirectory, false);
}

bool taxiodb_write_star_audit(const char (&record)[kAuditRecordSize]) { return write_stream(star_file(), record); }

bool taxiodb_close_star_audit() { return detail::close_plain(star_file(), io_kind::file); }

// Kind 'L' selects the long layout and any other kind the short one. The reads that follow must
// pass the same kind, because the record length depends on it.
bool taxiodb_open_old_audit(char mode, char kind) {
  if (mode != 'r') return false;
  return detail::open_for_reading(old_file(), kind == 'L' ? "taxaulpf" : "taxauspf", detail::kAuditDirectory,
                                  io_kind::audit_file, false);
}

// The buffer carries no size of its own: it must have room for kOldAuditLongSize characters with
// kind 'L', else for kOldAuditShortSize.
bool taxiodb_read_old_audit(char* record, bool& end, char kind) {
  return read_record(old_file(), record, kind == 'L' ? kOldAuditLongSize : kOldAuditShortSize, end);
}

bool taxiodb_close_old_audit() { return detail::close_plain(old_file(), io_kind::audit_file); }

// The name is fixed here, so taxiodb_set_audit_name has no effect on this stream.
bool taxiodb_open_new_audit(char mode) {
  if (mode != 'w' && mode != 'a') return false;
  return detail::open_stream(new_file(), "taxaudit", detail::kStarDirectory, mode == 'a');
}

bool taxiodb_write_new_audit(const char (&record)[kAuditRecordSize]) { return write_stream(new_file(), record); }

bool taxiodb_close_new_audit() { return detail::close_plain(new_file(), io_kind::file); }

}  // namespace taxdata
