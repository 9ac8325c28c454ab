// The open and connect retries of the client ends.
#include "foundation/ipc/ipc_retry.h"

#include "platform/win_errors.h"

namespace foundation {

namespace win = platform::win;

uint32_t retry_pipe_open(uint32_t timeout_ms, const PipeOpenSteps& steps) {
  const uint32_t last_attempt = timeout_ms / 100;
  uint32_t error = 0;
  for (uint32_t i = 0; i <= last_attempt; ++i) {
    error = steps.attempt();
    if (error == 0) return 0;
    if (error == win::ERROR_FILE_NOT_FOUND || error == win::ERROR_PATH_NOT_FOUND) {
      steps.pause(kPipeOpenPauseMs);
    } else if (error == win::ERROR_PIPE_BUSY) {
      if (uint32_t wait_error = steps.wait_for_instance()) return wait_error;
    } else {
      return error;
    }
  }
  return error;
}

uint32_t retry_socket_connect(uint32_t timeout_ms, const SocketConnectSteps& steps) {
  int64_t left = timeout_ms;
  for (;;) {
    uint32_t error = steps.attempt();
    if (error != win::WSAECONNREFUSED && error != win::WSAEINVAL) return error;
    left -= kSocketConnectCostMs;
    if (left <= 0) return error;
    steps.pause(kSocketConnectPauseMs);
  }
}

}  // namespace foundation
