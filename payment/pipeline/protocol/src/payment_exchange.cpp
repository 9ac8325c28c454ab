// The two payments: build the request, post it to the gateway script, read the reply.
#include "pipeline/protocol/pipeline_payment_service.h"
#include "protocol_texts.h"

namespace cardpipe {

TgxResult CPipelinePaymentService::Pay(int type, COrderForm* form, const CMerchant& merchant,
                                       std::string* diagnostics) {
  switch (type) {
    case kPaymentSsl: return PaySsl(form, merchant, diagnostics);
    case kPaymentDirect: return PayDirect(form, merchant, diagnostics);
    default: return paykit::TGX_E_INVALIDARG;
  }
}

TgxResult CPipelinePaymentService::GatewayUrl(const char* script, const CMerchant& merchant, std::string* url) const {
  const std::string& host = settings().host_location;
  if (host.empty()) return paykit::TGX_E_MISSING_HOST_LOCATION;
  *url = host;
  if (url->back() != '/') *url += '/';
  *url += script;
  if (!merchant.account_id().empty()) *url += "/" + merchant.account_id();
  return paykit::TGX_S_OK;
}

TgxResult CPipelinePaymentService::PaySsl(COrderForm* form, const CMerchant& merchant, std::string* diagnostics) {
  std::string request, url, reply;
  if (const TgxResult failed = RequireMerchantKey(merchant.secret(), kSettingSecret, diagnostics); failed < 0) {
    return failed;
  }
  if (const TgxResult failed = BuildRequest(form, merchant, &request, diagnostics, true); failed < 0) return failed;
  if (const TgxResult failed = GatewayUrl(kSslScript, merchant, &url); failed < 0) return failed;
  if (const TgxResult failed = Post(url.c_str(), request.c_str(), &reply, diagnostics); failed < 0) return failed;
  return ParseSslResponse(form, reply, diagnostics);
}

TgxResult CPipelinePaymentService::PayDirect(COrderForm* form, const CMerchant& merchant,
                                             std::string* diagnostics) {
  std::string request, url, reply;
  if (const TgxResult failed = RequireMerchantKey(merchant.merchant_key(), kSettingMerchantKey, diagnostics);
      failed < 0) {
    return failed;
  }
  if (const TgxResult failed = BuildRequest(form, merchant, &request, diagnostics, false); failed < 0) return failed;
  if (const TgxResult failed = EncryptRequest(&request, merchant.merchant_key().c_str(), diagnostics); failed < 0) {
    return failed;
  }
  if (const TgxResult failed = GatewayUrl(kDirectScript, merchant, &url); failed < 0) return failed;
  if (const TgxResult failed = Post(url.c_str(), request.c_str(), &reply, diagnostics); failed < 0) return failed;
  const std::string received = reply;
  if (const TgxResult failed = DecryptResponse(&reply, merchant.merchant_key().c_str(), diagnostics); failed < 0) {
    AppendReplyText(diagnostics, kKindPaymentResponse, received);
    return failed;
  }
  return ParseDirectResponse(form, reply, diagnostics);
}

}  // namespace cardpipe
