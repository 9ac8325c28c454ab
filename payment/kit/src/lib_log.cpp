// Library log: one entry per open/append/close, under a process-wide lock.
#include "paykit/lib_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/os.h"

namespace paykit {
namespace {

std::atomic<int> g_level{1};

std::mutex& log_lock() {
  static std::mutex lock;
  return lock;
}

std::string log_path() {
  const char* directory = std::getenv(kLibLogDirectoryVariable);
  if (directory == nullptr || *directory == '\0') directory = kLibLogDefaultDirectory;
  std::string path(directory);
  if (path.back() != '/') path += '/';
  return path + kLibLogFileName;
}

// Text mode: every "\n" is stored as CR LF.
std::string as_stored(const std::string& entry) {
  std::string stored;
  stored.reserve(entry.size() + 8);
  for (char c : entry) {
    if (c == '\n') stored += '\r';
    stored += c;
  }
  return stored;
}

// The log directory may be shared (/tmp): a file another user made there, or one others may write
// into, could be read or forged by them. O_NONBLOCK keeps a planted FIFO from holding the open.
bool is_own_private_file(int fd) {
  struct stat st;
  return platform::os().fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

void append_entry(const std::string& entry) {
  const std::string stored = as_stored(entry);
  std::lock_guard<std::mutex> hold(log_lock());
  const int fd = platform::os().open(log_path().c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // A lost log line stops nothing.
  if (is_own_private_file(fd)) (void)platform::write_all(fd, stored.data(), stored.size());
  platform::os().close(fd);
}

std::string format_entry(const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  std::string entry;
  if (length > 0) {
    entry.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(entry.data(), entry.size(), format, again);
    entry.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  return entry;
}

bool level_allows(int level) {
  const int current = g_level.load();
  return current != 0 && current >= level;
}

}  // namespace

void lib_log(const char* format, ...) {
  if (g_level.load() == 0) return;
  va_list args;
  va_start(args, format);
  const std::string entry = format_entry(format, args);
  va_end(args);
  append_entry(entry);
}

void lib_log_level(int level, const char* format, ...) {
  if (!level_allows(level)) return;
  va_list args;
  va_start(args, format);
  const std::string entry = format_entry(format, args);
  va_end(args);
  append_entry(entry);
}

int log_masks_value(const char* name) {
  if (name == nullptr) return 0;
  return std::strstr(name, "cpi.") != nullptr || std::strstr(name, "card-") != nullptr ||
                 std::strstr(name, "check-") != nullptr
             ? 1
             : 0;
}

void lib_log_item(int level, const char* format, const char* name, const char* value) {
  if (!level_allows(level)) return;
  const char* shown = value == nullptr ? "<NULL>" : (log_masks_value(name) ? "****" : value);
  lib_log_level(level, format, name == nullptr ? "" : name, shown);
}

int lib_log_current_level() { return g_level.load(); }
void lib_log_set_level(int level) { g_level.store(level); }

}  // namespace paykit
