// The kit's loopback test gateway (tools/gateway_peer.py), run for one merchant key.
#pragma once

#include <string>

#include "support/gateway_process.h"

namespace paykit_test {

class GatewayPeer : public GatewayProcess {
 public:
  // Starts the gateway for one merchant key and waits (at most 20 s) for its ports.
  explicit GatewayPeer(const std::string& merchant_key);

  // "http://127.0.0.1:PORT" and "https://127.0.0.1:PORT", without a trailing slash.
  std::string plain_base() const;
  std::string tls_base() const;
};

// The value of a header line of a recorded request ("" when absent), the name matched in any case.
std::string RecordedHeader(const std::string& request, const std::string& name);

}  // namespace paykit_test
