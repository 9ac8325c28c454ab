// What the Transaction Manager's request handlers need of the server they run in: the request
// gate (a close-out or an unband runs with no other request active), handing the worker's place to
// a replacement before a long walk, and one exchange with the shipping server for system numbers.
//
// By default they are the server framework's: srv_lock and srv_unlock without a mutex (from
// inside a counted request), srv_release_worker, and the token library's transfers over the
// connection to the shipping server. A program that calls the handlers outside the framework's
// requests sets its own.
#pragma once

#include <cstdint>

struct IpcConnection;
struct TokenList;

struct TrnServerHooks {
  // 0 once the calling request runs alone; otherwise the gate's status (116).
  uint16_t (*close_gate)() = nullptr;
  void (*open_gate)() = nullptr;
  void (*release_worker)() = nullptr;
  // Sends request to the shipping server over connection and reads its reply: 0, or non-zero when
  // the exchange failed. None: the token library's transfers over connection.
  int (*exchange)(IpcConnection* connection, TokenList* request, TokenList* reply) = nullptr;
};

// Replaces the hooks; an entry left null takes its default.
void trn_set_server_hooks(const TrnServerHooks& hooks);

// The calls through the hooks.
uint16_t trn_close_gate();
void trn_open_gate();
void trn_release_worker();
[[nodiscard]] int trn_server_exchange(IpcConnection* connection, TokenList* request, TokenList* reply);
