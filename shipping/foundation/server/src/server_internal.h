// What the framework's parts share inside the library: the service status, the window, the
// announcement receiver and the start procedures.
#pragma once

#include <cstdint>

#include "foundation/server/server_threads.h"

namespace foundation {

class ServerSettings;

namespace detail {

// As a service: reports the state (SERVICE_START_PENDING, ...) with a check point and wait hint.
void report_service_status(uint32_t state, uint32_t check_point, uint32_t wait_hint);
// Window mode: ends the window's message loop, so that srv_main ends the server.
void quit_window();
// Receives announcements for the atom and hands them to the window.
void start_announcements(uint32_t atom);

// The start procedure of the chosen model: opens the listeners, runs the program's start and
// accepts clients until shut down.
void run_start_procedure(ServerSettings& settings, const char* program);
// Ends the use of the IPC kinds (local, named pipe, socket).
void end_ipc_use();

// Runs the handler through the process's gate: its status, 117 when the gate stayed closed,
// `missing` without a handler. -100 makes the connection exempt (*exempt) and gives 0.
int16_t run_request(ServerRequestHandler handler, TokenList* request, TokenList* reply, uint32_t number,
                    void* user_data, int16_t* exempt, int16_t missing);
// Adds CODE (the status, no decimals) and MESSAGE (its text) to the reply.
void add_status(TokenList* reply, int16_t status);
// "Named Pipe IPC", "Socket IPC", "Local IPC".
const char* kind_name(uint16_t kind);

}  // namespace detail
}  // namespace foundation
