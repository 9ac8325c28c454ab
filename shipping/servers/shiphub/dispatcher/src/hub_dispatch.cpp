/*
 * Picks the table row for a request's verb and object and runs its handler, under the request gate
 * when the row is supervisory.
 */
#include "shiphub/dispatcher/hub_dispatch.h"

#include "announcements.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/server/server_gate.h"
#include "foundation/server/server_threads.h"

namespace shiphub {

const HubDispatchRow* hub_find_dispatch_row(int16_t verb, int16_t object) {
  for (const HubDispatchRow& row : hub_dispatch_table()) {
    if (row.verb != verb) continue;
    // The first match wins, so a kAnyObject row hides later rows of the same verb.
    if (row.object != kAnyObject && row.object != object) continue;
    return &row;
  }
  return nullptr;
}

int16_t hub_dispatch_request(TokenList* request, TokenList* reply, HubConnection& connection) {
  // A listener that asks anything is no longer waiting for the delivery thread's answer.
  announcements().stop_waiting(connection);
  const HubDispatchRow* row = hub_find_dispatch_row(foundation::tok_get(request, 0, 0), foundation::tok_get(request, 0, 1));
  if (row == nullptr) return foundation::kStatusNoHandler;
  if (!row->supervisory) return row->handler(request, reply, connection);
  // A lock that fails ends the request here: the handler does not run and nothing is unlocked.
  if (int16_t status = foundation::srv_lock(nullptr); status != 0) return status;
  const int16_t status = row->handler(request, reply, connection);
  foundation::srv_unlock(nullptr);
  return status;
}

}  // namespace shiphub
