// The loopback test gateway (tools/gateway_peer.py) as a process the tests start and stop, with
// the requests it recorded.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace paykit_test {

class GatewayPeer {
 public:
  // Starts the gateway for one merchant key and waits (at most 20 s) for its ports.
  explicit GatewayPeer(const std::string& merchant_key);
  ~GatewayPeer();
  GatewayPeer(const GatewayPeer&) = delete;
  GatewayPeer& operator=(const GatewayPeer&) = delete;

  bool ready() const { return plain_port_ != 0 && tls_port_ != 0; }
  std::uint16_t plain_port() const { return plain_port_; }
  std::uint16_t tls_port() const { return tls_port_; }

  // "http://127.0.0.1:PORT" and "https://127.0.0.1:PORT", without a trailing slash.
  std::string plain_base() const;
  std::string tls_base() const;

  // The recorded requests so far, oldest first: request line, header lines, blank line, body.
  std::vector<std::string> requests() const;
  // The plain text of a recorded sealed request that opened (empty when none).
  std::string opened(std::size_t index) const;

 private:
  ScratchDirectory directory_;
  pid_t pid_ = -1;
  std::uint16_t plain_port_ = 0;
  std::uint16_t tls_port_ = 0;
};

// The value of a header line of a recorded request ("" when absent), the name matched in any case.
std::string RecordedHeader(const std::string& request, const std::string& name);
// The body of a recorded request.
std::string RecordedBody(const std::string& request);

}  // namespace paykit_test
