// The dual interfaces of the two payment components: their settings as properties, each with a
// read and a write accessor, and the module's version texts, read only, in dispatch-identifier
// order.
#pragma once

#include "platform/com/dispatch.h"

namespace cardpipe {

using namespace platform::com;

// Dispatch identifiers shared by both interfaces.
enum : DISPID {
  kDispQvid = 1,
  kDispKey = 2,  // MerchantKey or Secret
  kDispHostLocation = 3,
  kDispProxyPassword = 4,
  kDispProxyUsername = 5,
  kDispServerPassword = 6,
  kDispServerUsername = 7,
  kDispMethod = 8,
  kDispCurrencyCode = 9,
  kDispCurrencyDigits = 10,
};

// Direct component: ApplyWhen 11, the read-only version texts 12 to 17, UseProxy 18, ProxyAddress
// 19, ProxyPort 20, Timeout 21, SetConfigData 22, GetConfigData 23.
struct IDirectCreditPayment : IDispatch {
  static constexpr IID iid = make_guid("FA708571-CB0F-11D1-9CD0-080009CCA146");
  using base = IDispatch;

  virtual HRESULT get_QVID(BSTR* value) = 0;
  virtual HRESULT put_QVID(BSTR value) = 0;
  virtual HRESULT get_MerchantKey(BSTR* value) = 0;
  virtual HRESULT put_MerchantKey(BSTR value) = 0;
  virtual HRESULT get_HostLocation(BSTR* value) = 0;
  virtual HRESULT put_HostLocation(BSTR value) = 0;
  virtual HRESULT get_ProxyPassword(BSTR* value) = 0;
  virtual HRESULT put_ProxyPassword(BSTR value) = 0;
  virtual HRESULT get_ProxyUsername(BSTR* value) = 0;
  virtual HRESULT put_ProxyUsername(BSTR value) = 0;
  virtual HRESULT get_ServerPassword(BSTR* value) = 0;
  virtual HRESULT put_ServerPassword(BSTR value) = 0;
  virtual HRESULT get_ServerUsername(BSTR* value) = 0;
  virtual HRESULT put_ServerUsername(BSTR value) = 0;
  virtual HRESULT get_Method(BSTR* value) = 0;
  virtual HRESULT put_Method(BSTR value) = 0;
  virtual HRESULT get_CurrencyCode(BSTR* value) = 0;
  virtual HRESULT put_CurrencyCode(BSTR value) = 0;
  virtual HRESULT get_CurrencyDigits(SHORT* value) = 0;
  virtual HRESULT put_CurrencyDigits(SHORT value) = 0;
  virtual HRESULT get_ApplyWhen(SHORT* value) = 0;
  virtual HRESULT put_ApplyWhen(SHORT value) = 0;
  virtual HRESULT get_ProductName(BSTR* value) = 0;
  virtual HRESULT get_ProductVersion(BSTR* value) = 0;
  virtual HRESULT get_FileName(BSTR* value) = 0;
  virtual HRESULT get_ComponentName(BSTR* value) = 0;
  virtual HRESULT get_FileVersion(BSTR* value) = 0;
  virtual HRESULT get_LegalCopyright(BSTR* value) = 0;
  virtual HRESULT get_UseProxy(LONG* value) = 0;
  virtual HRESULT put_UseProxy(LONG value) = 0;
  virtual HRESULT get_ProxyAddress(BSTR* value) = 0;
  virtual HRESULT put_ProxyAddress(BSTR value) = 0;
  virtual HRESULT get_ProxyPort(BSTR* value) = 0;
  virtual HRESULT put_ProxyPort(BSTR value) = 0;
  virtual HRESULT get_Timeout(SHORT* value) = 0;
  virtual HRESULT put_Timeout(SHORT value) = 0;
  // The configuration dictionary: takes the settings a dictionary holds; a new dictionary of them.
  virtual HRESULT SetConfigData(IDispatch* dictionary) = 0;
  virtual HRESULT GetConfigData(IDispatch** dictionary) = 0;

 protected:
  ~IDirectCreditPayment() = default;
};

// SSL component: VerifyTillgateCertificate 11, ApplyWhen 12, the read-only version texts 13 to 18,
// UseProxy 19, ProxyAddress 20, ProxyPort 21.
struct ISSLCreditPayment : IDispatch {
  static constexpr IID iid = make_guid("A45452A0-6B22-11D1-BA53-00A024DB1CD0");
  using base = IDispatch;

  virtual HRESULT get_QVID(BSTR* value) = 0;
  virtual HRESULT put_QVID(BSTR value) = 0;
  virtual HRESULT get_Secret(BSTR* value) = 0;
  virtual HRESULT put_Secret(BSTR value) = 0;
  virtual HRESULT get_HostLocation(BSTR* value) = 0;
  virtual HRESULT put_HostLocation(BSTR value) = 0;
  virtual HRESULT get_ProxyPassword(BSTR* value) = 0;
  virtual HRESULT put_ProxyPassword(BSTR value) = 0;
  virtual HRESULT get_ProxyUsername(BSTR* value) = 0;
  virtual HRESULT put_ProxyUsername(BSTR value) = 0;
  virtual HRESULT get_ServerPassword(BSTR* value) = 0;
  virtual HRESULT put_ServerPassword(BSTR value) = 0;
  virtual HRESULT get_ServerUsername(BSTR* value) = 0;
  virtual HRESULT put_ServerUsername(BSTR value) = 0;
  virtual HRESULT get_Method(BSTR* value) = 0;
  virtual HRESULT put_Method(BSTR value) = 0;
  virtual HRESULT get_CurrencyCode(BSTR* value) = 0;
  virtual HRESULT put_CurrencyCode(BSTR value) = 0;
  virtual HRESULT get_CurrencyDigits(SHORT* value) = 0;
  virtual HRESULT put_CurrencyDigits(SHORT value) = 0;
  virtual HRESULT get_VerifyTillgateCertificate(LONG* value) = 0;
  virtual HRESULT put_VerifyTillgateCertificate(LONG value) = 0;
  virtual HRESULT get_ApplyWhen(SHORT* value) = 0;
  virtual HRESULT put_ApplyWhen(SHORT value) = 0;
  virtual HRESULT get_ProductName(BSTR* value) = 0;
  virtual HRESULT get_ProductVersion(BSTR* value) = 0;
  virtual HRESULT get_FileName(BSTR* value) = 0;
  virtual HRESULT get_ComponentName(BSTR* value) = 0;
  virtual HRESULT get_FileVersion(BSTR* value) = 0;
  virtual HRESULT get_LegalCopyright(BSTR* value) = 0;
  virtual HRESULT get_UseProxy(LONG* value) = 0;
  virtual HRESULT put_UseProxy(LONG value) = 0;
  virtual HRESULT get_ProxyAddress(BSTR* value) = 0;
  virtual HRESULT put_ProxyAddress(BSTR value) = 0;
  virtual HRESULT get_ProxyPort(BSTR* value) = 0;
  virtual HRESULT put_ProxyPort(BSTR value) = 0;

 protected:
  ~ISSLCreditPayment() = default;
};

}  // namespace cardpipe
