// Opening and locking the shared table.
#include "table_link.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "fatal.h"
#include "platform/sync.h"
#include "platform/winerror.h"

namespace kmrres {
namespace {

// KESMOOR_RESMAX, when it holds a number, else the default.
uint32_t memory_limit() {
  const char* text = std::getenv("KESMOOR_RESMAX");
  if (text == nullptr || *text == '\0') return kDefaultMemoryLimit;
  char* end = nullptr;
  // strtoul reports overflow only through errno, which it does not clear on success.
  errno = 0;
  unsigned long value = std::strtoul(text, &end, 10);
  // Trailing text rejects the whole value: "100k" stops at the k and gives the default. The range
  // check matters where unsigned long has 64 bits.
  if (errno != 0 || *end != '\0' || value > UINT32_MAX) return kDefaultMemoryLimit;
  return static_cast<uint32_t>(value);
}

}  // namespace

std::unique_ptr<TableLink> TableLink::open(ResourceMessageCallback callback) {
  std::unique_ptr<TableLink> link(new TableLink);
  long error = 0;
  link->mutex_ = platform::Mutex::create_named(kMutexName, false, &error);
  if (!link->mutex_) fatal(callback, "ir1", error);
  (void)link->lock(callback);  // an abandoned lock is held all the same
  // Created under the mutex, so no other instance can see a new table before its version and limit
  // are set.
  link->mapping_ = platform::FileMapping::create(kTableName, sizeof(SharedTable), &error);
  if (!link->mapping_) fatal(callback, "ir4", error);
  // A plain success code marks a mapping that is new; otherwise the table is already in use and
  // must not be cleared.
  bool created = error == platform::win::ERROR_SUCCESS;
  link->view_ = link->mapping_->map(sizeof(SharedTable));
  if (!link->view_) fatal(callback, "ir5", platform::win::ERROR_NOT_ENOUGH_MEMORY);
  link->table_ = static_cast<SharedTable*>(link->view_.data());
  SharedTable* table = link->table_;
  if (created) {
    std::memset(table, 0, sizeof *table);
    table->version = kLayoutVersion;
    // The limit is fixed by whoever creates the table; later instances share it, whatever their
    // own environment says.
    table->memory_limit = memory_limit();
  } else if (table->version != kLayoutVersion) {
    fatal(callback, "ir6", 0);
  }
  return link;
}

bool TableLink::lock(ResourceMessageCallback callback) {
  uint32_t result = mutex_->wait(kLockWaitMs);
  if (result == platform::WAIT_OBJECT_0) return false;
  if (result == platform::WAIT_ABANDONED) return true;
  if (result == platform::WAIT_TIMEOUT) fatal(callback, "pb", static_cast<long>(result));
  // No return follows because fatal does not come back.
  fatal(callback, "pa", errno);
}

void TableLink::unlock() { mutex_->release(); }

}  // namespace kmrres
