// ServerSettings: what a server process holds once: the program's arguments and callbacks, the
// chosen threading model, the caption and title, the mode it runs in, and the shut-down state
// that the window, the service control, the announcements and the accept loop share.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "foundation/server/server_command_line.h"

struct IpcConnection;
struct TokenList;

namespace foundation {

struct ServerConnection;

inline constexpr size_t kServerMessageSize = 256;  // the start and worker callbacks' message buffer

// Thread per client: runs the whole conversation with one client (normally srv_serve_client).
using ServerConnectionHandler = void (*)(IpcConnection* connection, uint32_t thread_number, int argc, char** argv,
                                         int log_level);
// Completion port: prepares an accepted connection (normally srv_start_connection).
using ServerConnectionSetup = void (*)(IpcConnection* connection, uint32_t connection_number, int argc, char** argv,
                                       int log_level, ServerConnection* server_connection);
// Non-zero when the server may run; 0 with a status and a message (kServerMessageSize) when not.
using ServerStartCallback = int (*)(int16_t* status, char* message);
using ServerStopCallback = void (*)();
// The announcement's kind and text (null without text).
using ServerAnnounceHandler = void (*)(int16_t kind, const char* text);
using ServerTimerHandler = void (*)(uintptr_t timer_id);
// 1 and a message buffer when a completion-port worker starts (0 ends the server with the
// message), 0 and null when it ends.
using ServerThreadCallback = int (*)(int starting, char* message);

// Auto-close: none, wait without limit, or wait at most n rounds for clients to leave.
inline constexpr int kAutoCloseNone = -1;

class ServerSettings {
 public:
  // The process's settings; tests make their own.
  static ServerSettings& instance();

  // Given to srv_main.
  std::string pipe_name;
  uint16_t port = 0;
  uint32_t pipe_buffer_size = 0;
  uint16_t ipc_kinds = 0;
  int threading_kind = 0;
  ServerConnectionHandler connection_handler = nullptr;
  ServerStartCallback start = nullptr;
  ServerStopCallback stop = nullptr;
  ServerConnectionSetup connection_setup = nullptr;
  int argc = 0;
  char** argv = nullptr;

  // Set by the program while it runs.
  std::atomic<ServerAnnounceHandler> announce_handler{nullptr};
  std::atomic<ServerTimerHandler> timer_handler{nullptr};
  std::atomic<ServerThreadCallback> thread_callback{nullptr};
  std::atomic<bool> unmap_announcement{true};
  std::atomic<uint32_t> announce_message{0};  // the atom of "KESMOOR_ANNOUNCE", once added

  // From the command line.
  ServerCommandLine command_line;
  bool completion_port = false;
  int workers = 0;  // 0 or less: not given

  std::string caption;  // the program's file name without directory and extension, lower case
  std::string title = "Server";
  bool service_mode = false;

  // Shut-down state.
  std::atomic<int> auto_close{kAutoCloseNone};
  std::atomic<bool> live{true};
  std::atomic<bool> forced_quit{false};
  std::atomic<bool> running{true};
  std::atomic<bool> started{false};  // start succeeded: stop is owed once

  // Clients attached; changed under its lock.
  int clients() const;
  int add_client(int delta);

  // Calls the program's stop once, and only when start succeeded.
  void stop_once();

 private:
  mutable std::mutex clients_mutex_;
  int clients_ = 0;
  std::once_flag stopped_;
};

// The caption of a program path: "/opt/ship/PKGQUOTE.exe" gives "pkgquote".
std::string server_caption(const char* program_path);

// Decides the threading model from the settings' threading kind and callbacks and the command
// line: on the first pass always, on a later one only when it gives -w.
void srv_parse_command_line(ServerSettings* settings, int argc, char* const* argv, bool first_pass);

}  // namespace foundation
