// The loopback test gateway of the pipeline (tools/pipeline_gateway.py), run by the kit's test
// support, with the merchant key and secret it takes.
#pragma once

#include <string>

#include "support/gateway_process.h"

namespace cardpipe_test {

constexpr const char* kGatewayMerchantKey = "Tq7Rb2Lm9Xc4Vn8Kd3Hs6Jf1Wg5Pz0Ya2Ue7Io4Ct9Bn3Mr6Ex";
constexpr const char* kGatewaySecret = "blue-foxy-quiet";

class PipelineGateway : public paykit_test::GatewayProcess {
 public:
  // Starts the gateway and waits (at most 20 s) for its ports.
  PipelineGateway();

  // "http://127.0.0.1:PORT/SCENARIO/cgi-bin/" and its https form, the host location of a scenario.
  std::string plain_location(const std::string& scenario) const;
  std::string tls_location(const std::string& scenario) const;
};

// The request line and the body of a recorded request.
std::string RecordedRequestLine(const std::string& request);
using paykit_test::RecordedBody;

}  // namespace cardpipe_test
