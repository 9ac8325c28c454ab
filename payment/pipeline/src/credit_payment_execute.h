// One Execute of a payment component: whether the order is its business, the payment, and the
// outcome for the shopper (purchase errors) and the pipeline (error level, S_OK or S_FALSE).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "pipeline_payment_service.h"
#include "platform/com/dispatch.h"

namespace cardpipe {

struct PaymentPlan {
  int type;                  // kPaymentSsl or kPaymentDirect
  std::string method;        // the component's Method
  std::int16_t apply_when;   // the component's ApplyWhen
  bool line_breaks_as_html;  // the direct component shows the diagnostics' line feeds as "<BR>"
};

// Sets the payment service's settings from the component's and returns the merchant record.
using PreparePayment = std::function<CMerchant(CPipelinePaymentService* service)>;

// S_OK with level 1 when the order passes (already authorised, not handled, or authorised), S_FALSE
// with level 3 when the payment failed or was refused. Never a failure code.
platform::com::HRESULT ExecuteCreditPayment(platform::com::IDispatch* order, platform::com::IDispatch* context,
                                            const PaymentPlan& plan, const PreparePayment& prepare,
                                            platform::com::LONG* error_level);

}  // namespace cardpipe
