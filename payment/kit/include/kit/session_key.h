// The session key of a sealed block: the local time and the calling thread's number,
// "Sat Dec 05 21:49:02 2026 #1234". It is the only per-message input of the key derivation.
#pragma once

#include <ctime>
#include <string>

namespace paykit {

// The text for a given time and thread number.
std::string FormatSessionKey(std::time_t when, unsigned long thread);

// The session key for a seal on this thread now. Never the same as the previous one of the
// thread: when the second has not changed since, it waits for the next.
std::string NextSessionKey();

}  // namespace paykit
