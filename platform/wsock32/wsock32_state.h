// What every WSOCK32 export shares: the start-up count, the per-thread last error, and the
// socket handle checks.
#pragma once

#include <cstdint>

#include "platform/winsock.h"

namespace wsock32 {

using platform::winsock::SOCKET;

// True while WSAStartup has been called more often than WSACleanup.
bool started();
bool start();   // adds one start-up
bool finish();  // takes one away; false when there was none

void set_last_error(uint32_t error);
int last_error();

// Records the error and returns SOCKET_ERROR, for the exports that return an int.
int fail(uint32_t error);
// Records the socket error of errno and returns SOCKET_ERROR.
int fail_errno(int error);

// The descriptor of a socket handle, or -1 (with the error recorded: not started, not a socket).
int descriptor(SOCKET s);

}  // namespace wsock32
