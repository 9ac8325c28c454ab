// SSLCreditPayment: the pipeline component that authorises an order's card payment with signed
// blocks posted to the gateway, relying on a secure connection instead of a sealed request.
#pragma once

#include <cstdint>
#include <span>

#include "pipeline/settings/component_settings.h"
#include "credit_payment_component.h"

namespace cardpipe {

// What sets the SSL component apart for its shared base.
struct SslComponentKind {
  using Interface = ISSLCreditPayment;
  using Settings = SslSettings;
  static constexpr ComponentClass kVersionClass = ComponentClass::kSsl;
  static std::span<const char* const> ValuesRead();
  static const CLSID& ClassId();
  static const CLSID& PageId();
  static std::uint32_t NameString();
  static Settings Defaults();
  // An upgrade of an older stream takes the installation's secure host location.
  static HRESULT Load(IStream* stream, Settings& settings);
  static HRESULT Save(IStream* stream, const Settings& settings);
  static std::uint64_t StreamSizeMax(const Settings& settings);
};

class CSslCreditPayment : public CreditPaymentComponent<SslComponentKind> {
 public:
  CSslCreditPayment();

  // A new object answering iid, for the class factory.
  static HRESULT Create(REFIID iid, void** object);

  // ISSLCreditPayment, beyond the shared settings.
  HRESULT get_Secret(BSTR* value) override;
  HRESULT put_Secret(BSTR value) override;
  HRESULT get_VerifyTillgateCertificate(LONG* value) override;
  HRESULT put_VerifyTillgateCertificate(LONG value) override;

  // IPipelineComponent: S_OK or S_FALSE, never a failure; lFlags is not used.
  HRESULT Execute(IDispatch* order, IDispatch* context, LONG flags, LONG* error_level) override;
};

}  // namespace cardpipe
