// SHIPHUB's start-up and shut-down, which the server framework calls once each.
#pragma once

#include <cstdint>

namespace shiphub {

inline constexpr const char* kHubPipeName = "\\pipe\\SHIPHUB";
inline constexpr uint16_t kHubPort = 5000;
inline constexpr const char* kHubResourceName = "SHIPHUB";

// 1 when the server may run; 0 with the text in message (the framework's message buffer). The
// scan for another running server comes first, unless -x was given.
int hub_server_start(int16_t* status, char* message);
void hub_server_stop();

}  // namespace shiphub
