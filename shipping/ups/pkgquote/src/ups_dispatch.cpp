/*
 * Routes a request by its first three tokens to a table row, then runs that row's handler under
 * the lock the row asks for. The row's document bits decide when the connection's format document
 * is freed around that call. The handler's status goes back to the caller unchanged.
 */
#include "ups_dispatch.h"

#include <memory>
#include <mutex>

#include "foundation/tables/fmt_host.h"
#include "foundation/server/server_gate.h"
#include "foundation/server/server_threads.h"
#include "foundation/ipc/token_stubs.h"
#include "platform/mutex.h"
#include "foundation/server/thread_priority.h"

namespace ups {
namespace {

// Built on first use; call_once keeps two threads from both making it.
platform::Mutex* link_mutex() {
  static std::once_flag made;
  static std::unique_ptr<platform::Mutex> mutex;
  std::call_once(made, [] { mutex = std::make_unique<platform::Mutex>(); });
  return mutex.get();
}

int16_t run_locked(const UpsDispatchRow& row, TokenList* request, TokenList* reply, UpsConnectionContext& context) {
  switch (row.lock) {
    case UpsLock::kGate:
    case UpsLock::kLinkMutex: {
      platform::Mutex* mutex = row.lock == UpsLock::kGate ? nullptr : link_mutex();
      // A null mutex asks for the request gate. If the wait fails, the handler does not run and
      // there is nothing to unlock.
      if (int16_t status = foundation::srv_lock(mutex); status != 0) return status;
      int16_t status = row.handler(request, reply, context);
      foundation::srv_unlock(mutex);
      return status;
    }
    case UpsLock::kHigh: {
      // Lives until the handler has returned, so the whole call is covered.
      foundation::HighPriority high;
      return row.handler(request, reply, context);
    }
    case UpsLock::kNone:
      break;
  }
  return row.handler(request, reply, context);
}

}  // namespace

const UpsDispatchRow* ups_find_dispatch_row(int16_t verb, int16_t object, int16_t qualifier) {
  // Table order matters: a row with kAnyToken placed ahead of a more specific row for the same
  // verb would take its requests.
  for (const UpsDispatchRow& row : ups_dispatch_table()) {
    if (row.verb != verb) continue;
    if (row.object != kAnyToken && row.object != object) continue;
    if (row.qualifier != kAnyToken && row.qualifier != qualifier) continue;
    return &row;
  }
  return nullptr;
}

int16_t ups_dispatch_request(TokenList* request, TokenList* reply, UpsConnectionContext& context) {
  const int16_t verb = foundation::tok_get(request, 0, 0);
  const int16_t object = foundation::tok_get(request, 0, 1);
  const int16_t qualifier = foundation::tok_get(request, 0, 2);
  const UpsDispatchRow* row = ups_find_dispatch_row(verb, object, qualifier);
  if (row == nullptr) return foundation::kStatusNoHandler;
  if (row->document & kDocumentEndedBefore) foundation::fmt_free_document(&context.document);
  const int16_t status = run_locked(*row, request, reply, context);
  // A failed lock counts as a failure here too, even though the handler never ran.
  if ((row->document & kDocumentEndedAfter) || (status != 0 && (row->document & kDocumentEndedOnFailure))) {
    foundation::fmt_free_document(&context.document);
  }
  return status;
}

}  // namespace ups
