// The request dispatcher: one row per verb (and object where the verb has several), the lock it
// runs under and what becomes of the connection's current format document.
#pragma once

#include <cstdint>
#include <span>

#include "expquote/tables/dhl_server_state.h"

struct TokenList;

namespace dhl {

enum class DhlLock : uint8_t {
  kNone,
  kGate,      // supervisory: runs alone behind the request gate
  kTransmit,  // one transmission at a time
  kHigh,      // raised: the thread runs at high priority
};

inline constexpr int16_t kAnyToken = 0;

struct DhlDispatchRow {
  int16_t verb;
  int16_t object;  // kAnyToken: every object
  DhlLock lock;
  bool keeps_document;     // MORE: the document goes on
  bool ends_on_failure;    // a failed call frees the document
  DhlRequestHandler handler;
};

std::span<const DhlDispatchRow> dhl_dispatch_table();
const DhlDispatchRow* dhl_find_dispatch_row(int16_t verb, int16_t object);

// The request's status: its handler's, 3 for a combination no row serves, 116 when the gate did
// not close in time, 127 when a transmission stayed busy.
[[nodiscard]] int16_t dhl_dispatch_request(TokenList* request, TokenList* reply, DhlConnectionContext& context);

}  // namespace dhl
