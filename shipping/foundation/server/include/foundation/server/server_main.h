// The server framework's entry: srv_main turns a program into a server. It reads the command
// line, opens the log file, and either runs as a service (-n: a foreground process whose stop
// control is SIGTERM or SIGINT) or opens its log window (the console when there is no display);
// the start procedure then offers the program's pipe and socket and serves clients on threads of
// its own while the calling thread runs the window's message loop.
//
// Ends: "Normal Exit" and exit code 0 after an orderly end; the fatal-error line and exit code 1
// when the server cannot start or a framework thread fails.
#pragma once

#include <cstdint>

#include "foundation/server/server_settings.h"

namespace platform {
class Window;
}

namespace foundation {

// Returns only in service mode, with the dispatcher's result; otherwise the process ends inside
// it with exit code 0.
int srv_main(const char* pipe_name, uint16_t port, uint16_t pipe_buffer_size, uint16_t ipc_kinds,
             uint16_t threading_kind, ServerConnectionHandler connection_handler, ServerStartCallback start,
             ServerStopCallback stop, ServerConnectionSetup connection_setup, int argc, char** argv);

void srv_set_announce_handler(ServerAnnounceHandler handler);
// 1 (the default): an announcement's text is unmapped after the handler; 0: it stays mapped.
void srv_set_announce_unmap(int flag);
void srv_set_timer_handler(ServerTimerHandler handler);
void srv_set_thread_callback(ServerThreadCallback handler);

// The log window, once there is one (null before and in service mode).
platform::Window* srv_window();

// A warning box with the window's title; nothing in service mode.
void srv_show_message(const char* text);
// Logs "Fatal Error: Code %d, Msg "%s"", as a service also to the event log under the caption,
// and ends with exit code 1.
[[noreturn]] void srv_report_fatal(int16_t code, const char* text);

// What ended a framework thread that failed: the exception's text.
struct ServerFault {
  const char* what;
};
// Calls stop once (when start succeeded), logs the message, reports a fault in a box and the
// log, closes the log file, ends the use of the IPC kinds and ends the process with exit_code
// (as a service after reporting it stopped).
[[noreturn]] void srv_exit(const char* message, int exit_code, const ServerFault* fault);

}  // namespace foundation
