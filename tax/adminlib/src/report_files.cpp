// Report names, report files and the record files the reports open.
#include "adminlib/report_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/os.h"

namespace adminlib {
namespace {

using taxdata::IoOp;
namespace io_kind = taxdata::io_kind;

// Turns a report name into a path, finds an unused name beside an existing report, writes the text
// and reads the keyed record files a report draws on. ReportWriter remembers its first failure
// until close returns it. ReportRecordFile must open successfully before either read, since both
// use its handle and record buffer. Record file failures go into the caller's error record.
constexpr int kAuditDirectory = 3;
constexpr int kAccessRead = 0x02;
constexpr int kAccessExclusive = 0x40;
constexpr int kSharedCache = 2;
constexpr int kAllKeys = -1;

bool exists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0;
}

// The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and be
// refused as control characters. An empty name passes.
bool plain_name(const char* name) {
  for (const char* p = name; *p != '\0'; ++p)
    if (*p == '/' || static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F) return false;
  return true;
}

}  // namespace

// A null or empty name selects default_name. Only a refused name fills message; a failed directory
// lookup copies the netio record into errors and leaves message alone.
bool report_path(const char* name, const char* default_name, taxdata::IoErrorRecord& errors, const char* source,
                 taxdata::PathBuffer& out, std::string& message) {
  const char* chosen = name != nullptr && name[0] != '\0' ? name : default_name;
  if (!plain_name(chosen)) {
    errors.set(io_kind::data, IoOp::opening, __LINE__, source, chosen, taxdata::data_detail::invalid_data);
    message = errors.text();
    return false;
  }
  if (taxdata::netio_get_dir(chosen, out, kAuditDirectory)) return true;
  errors = taxdata::netio_last_error();
  return false;
}

// Tries names until one is unused. A dot among the last four characters starts an extension:
// "audit.txt" becomes "audit.0", then "audit.1", while "audit" becomes "audit.1". After ".999"
// comes ".1000", whose dot lies outside that window, so the next try is ".1000.1". This also
// limits the number passed to stoul to three digits.
bool next_free_report_name(taxdata::PathBuffer& path) {
  while (exists(path)) {
    std::string name = path;
    const std::size_t tail = name.size() >= 4 ? name.size() - 4 : 0;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot >= tail) {
      const std::string after = name.substr(dot + 1);
      const bool digits = !after.empty() && after.find_first_not_of("0123456789") == std::string::npos;
      name = name.substr(0, dot + 1) + (digits ? std::to_string(std::stoul(after) + 1) : "0");
    } else {
      name += ".1";
    }
    if (name.size() >= sizeof path) return false;
    std::memcpy(path, name.c_str(), name.size() + 1);
  }
  return true;
}

ReportWriter::~ReportWriter() { close(); }

bool ReportWriter::create(const char* path) {
  fd_ = platform::os().open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ok_ = fd_ >= 0;
  return ok_;
}

// Takes bare line feeds and stores CR LF. Once a write fails, later text is dropped.
void ReportWriter::write(const std::string& text) {
  if (fd_ < 0 || !ok_) return;
  std::string bytes;
  bytes.reserve(text.size() + 8);
  for (const char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  ok_ = platform::write_all(fd_, bytes.data(), bytes.size());
}

// May be called repeatedly and gives the same result. The destructor discards that result, so a
// caller who needs it must call close first.
bool ReportWriter::close() {
  if (fd_ < 0) return ok_;
  if (platform::os().close(fd_) != 0) ok_ = false;
  fd_ = -1;
  return ok_;
}

// An absent file sets missing and leaves errors untouched; the other failures fill errors and undo
// the partial open.
bool ReportRecordFile::open(const taxdata::PathBuffer& full_name, taxdata::IoErrorRecord& errors, const char* source,
                            bool& missing) {
  std::memcpy(path, full_name, sizeof path);
  missing = !recfile::isam_file_exists(path);
  if (missing) return false;
  // The library's error code is read as an argument, before close() runs and could change it.
  auto fail = [&](std::uint32_t kind, IoOp operation, std::uint32_t detail, int line) {
    errors.set(kind, operation, line, source, path, detail);
    close();
    return false;
  };
  handle = recfile::isam_open(path, kAccessRead | kAccessExclusive);
  if (!handle) return fail(io_kind::record_file, IoOp::opening, recfile::last_error().code, __LINE__);
  if (recfile::isam_record_length(*handle) != record_length)
    return fail(io_kind::record_length, IoOp::none, static_cast<std::uint32_t>(structure), __LINE__);
  if (recfile::isam_set_buffers(handle.get(), kAllKeys, kSharedCache, cache_pages) < 0)
    return fail(io_kind::record_file, IoOp::allocating_cache, recfile::last_error().code, __LINE__);
  record.reset(recfile::isam_alloc_record(handle.get(), 0));
  if (!record) return fail(io_kind::record_file, IoOp::allocating_io, recfile::last_error().code, __LINE__);
  return true;
}

// The record goes first because it was allocated through the handle.
void ReportRecordFile::close() {
  record.reset();
  if (handle) recfile::isam_close(std::move(handle));
}

// Returns 1 for a match, 0 for none and -1 on failure, including a failure to select the key.
int ReportRecordFile::read_equal(int key, taxdata::IoErrorRecord& errors, const char* source) {
  const int result =
      recfile::isam_select_key(*handle, key) < 0 ? -1 : recfile::isam_read_equal(*handle, record.get());
  if (result < 0) {
    errors.set(io_kind::record_file, IoOp::reading, __LINE__, source, path, recfile::last_error().code);
    return -1;
  }
  return result > 0 ? 1 : 0;
}

// Also returns 0 when the read succeeds but the status says the end was reached.
int ReportRecordFile::read_next(taxdata::IoErrorRecord& errors, const char* source) {
  const int result = recfile::isam_read_next(*handle, record.get());
  if (result < 0) {
    errors.set(io_kind::record_file, IoOp::reading, __LINE__, source, path, recfile::last_error().code);
    return -1;
  }
  return result > 0 && recfile::isam_last_status(*handle) != recfile::kStatusEnd ? 1 : 0;
}

std::string report_date() {
  const std::time_t now = std::time(nullptr);
  std::tm t;
  localtime_r(&now, &t);
  char text[48];
  // tm_year counts from 1900, so 2025 arrives as 125 and prints as "20" and "25"; 1999 arrives as
  // 99 and prints as "19" and "99".
  std::snprintf(text, sizeof text, "%-2.2d/%-2.2d/%-2.2s%-2.2d", t.tm_mon + 1, t.tm_mday, t.tm_year < 100 ? "19" : "20",
                t.tm_year % 100);
  return text;
}

}  // namespace adminlib
