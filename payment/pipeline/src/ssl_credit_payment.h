// SSLCreditPayment: the pipeline component that authorises an order's card payment with signed
// blocks posted to the gateway, relying on a secure connection instead of a sealed request.
#pragma once

#include "component_settings.h"
#include "credit_payment_interfaces.h"
#include "declared_values.h"
#include "orderpipe/pipeline_component.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/error_info.h"

namespace cardpipe {

class CSslCreditPayment
    : public DispatchObject<ISSLCreditPayment, ISupportErrorInfo, orderpipe::IPipelineComponent> {
 public:
  CSslCreditPayment();

  // A new object answering iid, for the class factory.
  static HRESULT Create(REFIID iid, void** object);

  // ISSLCreditPayment
  HRESULT get_QVID(BSTR* value) override;
  HRESULT put_QVID(BSTR value) override;
  HRESULT get_Secret(BSTR* value) override;
  HRESULT put_Secret(BSTR value) override;
  HRESULT get_HostLocation(BSTR* value) override;
  HRESULT put_HostLocation(BSTR value) override;
  HRESULT get_ProxyPassword(BSTR* value) override;
  HRESULT put_ProxyPassword(BSTR value) override;
  HRESULT get_ProxyUsername(BSTR* value) override;
  HRESULT put_ProxyUsername(BSTR value) override;
  HRESULT get_ServerPassword(BSTR* value) override;
  HRESULT put_ServerPassword(BSTR value) override;
  HRESULT get_ServerUsername(BSTR* value) override;
  HRESULT put_ServerUsername(BSTR value) override;
  HRESULT get_Method(BSTR* value) override;
  HRESULT put_Method(BSTR value) override;
  HRESULT get_CurrencyCode(BSTR* value) override;
  HRESULT put_CurrencyCode(BSTR value) override;
  HRESULT get_CurrencyDigits(SHORT* value) override;
  HRESULT put_CurrencyDigits(SHORT value) override;
  HRESULT get_VerifyTillgateCertificate(LONG* value) override;
  HRESULT put_VerifyTillgateCertificate(LONG value) override;
  HRESULT get_ApplyWhen(SHORT* value) override;
  HRESULT put_ApplyWhen(SHORT value) override;
  HRESULT get_UseProxy(LONG* value) override;
  HRESULT put_UseProxy(LONG value) override;
  HRESULT get_ProxyAddress(BSTR* value) override;
  HRESULT put_ProxyAddress(BSTR value) override;
  HRESULT get_ProxyPort(BSTR* value) override;
  HRESULT put_ProxyPort(BSTR value) override;

  // ISupportErrorInfo: S_OK for the dual interface only.
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  // IPipelineComponent: S_OK or S_FALSE, never a failure; lFlags is not used.
  HRESULT Execute(IDispatch* order, IDispatch* context, LONG flags, LONG* error_level) override;
  HRESULT EnableDesign(INT enable) override;

 protected:
  // The component description is answered by its member.
  void* find_interface(REFIID iid) override;

 private:
  ComponentDescription description_;
  SslSettings settings_;
  std::string version_text_;
  bool design_mode_ = false;  // recorded; nothing reads it
};

}  // namespace cardpipe
