// A loopback test gateway script as a process the tests start and stop, with the requests it
// recorded. Python runs the script with the kit's seal constants, openssl and a scratch directory
// for its records, then the script's own arguments; the script answers "ready PLAIN TLS" with its
// two ports once it listens.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace paykit_test {

class GatewayProcess {
 public:
  // Starts the script and waits (at most 20 s) for its ports.
  GatewayProcess(const std::string& script, std::vector<std::string> arguments);
  ~GatewayProcess();
  GatewayProcess(const GatewayProcess&) = delete;
  GatewayProcess& operator=(const GatewayProcess&) = delete;

  bool ready() const { return plain_port_ != 0 && tls_port_ != 0; }
  std::uint16_t plain_port() const { return plain_port_; }
  std::uint16_t tls_port() const { return tls_port_; }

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

// The body of a recorded request.
std::string RecordedBody(const std::string& request);

}  // namespace paykit_test
