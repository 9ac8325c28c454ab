/*
 * Looks up a request's verb and object in the table and runs the handler under the row's lock. The
 * connection's format document is dealt with around that call: dropped beforehand unless the row
 * keeps it, and dropped afterwards if the call fails and the row asks for that.
 */
#include "expquote/dispatcher/dhl_dispatch.h"

#include <memory>
#include <mutex>

#include "foundation/ipc/token_stubs.h"
#include "foundation/server/server_gate.h"
#include "foundation/server/thread_priority.h"
#include "foundation/tables/fmt_host.h"
#include "platform/mutex.h"

namespace dhl {
namespace {

platform::Mutex* transmit_mutex() {
  static std::once_flag made;
  static std::unique_ptr<platform::Mutex> mutex;
  std::call_once(made, [] { mutex = std::make_unique<platform::Mutex>(); });
  return mutex.get();
}

int16_t run_locked(const DhlDispatchRow& row, TokenList* request, TokenList* reply, DhlConnectionContext& context) {
  switch (row.lock) {
    case DhlLock::kGate:
    case DhlLock::kTransmit: {
      // A null mutex stands for the request gate, so srv_lock and srv_unlock must be given the
      // same value.
      platform::Mutex* mutex = row.lock == DhlLock::kGate ? nullptr : transmit_mutex();
      // Without the lock the handler does not run, nothing is unlocked and the lock's status
      // becomes the request's.
      if (int16_t status = foundation::srv_lock(mutex); status != 0) return status;
      const int16_t status = row.handler(request, reply, context);
      foundation::srv_unlock(mutex);
      return status;
    }
    case DhlLock::kHigh: {
      foundation::HighPriority high;
      return row.handler(request, reply, context);
    }
    case DhlLock::kNone:
      break;
  }
  return row.handler(request, reply, context);
}

}  // namespace

const DhlDispatchRow* dhl_find_dispatch_row(int16_t verb, int16_t object) {
  for (const DhlDispatchRow& row : dhl_dispatch_table()) {
    if (row.verb == verb && (row.object == kAnyToken || row.object == object)) return &row;
  }
  return nullptr;
}

int16_t dhl_dispatch_request(TokenList* request, TokenList* reply, DhlConnectionContext& context) {
  const int16_t verb = foundation::tok_get(request, 0, 0);
  const int16_t object = foundation::tok_get(request, 0, 1);
  const DhlDispatchRow* row = dhl_find_dispatch_row(verb, object);
  // This happens for an unserved combination too: after a PRINT, a LIST or an unknown verb ends
  // the document, and a later MORE cannot go on with it.
  if (row == nullptr || !row->keeps_document) foundation::fmt_free_document(&context.document);
  if (row == nullptr) return kStatusInvalidCommand;
  const int16_t status = run_locked(*row, request, reply, context);
  if (status != 0 && row->ends_on_failure) foundation::fmt_free_document(&context.document);
  return status;
}

}  // namespace dhl
