// One Execute of a payment component: whether the order is its business, the payment, and the
// outcome for the shopper (purchase errors) and the pipeline (error level, S_OK or S_FALSE).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "pipeline/protocol/pipeline_payment_service.h"
#include "platform/com/dispatch.h"

namespace cardpipe {

struct PaymentPlan {
  int type;                  // kPaymentSsl or kPaymentDirect
  std::string method;        // the component's Method
  std::int16_t apply_when;   // the component's ApplyWhen
  bool line_breaks_as_html;  // the direct component shows the diagnostics' line feeds as "<BR>"
};

// A number as the service's text settings take it ("%d").
inline std::string DecimalText(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

// Sets the payment service's settings from the component's and returns the merchant record.
using PreparePayment = std::function<CMerchant(CPipelinePaymentService* service)>;

// The settings both components give the payment service, in their order: the credentials, the
// currency code, the host location, the version text and the currency digits. What a component
// gives besides comes between these and the proxy, or after the proxy. The service takes every
// one of them, so the results are not checked.
template <typename Settings>
void SetSharedServiceSettings(CPipelinePaymentService* service, const Settings& s, const std::string& version) {
  service->SetSetting(paykit::kSettingProxyPassword, s.proxy_password.c_str());
  service->SetSetting(paykit::kSettingProxyUsername, s.proxy_username.c_str());
  service->SetSetting(paykit::kSettingServerPassword, s.server_password.c_str());
  service->SetSetting(paykit::kSettingServerUsername, s.server_username.c_str());
  service->SetSetting(paykit::kSettingCurrencyCode, s.currency_code.c_str());
  service->SetSetting(paykit::kSettingHostLocation, s.host_location.c_str());
  service->SetSetting(paykit::kSettingVersion, version.c_str());
  service->SetSetting(paykit::kSettingCurrencyDigits, DecimalText(s.currency_digits).c_str());
}

template <typename Settings>
void SetServiceProxy(CPipelinePaymentService* service, const Settings& s) {
  service->SetFlag(paykit::kSettingUseProxy, s.use_proxy);
  service->SetSetting(paykit::kSettingProxyAddress, s.proxy_address.c_str());
  service->SetSetting(paykit::kSettingProxyPort, s.proxy_port.c_str());
}

// S_OK with level 1 when the order passes (already authorised, not handled, or authorised), S_FALSE
// with level 3 when the payment failed or was refused. Never a failure code.
[[nodiscard]] platform::com::HRESULT ExecuteCreditPayment(platform::com::IDispatch* order, platform::com::IDispatch* context,
                                            const PaymentPlan& plan, const PreparePayment& prepare,
                                            platform::com::LONG* error_level);

}  // namespace cardpipe
