// The request dispatcher: one row per verb and object, and whether the row is a supervisory task
// that runs with the request gate closed.
#pragma once

#include <cstdint>
#include <span>

#include "shiphub/dispatcher/hub_connection.h"

struct TokenList;

namespace shiphub {

using HubHandler = int16_t (*)(TokenList* request, TokenList* reply, HubConnection& connection);

inline constexpr int16_t kAnyObject = 0;

struct HubDispatchRow {
  int16_t verb;
  int16_t object;  // kAnyObject: every object
  bool supervisory;
  HubHandler handler;
};

std::span<const HubDispatchRow> hub_dispatch_table();
// The first row that serves the combination, or null.
const HubDispatchRow* hub_find_dispatch_row(int16_t verb, int16_t object);

// The request's status: its handler's, 3 for a combination no row serves, 116 when the gate did
// not close in time.
[[nodiscard]] int16_t hub_dispatch_request(TokenList* request, TokenList* reply, HubConnection& connection);

}  // namespace shiphub
