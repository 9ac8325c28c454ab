// The kit's test gateway and the headers of what it recorded.
#include "support/gateway_peer.h"

#include <strings.h>

namespace paykit_test {

GatewayPeer::GatewayPeer(const std::string& merchant_key)
    : GatewayProcess(std::string(PAYKIT_TOOLS_DIR) + "/gateway_peer.py", {merchant_key}) {}

std::string GatewayPeer::plain_base() const { return "http://127.0.0.1:" + std::to_string(plain_port()); }
std::string GatewayPeer::tls_base() const { return "https://127.0.0.1:" + std::to_string(tls_port()); }

std::string RecordedHeader(const std::string& request, const std::string& name) {
  std::size_t start = request.find('\n');
  while (start != std::string::npos && start + 1 < request.size() && request[start + 1] != '\n') {
    const std::size_t end = request.find('\n', start + 1);
    const std::string line = request.substr(start + 1, end - start - 1);
    const std::size_t colon = line.find(':');
    if (colon == name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0) {
      return line.substr(colon + (line.size() > colon + 1 && line[colon + 1] == ' ' ? 2 : 1));
    }
    start = end;
  }
  return std::string();
}

}  // namespace paykit_test
