// EXPQUOTE's start-up and shut-down, which the server framework calls once each.
#pragma once

#include <cstdint>

namespace dhl {

inline constexpr const char* kDhlPipeName = "\\pipe\\EXPQUOTE";
inline constexpr const char* kDhlResourceName = "EXPQUOTE";

// 1 when the server may run; 0 with the text in message (the framework's message buffer). What a
// failed start opened is closed again in reverse order.
[[nodiscard]] int dhl_server_start(int16_t* status, char* message);
void dhl_server_stop();

}  // namespace dhl
