// The loopback test gateway of the pipeline (tools/pipeline_gateway.py) as a process the tests
// start and stop, with the requests it recorded.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace cardpipe_test {

constexpr const char* kGatewayMerchantKey = "Tq7Rb2Lm9Xc4Vn8Kd3Hs6Jf1Wg5Pz0Ya2Ue7Io4Ct9Bn3Mr6Ex";
constexpr const char* kGatewaySecret = "blue-foxy-quiet";

class PipelineGateway {
 public:
  // Starts the gateway and waits (at most 20 s) for its ports.
  PipelineGateway();
  ~PipelineGateway();
  PipelineGateway(const PipelineGateway&) = delete;
  PipelineGateway& operator=(const PipelineGateway&) = delete;

  bool ready() const { return plain_port_ != 0 && tls_port_ != 0; }

  // "http://127.0.0.1:PORT/SCENARIO/cgi-bin/" and its https form, the host location of a scenario.
  std::string plain_location(const std::string& scenario) const;
  std::string tls_location(const std::string& scenario) const;

  // The recorded requests so far, oldest first: request line, header lines, blank line, body.
  std::vector<std::string> requests() const;
  // The plain request block of a recorded direct request that opened (empty when none).
  std::string opened(std::size_t index) const;

 private:
  paykit_test::ScratchDirectory directory_;
  pid_t pid_ = -1;
  std::uint16_t plain_port_ = 0;
  std::uint16_t tls_port_ = 0;
};

// The request line and the body of a recorded request.
std::string RecordedRequestLine(const std::string& request);
std::string RecordedBody(const std::string& request);

}  // namespace cardpipe_test
