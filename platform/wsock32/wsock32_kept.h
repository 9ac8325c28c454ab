// Bytes given back to a socket after a receive took more than its reader wanted (a frame reader
// that takes what has come in one receive may take the start of the next frame with it). The
// socket library holds them for the whole process: recv hands them out before anything new,
// select counts the socket readable, closing the socket drops them, and so does a new socket
// that gets a number seen before. While no socket holds any, a look costs one atomic load.
#pragma once

#include <cstdint>

namespace wsock32::kept {

// Puts bytes back in front of what the socket holds.
void keep(int fd, const char* bytes, uint32_t n);
// Copies up to size held bytes into buffer, taking them away unless peeking; the number copied
// (0 when the socket holds none).
uint32_t take(int fd, char* buffer, uint32_t size, bool peek);
bool has_any(int fd);
void drop(int fd);

}  // namespace wsock32::kept
