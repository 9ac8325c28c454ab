// The request dispatcher: one row per verb (and object where the verb has several), the lock it
// runs under and what becomes of the connection's current format document.
#pragma once

#include <cstdint>
#include <span>

#include "ups/data/ups_server_state.h"

struct TokenList;

namespace ups {

enum class UpsLock : uint8_t {
  kNone,
  kGate,       // runs alone: the request gate is closed to every other request
  kLinkMutex,  // one request at a time uses the UPS link
  kHigh,       // the thread runs at high priority
};

// What happens to the connection's current document.
enum UpsDocument : uint8_t {
  kDocumentKept = 0,
  kDocumentEndedBefore = 1,
  kDocumentEndedAfter = 2,
  kDocumentEndedOnFailure = 4,
};

inline constexpr int16_t kAnyToken = 0;

struct UpsDispatchRow {
  int16_t verb;
  int16_t object;     // kAnyToken: every object
  int16_t qualifier;  // kAnyToken: every qualifier
  UpsLock lock;
  uint8_t document;  // UpsDocument bits
  UpsRequestHandler handler;
};

std::span<const UpsDispatchRow> ups_dispatch_table();
// The first row that serves the combination, or null.
const UpsDispatchRow* ups_find_dispatch_row(int16_t verb, int16_t object, int16_t qualifier);

// The request's status: its handler's, 3 for a combination no row serves, 116 when the gate did
// not close in time, 127 when the link stayed busy.
[[nodiscard]] int16_t ups_dispatch_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);

}  // namespace ups
