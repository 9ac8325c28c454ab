// One POST's exchange with the gateway, as the payment service's worker thread runs it.
//
// PostContext is shared by the caller and its worker. The caller fills it, starts the worker,
// waits for result_ready and, on a time-out, closes the session (a send or read in progress then
// ends at once) and waits for worker_done. Only the worker touches the request, so the session's
// close is the one thing both threads use at the same time, and it is safe from any thread.
#pragma once

#include <cstdint>
#include <string>

#include "kit/result_codes.h"
#include "platform/http.h"
#include "platform/sync.h"

namespace paykit {

// User-interface flags of an exchange.
constexpr std::uint32_t kUiNeverShowDialogs = 1;
constexpr std::uint32_t kUiKeepCertificateChecks = 2;

struct PostContext {
  platform::http::Session session;
  std::string server;
  std::uint16_t port = 0;
  std::string object;
  std::string headers;
  std::string body;
  std::string response;
  std::uint32_t flags = 0;  // request flags
  std::string diagnostics;  // the worker's
  std::uint32_t ui_flags = kUiNeverShowDialogs;
  std::string proxy_username;
  std::string proxy_password;
  std::string server_username;
  std::string server_password;
  platform::Event result_ready{true, false};
  platform::Event worker_done{true, false};
  TgxResult result = TGX_S_OK;
};

// The worker's body: runs the exchange, stores its result, then signals result_ready and
// worker_done.
void RunExchange(PostContext* context) noexcept;

}  // namespace paykit
