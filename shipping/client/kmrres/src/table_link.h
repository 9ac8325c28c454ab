// One instance's hold on the shared table: the named mutex, the named mapping and its view, with
// the library's fatal codes for each step that fails.
#pragma once

#include <memory>

#include "kmrres/resources.h"
#include "platform/mutex.h"
#include "platform/shared_memory.h"
#include "shared_table.h"

namespace kmrres {

class TableLink {
 public:
  // Opens the mutex (ir1), locks it, opens the mapping (ir4) and maps it (ir5); a new table is
  // set up, an existing one must have layout version 3 (ir6). Returns locked.
  static std::unique_ptr<TableLink> open(ResourceMessageCallback callback);
  ~TableLink() = default;

  SharedTable* table() const { return table_; }
  // Waits up to 60000 ms: a failed wait is fatal pa, a time-out pb. True when the mutex was
  // abandoned by a process that died holding it (it is held all the same).
  [[nodiscard]] bool lock(ResourceMessageCallback callback);
  void unlock();

 private:
  TableLink() = default;

  std::unique_ptr<platform::Mutex> mutex_;
  std::unique_ptr<platform::FileMapping> mapping_;
  platform::MappedView view_;
  SharedTable* table_ = nullptr;
};

}  // namespace kmrres
