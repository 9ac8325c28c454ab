// The Execute algorithm both payment components share.
#include "credit_payment_execute.h"

#include "pipeline/orderform/msc_order_form.h"
#include "pipeline/orderform/order_form_keys.h"
#include "pipeline/settings/component_settings.h"
#include "orderpipe/pipeline_component.h"
#include "kit/diagnostics.h"
#include "shopper_text.h"
#include "transaction_vote.h"

namespace cardpipe {
namespace {

using orderpipe::kErrorLevelError;
using orderpipe::kErrorLevelSuccess;

bool handles_order(CMSCSOrderForm* form, const PaymentPlan& plan) {
  std::string method;
  switch (plan.apply_when) {
    case kApplyWhenMethodEquals: return form->GetText(kKeyPaymentMethod, &method) >= 0 && method == plan.method;
    case kApplyWhenAnyMethod: return form->GetText(kKeyPaymentMethod, &method) >= 0;
    default: return true;
  }
}

// The texts shown to the shopper are HTML: what the gateway and the diagnostics say is escaped.
std::string shown_diagnostics(const std::string& diagnostics, bool line_breaks_as_html) {
  const std::string escaped = EscapeHtml(WithoutLeadingSpace(diagnostics));
  return line_breaks_as_html ? LineBreaksAsHtml(escaped) : escaped;
}

platform::com::HRESULT execute(platform::com::IDispatch* order, platform::com::IDispatch* context,
                               const PaymentPlan& plan, const PreparePayment& prepare, platform::com::LONG* error_level) {
  CMSCSOrderForm form(order, context);
  std::string auth_code;
  if (form.GetText(kKeyAuthCode, &auth_code) >= 0 && !auth_code.empty()) {
    SetErrorLevel(error_level, kErrorLevelSuccess);  // already authorised
    return platform::com::S_OK;
  }
  if (!handles_order(&form, plan)) {
    SetErrorLevel(error_level, kErrorLevelSuccess);
    return platform::com::S_OK;
  }

  CPipelinePaymentService service;
  const CMerchant merchant = prepare(&service);
  std::string diagnostics;
  const TgxResult result = service.Pay(plan.type, &form, merchant, &diagnostics);

  const std::string shown = shown_diagnostics(diagnostics, plan.line_breaks_as_html);
  std::string gateway_message;
  auth_code.clear();
  form.GetText(kKeyAuthCode, &auth_code);
  form.GetText(kKeyGatewayErrorMessage, &gateway_message);
  gateway_message = EscapeHtml(paykit::ReplyExcerpt(gateway_message));

  const bool failed = result < 0 || auth_code == kAuthDenied;
  // Best effort: the returned code still tells the pipeline whether the payment failed.
  if (failed) (void)form.AddPurchaseError(kMessageBadPayment, true);
  if (!gateway_message.empty()) (void)form.AddPurchaseError(gateway_message.c_str(), false);
  if (!shown.empty()) (void)form.AddPurchaseError(shown.c_str(), false);
  SetErrorLevel(error_level, failed ? kErrorLevelError : kErrorLevelSuccess);
  return failed ? platform::com::S_FALSE : platform::com::S_OK;
}

}  // namespace

platform::com::HRESULT ExecuteCreditPayment(platform::com::IDispatch* order, platform::com::IDispatch* context,
                                            const PaymentPlan& plan, const PreparePayment& prepare,
                                            platform::com::LONG* error_level) {
  try {
    return execute(order, context, plan, prepare, error_level);
  } catch (...) {
    // Out of memory part way: the order must not pass unpaid.
    SetErrorLevel(error_level, kErrorLevelError);
    return platform::com::S_FALSE;
  }
}

}  // namespace cardpipe
