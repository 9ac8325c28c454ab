// A small server on the framework for the tests: it echoes every request's tokens back and
// obeys a command token (9000): "sleep N" (milliseconds), "status N", "lock" (takes the server
// alone for a moment), "exempt", "release" (hands its worker over) and "throw". Environment:
// ECHO_PIPE (pipe name), ECHO_KINDS (set of IPC kinds), ECHO_THREADING (threading kind),
// ECHO_FAIL_START (start refuses), ECHO_FAIL_WORKER (a worker refuses to start).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "foundation/base/memory.h"
#include "foundation/server/server_log.h"
#include "foundation/server/server_main.h"
#include "foundation/server/server_gate.h"
#include "foundation/server/server_threads.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/qt/server_log_window.h"

namespace {

using namespace foundation;

// This token carries the command and is left out of the echoed reply.
constexpr int16_t kCommandToken = 9000;
constexpr int16_t kLockResultToken = 9001;

// The text must already be known to begin with the word. "sleep 250" with "sleep " gives 250, and
// text without digits gives 0.
int number_after(const char* text, const char* word) {
  return std::atoi(text + std::strlen(word));
}

// Asking for token 0 walks through the tokens of all numbers in order, one occurrence at a time,
// until the returned number is 0.
void copy_tokens(TokenList* request, TokenList* reply) {
  for (uint32_t occurrence = 0;; ++occurrence) {
    const char* text = nullptr;
    int16_t id = tok_get_string(request, 0, occurrence, &text);
    if (id == 0) break;
    if (id != kCommandToken) tok_add_string(reply, id, text);
  }
}

int16_t handle(TokenList* request, TokenList* reply, uint32_t, void*) {
  // The echo is made before the command is obeyed, so a request that ends with a status other than
  // 0 has its tokens in the reply too.
  copy_tokens(request, reply);
  const char* command = nullptr;
  if (tok_get_string(request, kCommandToken, 0, &command) == 0) return 0;
  if (std::strncmp(command, "sleep ", 6) == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(number_after(command, "sleep ")));
  } else if (std::strncmp(command, "status ", 7) == 0) {
    return static_cast<int16_t>(number_after(command, "status "));
  } else if (std::strcmp(command, "lock") == 0) {
    int16_t locked = srv_lock(nullptr);
    // The line is logged only while the lock is held, so whoever sees it knows that the server is
    // taken.
    if (locked == 0) srv_log("Echo locked", kLogPlain);
    tok_add_short(reply, kLockResultToken, 0, locked);
    // The lock is held through this pause, which keeps other requests waiting long enough to be
    // measured.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Only a lock that was obtained is given back.
    if (locked == 0) srv_unlock(nullptr);
    return locked;
  } else if (std::strcmp(command, "exempt") == 0) {
    return kStatusExempt;
  } else if (std::strcmp(command, "release") == 0) {
    srv_release_worker();
    // The handler goes on running after handing its worker over, so there is a time when both it
    // and other requests are at work.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } else if (std::strcmp(command, "throw") == 0) {
    throw std::runtime_error("the handler failed");
  }
  return 0;
}

void serve(IpcConnection* connection, uint32_t thread, int, char**, int) {
  // The same handle is passed here and in set_up, so both threading models answer alike.
  srv_serve_client(connection, thread, handle, nullptr);
}

void release(ServerConnection*, void* user_data) {
  // Wipes the block that set_up allocated for the connection; the 16 has to match the size given
  // there.
  if (user_data != nullptr) std::memset(user_data, 0, 16);
}

void set_up(IpcConnection*, uint32_t, int, char**, int, ServerConnection* connection) {
  srv_start_connection(connection, handle, release, mem_alloc(16));
}

void announced(int16_t kind, const char* text) {
  srv_logf(kLogPlain, "Announcement %d: %s", kind, text != nullptr ? text : "(none)");
}

// Returning 0 refuses the start, with the status and message for the fatal error line; 1 lets the
// server go on. The announcement handler is set only on the second path.
int start(int16_t* status, char* message) {
  if (std::getenv("ECHO_FAIL_START") != nullptr) {
    *status = 128;
    std::snprintf(message, kServerMessageSize, "Server not ready due to invalid configuration");
    return 0;
  }
  srv_set_announce_handler(announced);
  srv_log("Echo started", kLogPlain);
  return 1;
}

void stop() { srv_log("Echo stopped", kLogPlain); }

int worker(int starting, char* message) {
  // Only a call with a nonzero starting can be refused; a call with 0 succeeds whatever the
  // environment says.
  if (starting != 0 && std::getenv("ECHO_FAIL_WORKER") != nullptr) {
    std::snprintf(message, kServerMessageSize, "No worker today");
    return 0;
  }
  return 1;
}

// An unset variable gives the fallback. A set one is converted and cut to 16 bits, and text
// without a number gives 0, which is how ECHO_KINDS=0 and an unreadable value come to the same.
uint16_t setting(const char* name, uint16_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? static_cast<uint16_t>(std::atoi(value)) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  foundation_qt::use_log_window();
  // The callback is in place before srv_main runs, so that it can already refuse the first worker.
  srv_set_thread_callback(worker);
  const char* pipe = std::getenv("ECHO_PIPE");
  return srv_main(pipe != nullptr ? pipe : "\\pipe\\ECHOSRV", 0, 0, setting("ECHO_KINDS", 3),
                  setting("ECHO_THREADING", 3), serve, start, stop, set_up, argc, argv);
}
