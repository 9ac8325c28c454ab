// SHIPHUB's start-up and shut-down, which the server framework calls once each.
#pragma once

#include <cstdint>

namespace shiphub {

inline constexpr const char* kHubPipeName = "\\pipe\\SHIPHUB";
inline constexpr uint16_t kHubPort = 5000;
inline constexpr const char* kHubResourceName = "SHIPHUB";

struct StartScan;

// What the single-instance scan found before the framework started, which the start logs and
// answers.
void hub_set_start_scan(const StartScan& scan);

// 1 when the server may run; 0 with the text in message (the framework's message buffer). A
// refusal of the scan comes first.
[[nodiscard]] int hub_server_start(int16_t* status, char* message);
void hub_server_stop();

}  // namespace shiphub
