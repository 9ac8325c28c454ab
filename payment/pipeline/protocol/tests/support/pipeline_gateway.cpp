// The pipeline's test gateway and the request lines of what it recorded.
#include "support/pipeline_gateway.h"

namespace cardpipe_test {

PipelineGateway::PipelineGateway()
    : GatewayProcess(std::string(CARDPIPE_TOOLS_DIR) + "/pipeline_gateway.py", {kGatewayMerchantKey, kGatewaySecret}) {}

std::string PipelineGateway::plain_location(const std::string& scenario) const {
  return "http://127.0.0.1:" + std::to_string(plain_port()) + "/" + scenario + "/cgi-bin/";
}

std::string PipelineGateway::tls_location(const std::string& scenario) const {
  return "https://127.0.0.1:" + std::to_string(tls_port()) + "/" + scenario + "/cgi-bin/";
}

std::string RecordedRequestLine(const std::string& request) { return request.substr(0, request.find('\n')); }

}  // namespace cardpipe_test
