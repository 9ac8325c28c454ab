// The global atom table: one named object holding a robust process-shared mutex and the entries,
// opened by the first use in a process and kept until the process ends, uses another namespace
// or lets go of it.
#include "platform/atom.h"

#include <pthread.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "named_object.h"

namespace platform {
namespace {

constexpr uint32_t kTableMagic = 0x4D4F5441;  // "ATOM"
constexpr size_t kCapacity = 1024;
constexpr size_t kMaxName = 255;
constexpr ATOM kFirstAtom = 0xC000;

struct Entry {
  uint32_t references;  // 0: free
  uint16_t length;
  char name[kMaxName];
};

struct Table {
  uint32_t magic;
  pthread_mutex_t lock;
  Entry entries[kCapacity];
};

void init_table(void* bytes) {
  auto* table = static_cast<Table*>(bytes);
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
  pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  pthread_mutex_init(&table->lock, &attributes);
  pthread_mutexattr_destroy(&attributes);
  table->magic = kTableMagic;
}

// This process's hold on the table of one namespace.
struct OpenTable {
  std::mutex opening;
  std::shared_ptr<detail::SharedObject> object;
  std::string path;
};

OpenTable& open_table() {
  static OpenTable held;
  return held;
}

// The table of the current namespace, opened on first use there; null while it cannot be opened.
Table* shared_table() {
  OpenTable& held = open_table();
  std::lock_guard<std::mutex> guard(held.opening);
  long error = 0;
  std::string path = detail::shared_object_path("atoms", "table", &error);
  if (!held.object || path != held.path) {
    held.object = detail::SharedObject::open("atoms", "table", sizeof(Table), true, &error, init_table);
    held.path = held.object ? path : std::string();
    if (!held.object) return nullptr;
  }
  auto* table = static_cast<Table*>(held.object->data());
  return held.object->size() >= sizeof(Table) && table->magic == kTableMagic ? table : nullptr;
}

// Holds the table's lock for a scope; an owner that died mid-change leaves at most one entry
// without references, which is free.
class TableLock {
 public:
  explicit TableLock(Table* table) : table_(table) {
    int result = table ? pthread_mutex_lock(&table->lock) : EINVAL;
    if (result == EOWNERDEAD) {
      pthread_mutex_consistent(&table->lock);
      result = 0;
    }
    held_ = result == 0;
  }
  ~TableLock() {
    if (held_) pthread_mutex_unlock(&table_->lock);
  }
  TableLock(const TableLock&) = delete;
  TableLock& operator=(const TableLock&) = delete;

  // The table while held, else null.
  Table* table() const { return held_ ? table_ : nullptr; }

 private:
  Table* table_;
  bool held_ = false;
};

bool same_name(const Entry& entry, std::string_view name) {
  if (entry.references == 0 || entry.length != name.size()) return false;
  return ::strncasecmp(entry.name, name.data(), name.size()) == 0;
}

Entry* find_entry(Table* table, std::string_view name) {
  for (Entry& entry : table->entries) {
    if (same_name(entry, name)) return &entry;
  }
  return nullptr;
}

Entry* entry_of(Table* table, ATOM atom) {
  if (atom < kFirstAtom || atom - kFirstAtom >= static_cast<int>(kCapacity)) return nullptr;
  Entry* entry = &table->entries[atom - kFirstAtom];
  return entry->references ? entry : nullptr;
}

ATOM atom_of(const Table* table, const Entry* entry) {
  return static_cast<ATOM>(kFirstAtom + (entry - table->entries));
}

bool valid_name(std::string_view name) { return !name.empty() && name.size() <= kMaxName; }

}  // namespace

ATOM global_add_atom(std::string_view name) {
  if (!valid_name(name)) return 0;
  TableLock lock(shared_table());
  Table* table = lock.table();
  if (!table) return 0;
  if (Entry* entry = find_entry(table, name)) {
    ++entry->references;
    return atom_of(table, entry);
  }
  for (Entry& entry : table->entries) {
    if (entry.references != 0) continue;
    std::memcpy(entry.name, name.data(), name.size());
    entry.length = static_cast<uint16_t>(name.size());
    entry.references = 1;  // last, so that the entry is whole once it counts
    return atom_of(table, &entry);
  }
  return 0;
}

ATOM global_find_atom(std::string_view name) {
  if (!valid_name(name)) return 0;
  TableLock lock(shared_table());
  Table* table = lock.table();
  if (!table) return 0;
  Entry* entry = find_entry(table, name);
  return entry ? atom_of(table, entry) : 0;
}

std::string global_get_atom_name(ATOM atom) {
  TableLock lock(shared_table());
  Table* table = lock.table();
  Entry* entry = table ? entry_of(table, atom) : nullptr;
  return entry ? std::string(entry->name, entry->length) : std::string();
}

ATOM global_delete_atom(ATOM atom) {
  TableLock lock(shared_table());
  Table* table = lock.table();
  Entry* entry = table ? entry_of(table, atom) : nullptr;
  if (!entry) return atom;
  --entry->references;
  return 0;
}

void global_atom_table_release() {
  OpenTable& held = open_table();
  std::lock_guard<std::mutex> guard(held.opening);
  held.object.reset();
  held.path.clear();
}

}  // namespace platform
