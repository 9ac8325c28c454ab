// DirectCreditPayment: the pipeline component that authorises an order's card payment over the
// direct exchange, the request sealed under the merchant key.
#pragma once

#include <cstdint>
#include <span>

#include "pipeline/settings/component_settings.h"
#include "credit_payment_component.h"

namespace cardpipe {

// What sets the direct component apart for its shared base.
struct DirectComponentKind {
  using Interface = IDirectCreditPayment;
  using Settings = DirectSettings;
  static constexpr ComponentClass kVersionClass = ComponentClass::kDirect;
  static std::span<const char* const> ValuesRead();
  static const CLSID& ClassId();
  static const CLSID& PageId();
  static std::uint32_t NameString();
  static Settings Defaults();
  static HRESULT Load(IStream* stream, Settings& settings);
  static HRESULT Save(IStream* stream, const Settings& settings);
  static std::uint64_t StreamSizeMax(const Settings& settings);
};

class CDirectCreditPayment : public CreditPaymentComponent<DirectComponentKind, orderpipe::IPipelineComponentAdmin> {
 public:
  CDirectCreditPayment();

  // A new object answering iid, for the class factory.
  static HRESULT Create(REFIID iid, void** object);

  // IDirectCreditPayment, beyond the shared settings.
  HRESULT get_MerchantKey(BSTR* value) override;
  HRESULT put_MerchantKey(BSTR value) override;
  HRESULT get_Timeout(SHORT* value) override;
  HRESULT put_Timeout(SHORT value) override;
  // Also IPipelineComponentAdmin's. SetConfigData: E_INVALIDARG for no object, the object's answer
  // when it is no dictionary; GetConfigData: the failure to create the host's dictionary.
  HRESULT SetConfigData(IDispatch* dictionary) override;
  HRESULT GetConfigData(IDispatch** dictionary) override;

  // IPipelineComponent: S_OK or S_FALSE, never a failure; lFlags is not used.
  HRESULT Execute(IDispatch* order, IDispatch* context, LONG flags, LONG* error_level) override;
};

}  // namespace cardpipe
