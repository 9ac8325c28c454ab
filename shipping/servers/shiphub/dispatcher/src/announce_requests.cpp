// START ANNOUNCE, ANNOUNCE and SHUTDOWN.
#include "announcements.h"
#include "foundation/server/server_threads.h"
#include "hub_handlers.h"
#include "hub_tokens.h"
#include "kmrtoken/token_ids.h"
#include "peer_policy.h"

namespace shiphub {
namespace {

constexpr int16_t kCloseServers = 3;

}  // namespace

int16_t hub_start_announce(TokenList*, TokenList* reply, HubConnection& connection) {
  if (!connection.listener) return foundation::kStatusNoHandler;
  return announcements().hand_over(connection, reply) ? 0 : foundation::kStatusNoReply;
}

int16_t hub_announce(TokenList* request, TokenList*, HubConnection& connection) {
  if (!peer_may_broadcast(connection)) return kStatusUnauthorized;
  int16_t kind = 0;
  if (!token_short(request, TOKEN_ID, 0, &kind)) return foundation::kStatusNoHandler;
  std::string text;
  const bool has_text = token_text(request, TOKEN_DATA, 0, &text);
  std::vector<std::string> machines;
  for (std::string machine; token_text(request, TOKEN_MACHINE, static_cast<uint32_t>(machines.size()), &machine);) {
    machines.push_back(machine);
  }
  announcements().broadcast(kind, has_text, text, machines);
  return 0;
}

int16_t hub_shutdown(TokenList*, TokenList*, HubConnection& connection) {
  if (!peer_may_broadcast(connection)) return kStatusUnauthorized;
  announcements().broadcast(kCloseServers, false, "", {});
  return 0;
}

}  // namespace shiphub
