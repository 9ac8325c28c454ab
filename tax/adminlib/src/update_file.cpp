// Update files on disk: names, the header, creating, closing, appending and removing.
#include "update_file.h"

#include <fnmatch.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "adminlib/toolkit_errors.h"
#include "platform/os.h"

namespace adminlib::detail {
namespace {

using taxdata::IoOp;

// Carries update files from creation to removal. A name holds the company id, type, state letter
// and version, and the header at the start of the file repeats the id, version and state; a file
// is accepted only when its name has the right shape and its header passes. Creating writes an
// open header, UpdateAppender adds records behind it, and closing stamps the header before
// renaming the file. Failures of file operations are mostly left in the toolkit's update record,
// while a failed check just returns false.
constexpr int kInputDirectory = 0;
// Closing writes the time stamp and the state letter in one piece from here, so state must
// directly follow closed in UpdateHeader.
constexpr std::size_t kClosedAt = offsetof(UpdateHeader, closed);
constexpr const char kLineEnd[] = "\r\n";

void fail_file(IoOp operation, const char* path, int line) {
  toolkit_set_error(taxdata::io_kind::file, operation, line, "fcutils", path, 0);
}

bool is_digits(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] < '0' || p[i] > '9') return false;
  return true;
}

// Expects digits already checked by is_digits; the callers pass at most four, so the sum cannot
// overflow.
int number(const char* p, std::size_t n) {
  int v = 0;
  for (std::size_t i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
  return v;
}

// YYYYMMDDhhmmss: a date of the calendar (day 00 passes), then a time of the day.
bool valid_stamp(const char* s) {
  if (!is_digits(s, 14)) return false;
  const int year = number(s, 4), month = number(s + 4, 2), day = number(s + 6, 2);
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return false;
  // The table gives February 29 days, cut to 28 when the year is not a multiple of four: 2023 ends
  // on the 28th, 2024 on the 29th.
  const int last = month == 2 && year % 4 != 0 ? 28 : kDays[month - 1];
  return day <= last && number(s + 8, 2) < 24 && number(s + 10, 2) < 60 && number(s + 12, 2) < 60;
}

// The id must be left-aligned and padded only at its end; an empty id or a blank within it fails.
bool header_passes(const UpdateHeader& h, char state) {
  std::size_t id_length = sizeof h.company_id;
  while (id_length > 0 && h.company_id[id_length - 1] == ' ') --id_length;
  if (id_length == 0 || std::memchr(h.company_id, ' ', id_length) != nullptr) return false;
  return is_digits(h.version, sizeof h.version) && valid_stamp(h.created) && h.state == state;
}

bool read_header(const char* path, UpdateHeader& h) {
  const int fd = platform::os().open(path, O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = platform::read_all(fd, &h, sizeof h);
  platform::os().close(fd);
  return ok;
}

bool exists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0;
}

}  // namespace

