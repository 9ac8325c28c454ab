// The held bytes of sockets: a table by descriptor under one mutex, looked at only while it has
// entries.
#include "wsock32_kept.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace wsock32::kept {
namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<int, std::string> bytes;
  // Entries in the table. A socket is read by one thread at a time, and whoever hands it on
  // orders that thread after the one that gave bytes back, so a relaxed look cannot miss them.
  std::atomic<size_t> entries{0};
};

Table& table() {
  static Table* held = new Table;  // sockets may still be closed while the process ends
  return *held;
}

bool none(Table& t) { return t.entries.load(std::memory_order_relaxed) == 0; }

}  // namespace

void keep(int fd, const char* bytes, uint32_t n) {
  if (n == 0) return;
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  std::string& held = t.bytes[fd];
  std::string joined(bytes, n);
  joined += held;
  held.swap(joined);
  t.entries.store(t.bytes.size(), std::memory_order_relaxed);
}

uint32_t take(int fd, char* buffer, uint32_t size, bool peek) {
  Table& t = table();
  if (none(t) || size == 0) return 0;
  std::lock_guard<std::mutex> lock(t.mutex);
  auto found = t.bytes.find(fd);
  if (found == t.bytes.end()) return 0;
  std::string& held = found->second;
  const uint32_t n = held.size() < size ? static_cast<uint32_t>(held.size()) : size;
  std::memcpy(buffer, held.data(), n);
  if (peek) return n;
  held.erase(0, n);
  if (held.empty()) t.bytes.erase(found);
  t.entries.store(t.bytes.size(), std::memory_order_relaxed);
  return n;
}

bool has_any(int fd) {
  Table& t = table();
  if (none(t)) return false;
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.bytes.count(fd) != 0;
}

void drop(int fd) {
  Table& t = table();
  if (none(t)) return;
  std::lock_guard<std::mutex> lock(t.mutex);
  t.bytes.erase(fd);
  t.entries.store(t.bytes.size(), std::memory_order_relaxed);
}

}  // namespace wsock32::kept
