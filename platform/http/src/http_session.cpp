// Opening a session: libcurl's one-time set-up and the checks on the proxy text.
#include <curl/curl.h>

#include "platform/http.h"

namespace platform::http {
namespace {

bool library_ready() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

// A proxy text goes to libcurl whole, so it may hold no blanks or control characters.
bool usable_proxy(const std::string& proxy) {
  if (proxy.empty()) return false;
  for (unsigned char c : proxy)
    if (c <= ' ' || c >= 0x7F) return false;
  return true;
}

}  // namespace

std::uint32_t Session::open(SessionOptions options) {
  if (opened_) return kErrorIncorrectHandleState;
  if (options.access == Access::proxy && !usable_proxy(options.proxy)) return kErrorInvalidParameter;
  if (options.connect_timeout_ms < 0 || options.timeout_ms < 0) return kErrorInvalidParameter;
  if (!library_ready()) return kErrorInternal;
  options_ = std::move(options);
  opened_ = true;
  return 0;
}

}  // namespace platform::http