// Trailing blanks are dropped before the length is judged. A dot is refused because
// check_update_file takes the first dot of a name as the end of the id.
std::optional<std::string> file_company_id(std::string_view id) {
  while (!id.empty() && id.back() == ' ') id.remove_suffix(1);
  if (id.empty() || id.size() > 20) return std::nullopt;
  // A blank inside would make a file whose header no later check accepts, so it could never be
  // closed or merged while the records it took lost their change marks.
  for (const char c : id)
    if (c == '.' || c == '/' || c == ' ' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  return std::string(id);
}

// Id "42", type "ABC", state X and version 7 give "42.ABCX.007". A longer type is cut to three
// characters.
std::string update_file_name(const std::string& id, std::string_view type, char state, int version) {
  char name[64];
  std::snprintf(name, sizeof name, "%s.%.3s%c.%.3d", id.c_str(), std::string(type).c_str(), state, version);
  return name;
}

bool update_path(const std::string& name, taxdata::PathBuffer& out) {
  if (taxdata::netio_get_dir(name.c_str(), out, kInputDirectory)) return true;
  toolkit_update_error() = taxdata::netio_last_error();
  return false;
}

// Local time as 14 digits, the form valid_stamp checks: 9:05:02 on 7 March 2024 gives
// "20240307090502".
std::string time_stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm t;
  localtime_r(&now, &t);
  char text[80];
  std::snprintf(text, sizeof text, "%.4d%.2d%.2d%.2d%.2d%.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  return text;
}

bool check_update_file(const std::string& id, std::string_view type, const std::string& name, char state) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0 || dot > 20 || id.compare(0, dot, name, 0, dot) != 0) return false;
  const std::string_view rest = std::string_view(name).substr(dot + 1);
  // Eight characters follow the first dot: three of type, the state, a dot and three digits. The
  // size is tested first so that the indexing stays within the name.
  if (rest.size() != 8 || rest.substr(0, 3) != type.substr(0, 3) || rest[3] != state || rest[4] != '.' ||
      !is_digits(rest.data() + 5, 3))
    return false;
  taxdata::PathBuffer path;
  UpdateHeader h;
  return update_path(name, path) && read_header(path, h) && header_passes(h, state);
}

// Takes the lowest version that exists under an open name. If that file fails its check the search
// stops, without trying higher versions. An empty result can thus mean no file, a bad file or a
// failed path lookup.
std::optional<std::string> current_update_file(const std::string& id, std::string_view type) {
  for (int version = 0; version <= kLastVersion; ++version) {
    const std::string name = update_file_name(id, type, kOpenState, version);
    taxdata::PathBuffer path;
    if (!update_path(name, path)) return std::nullopt;
    if (!exists(path)) continue;
    if (check_update_file(id, type, name, kOpenState)) return name;
    return std::nullopt;
  }
  return std::nullopt;
}

// A version is free only if neither its open nor its closed name exists, so the later rename does
// not meet an older closed file. With 000 closed and 001 open, the result is 002.
std::optional<std::string> next_update_file(const std::string& id, std::string_view type) {
  for (int version = 0; version <= kLastVersion; ++version) {
    bool taken = false;
    for (const char state : {kOpenState, kClosedState}) {
      taxdata::PathBuffer path;
      if (!update_path(update_file_name(id, type, state, version), path)) return std::nullopt;
      taken = taken || exists(path);
    }
    // A file left open in name but closed in its header (a close cut short) keeps its version.
    if (!taken) return update_file_name(id, type, kOpenState, version);
  }
  return std::nullopt;
}

// Fills the header from the name, which must therefore have the form update_file_name gives. An
// existing file of that name is emptied. The closed stamp stays blank, which close_update_file
// relies on.
bool create_update_file(const std::string& name) {
  taxdata::PathBuffer path;
  if (!update_path(name, path)) return false;
  UpdateHeader h;
  std::memset(&h, ' ', sizeof h);
  const std::size_t dot = std::min(name.find('.'), sizeof h.company_id);
  std::memcpy(h.company_id, name.data(), dot);
  std::memcpy(h.version, name.data() + name.rfind('.') + 1, sizeof h.version);
  std::memcpy(h.created, time_stamp().data(), sizeof h.created);
  h.state = kOpenState;
  const int fd = platform::os().open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    fail_file(IoOp::opening, path, __LINE__);
    return false;
  }
  const bool written = platform::write_all(fd, &h, sizeof h) && platform::write_all(fd, kLineEnd, 2);
  if (!written) fail_file(IoOp::writing, path, __LINE__);
  // A close error is recorded only if the writes succeeded, so it does not replace the earlier
  // error.
  if (platform::os().close(fd) != 0 && written) {
    fail_file(IoOp::closing, path, __LINE__);
    return false;
  }
  return written;
}

