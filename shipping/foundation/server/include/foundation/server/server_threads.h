// Serving clients: the conversation of the thread-per-client model, the connections of the
// completion-port model, the start procedures that accept clients in either, and the request
// log.
//
// A request handler is called as (request, reply, thread or connection number, user data) and
// returns a status: 0 for success, otherwise a row of the error-message table, whose text is
// sent beside it. -100 is success and makes the connection exempt from the request gate's count
// from then on; in the completion-port model 338 sends no reply for that request.
#pragma once

#include <cstdint>

#include "foundation/ipc/ipc_connection.h"
#include "platform/sync.h"

struct TokenList;

namespace foundation {

inline constexpr int16_t kStatusExempt = -100;
inline constexpr int16_t kStatusNoReply = 338;
inline constexpr int16_t kStatusNoHandler = 3;  // "Invalid command"
inline constexpr int16_t kTokenCode = 152;
inline constexpr int16_t kTokenMessage = 183;
inline constexpr uint32_t kFirstConnectionNumber = 10;

struct ServerConnection;

using ServerRequestHandler = int16_t (*)(TokenList* request, TokenList* reply, uint32_t number, void* user_data);
// Frees what the program keeps in the user data; the framework then frees the block itself
// (allocated with mem_alloc).
using ServerReleaseCallback = void (*)(ServerConnection* connection, void* user_data);

struct RequestState {
  ServerRequestHandler handler;
  ServerReleaseCallback release;
  void* user_data;
  int16_t exempt;
  uint32_t payload_length;
  unsigned char length_bytes[4];  // the frame's length as it arrives
  uint32_t length_received;
};

// One client of the completion-port model, allocated by the acceptor and touched only by the
// thread that holds its lock.
struct ServerConnection {
  RequestState* state;
  IpcConnection connection;
  TokenList* request;
  TokenList* reply;
  // Run a completion (0 drops the connection), issue the next transfer (0 drops), and free
  // what the connection holds.
  int (*complete)(ServerConnection* connection);
  int (*issue)(ServerConnection* connection);
  void (*release)(ServerConnection* connection);
  uint32_t number;
  int16_t release_worker;
  int16_t reading;  // 1 while a request is read, 0 while the reply is written
  int16_t payload;  // 1 once the length has arrived
  uint32_t bytes;   // of the last completion
  platform::CriticalSection* lock;
};

// The whole conversation of one client on its thread: reads requests, runs handler through the
// request gate and writes each reply with CODE and MESSAGE, until the client leaves or a
// transfer fails.
void srv_serve_client(IpcConnection* connection, uint32_t thread_number, ServerRequestHandler handler,
                      void* user_data);

// Prepares a completion-port connection and issues the read of its first request.
void srv_start_connection(ServerConnection* connection, ServerRequestHandler handler, ServerReleaseCallback release,
                          void* user_data);

// Inside a request on a completion-port worker, before a long operation: this worker ends after
// the request and a new one takes its place at once. Nothing outside that model.
void srv_release_worker();

// Hands a connection to the I/O threads.
void srv_queue_io(ServerConnection* connection);

// At level 3 and 4 one line per item: the token's name in 15 columns (its number when it has
// none), then at level 3 the first 62 characters of its text, at level 4 the first -b width in
// double quotes. User names, passwords and account numbers show as "****".
void srv_log_tokens(TokenList* list, int log_level);

// The start procedures of the two models, given the program's file name; they end at shut-down.
void srv_start_thread_per_client(const char* program);
void srv_start_thread_port(const char* program);

}  // namespace foundation
