// How clients retry opening a connection while a server starts or is busy, apart from the
// transports so that the counts and pauses can be checked on their own.
//
// Pipes, time-out T: at most T / 100 + 1 attempts. A pipe that is not there yet (2, 3) is tried
// again after 92 ms; a busy pipe (231) is waited for up to T each time, then tried again at once;
// any other error ends the tries. Sockets: a refused or invalid connect (10061, 10022) takes
// 2100 ms from T and is tried again after 95 ms while T stays above 0.
#pragma once

#include <cstdint>
#include <functional>

namespace foundation {

inline constexpr uint32_t kPipeOpenPauseMs = 92;
inline constexpr uint32_t kSocketConnectPauseMs = 95;
inline constexpr int64_t kSocketConnectCostMs = 2100;

struct PipeOpenSteps {
  std::function<uint32_t()> attempt;              // one open: 0 or the error
  std::function<uint32_t()> wait_for_instance;    // waits up to the time-out: 0 or the error
  std::function<void(uint32_t ms)> pause;
};
// 0 once an attempt succeeds, else the error that ended the tries.
[[nodiscard]] uint32_t retry_pipe_open(uint32_t timeout_ms, const PipeOpenSteps& steps);

struct SocketConnectSteps {
  std::function<uint32_t()> attempt;  // one connect on a new socket: 0 or the error
  std::function<void(uint32_t ms)> pause;
};
[[nodiscard]] uint32_t retry_socket_connect(uint32_t timeout_ms, const SocketConnectSteps& steps);

}  // namespace foundation