bool close_update_file(const std::string& name) {
  taxdata::PathBuffer path;
  if (!update_path(name, path)) return false;
  const int fd = platform::os().open(path, O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) {
    fail_file(IoOp::opening, path, __LINE__);
    return false;
  }
  UpdateHeader h;
  bool ok = platform::read_all(fd, &h, sizeof h);
  if (!ok) fail_file(IoOp::reading, path, __LINE__);
  // Anything but blanks here means the file was already stamped, and the first stamp is kept.
  ok = ok && std::string_view(h.closed, sizeof h.closed).find_first_not_of(' ') == std::string_view::npos;
  if (ok) {
    const std::string stamp = time_stamp() + kClosedState;
    ok = platform::pwrite_all(fd, stamp.data(), stamp.size(), kClosedAt);
    if (!ok) fail_file(IoOp::writing, path, __LINE__);
  }
  if (platform::os().close(fd) != 0 && ok) {
    fail_file(IoOp::closing, path, __LINE__);
    ok = false;
  }
  if (!ok) return false;
  std::string closed_name = name;
  // The state letter stands just before the last dot: in "42.ABCX.007" the dot is at 7 and the X
  // at 6.
  closed_name[closed_name.rfind('.') - 1] = kClosedState;
  taxdata::PathBuffer closed_path;
  if (!update_path(closed_name, closed_path)) return false;
  // Renaming comes last, so the closed name appears only on a file whose header already says
  // closed.
  if (!platform::rename_durably(path, closed_path)) {
    fail_file(IoOp::closing, path, __LINE__);
    return false;
  }
  return true;
}

// With base_only, only version 000 in any state matches; otherwise every version does.
bool remove_update_files(const std::string& id, std::string_view type, bool base_only) {
  taxdata::PathBuffer directory;
  if (!update_path("", directory)) return false;
  const std::string pattern =
      id + "." + std::string(type.substr(0, 3)) + (base_only ? "?." + std::string("000") : std::string("*"));
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    if (fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
    // Counted from the end, the state letter is fifth: index 6 of the 11 characters in
    // "42.ABCX.007".
    const char state = name.size() >= 5 ? name[name.size() - 5] : ' ';
    // The pattern alone is too loose; a file whose name or header does not pass is left in place.
    if (!check_update_file(id, type, name, state)) continue;
    if (platform::os().unlink(entry.path().c_str()) != 0) {
      fail_file(IoOp::deleting, entry.path().c_str(), __LINE__);
      return false;
    }
  }
  if (ec) {
    fail_file(IoOp::opening, directory, __LINE__);
    return false;
  }
  return true;
}

UpdateAppender::~UpdateAppender() { close(); }

// Closes any file still open first, so its descriptor is not lost. The file must already exist,
// since nothing here creates it.
bool UpdateAppender::open(const std::string& name) {
  close();
  if (!update_path(name, path_)) return false;
  fd_ = platform::os().open(path_, O_WRONLY | O_APPEND | O_CLOEXEC, 0);
  if (fd_ >= 0) return true;
  fail_file(IoOp::opening, path_, __LINE__);
  return false;
}

// Needs a successful open. The action, kind, record and line end are joined first, which is where
// the extra 4 bytes come from, and passed on as one block.
bool UpdateAppender::append(char action, char kind, const void* record, std::size_t length) {
  std::string line;
  line.reserve(length + 4);
  line += action;
  line += kind;
  line.append(static_cast<const char*>(record), length);
  line += kLineEnd;
  if (platform::write_all(fd_, line.data(), line.size())) return true;
  fail_file(IoOp::writing, path_, __LINE__);
  return false;
}

bool UpdateAppender::close() {
  if (fd_ < 0) return true;
  const int rc = platform::os().close(fd_);
  // Cleared even when closing fails, so the destructor does not close the same descriptor again.
  fd_ = -1;
  if (rc == 0) return true;
  fail_file(IoOp::closing, path_, __LINE__);
  return false;
}

}  // namespace adminlib::detail
