// The direct credit payment component: settings, the direct payment and its declarations.
#include "direct_credit_payment.h"

#include <cstdio>

#include "build_identity.h"
#include "credit_payment_execute.h"
#include "order_form_keys.h"
#include "property_access.h"

namespace cardpipe {
namespace {

using I = IDirectCreditPayment;

const DispatchMember<I> kMembers[] = {
    TextProperty<I, &I::get_QVID, &I::put_QVID>::get("QVID", kDispQvid),
    TextProperty<I, &I::get_QVID, &I::put_QVID>::put("QVID", kDispQvid),
    TextProperty<I, &I::get_MerchantKey, &I::put_MerchantKey>::get("MerchantKey", kDispKey),
    TextProperty<I, &I::get_MerchantKey, &I::put_MerchantKey>::put("MerchantKey", kDispKey),
    TextProperty<I, &I::get_HostLocation, &I::put_HostLocation>::get("HostLocation", kDispHostLocation),
    TextProperty<I, &I::get_HostLocation, &I::put_HostLocation>::put("HostLocation", kDispHostLocation),
    TextProperty<I, &I::get_ProxyPassword, &I::put_ProxyPassword>::get("ProxyPassword", kDispProxyPassword),
    TextProperty<I, &I::get_ProxyPassword, &I::put_ProxyPassword>::put("ProxyPassword", kDispProxyPassword),
    TextProperty<I, &I::get_ProxyUsername, &I::put_ProxyUsername>::get("ProxyUsername", kDispProxyUsername),
    TextProperty<I, &I::get_ProxyUsername, &I::put_ProxyUsername>::put("ProxyUsername", kDispProxyUsername),
    TextProperty<I, &I::get_ServerPassword, &I::put_ServerPassword>::get("ServerPassword", kDispServerPassword),
    TextProperty<I, &I::get_ServerPassword, &I::put_ServerPassword>::put("ServerPassword", kDispServerPassword),
    TextProperty<I, &I::get_ServerUsername, &I::put_ServerUsername>::get("ServerUsername", kDispServerUsername),
    TextProperty<I, &I::get_ServerUsername, &I::put_ServerUsername>::put("ServerUsername", kDispServerUsername),
    TextProperty<I, &I::get_Method, &I::put_Method>::get("Method", kDispMethod),
    TextProperty<I, &I::get_Method, &I::put_Method>::put("Method", kDispMethod),
    TextProperty<I, &I::get_CurrencyCode, &I::put_CurrencyCode>::get("CurrencyCode", kDispCurrencyCode),
    TextProperty<I, &I::get_CurrencyCode, &I::put_CurrencyCode>::put("CurrencyCode", kDispCurrencyCode),
    ShortProperty<I, &I::get_CurrencyDigits, &I::put_CurrencyDigits>::get("CurrencyDigits", kDispCurrencyDigits),
    ShortProperty<I, &I::get_CurrencyDigits, &I::put_CurrencyDigits>::put("CurrencyDigits", kDispCurrencyDigits),
    ShortProperty<I, &I::get_ApplyWhen, &I::put_ApplyWhen>::get("ApplyWhen", 11),
    ShortProperty<I, &I::get_ApplyWhen, &I::put_ApplyWhen>::put("ApplyWhen", 11),
    LongProperty<I, &I::get_UseProxy, &I::put_UseProxy>::get("UseProxy", 18),
    LongProperty<I, &I::get_UseProxy, &I::put_UseProxy>::put("UseProxy", 18),
    TextProperty<I, &I::get_ProxyAddress, &I::put_ProxyAddress>::get("ProxyAddress", 19),
    TextProperty<I, &I::get_ProxyAddress, &I::put_ProxyAddress>::put("ProxyAddress", 19),
    TextProperty<I, &I::get_ProxyPort, &I::put_ProxyPort>::get("ProxyPort", 20),
    TextProperty<I, &I::get_ProxyPort, &I::put_ProxyPort>::put("ProxyPort", 20),
    ShortProperty<I, &I::get_Timeout, &I::put_Timeout>::get("Timeout", 21),
    ShortProperty<I, &I::get_Timeout, &I::put_Timeout>::put("Timeout", 21),
};

std::string decimal(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

}  // namespace

CDirectCreditPayment::CDirectCreditPayment()
    : DispatchObject(kMembers),
      description_(static_cast<IPipelineComponent*>(this), kDirectValuesRead),
      settings_(DefaultDirectSettings()), version_text_(VersionText()) {}

HRESULT CDirectCreditPayment::Create(REFIID iid, void** object) { return make_instance<CDirectCreditPayment>(iid, object); }

HRESULT CDirectCreditPayment::get_QVID(BSTR* value) { return read_text(settings_.qvid, value); }
HRESULT CDirectCreditPayment::put_QVID(BSTR value) { return write_text(&settings_.qvid, value); }
HRESULT CDirectCreditPayment::get_MerchantKey(BSTR* value) { return read_text(settings_.merchant_key, value); }
HRESULT CDirectCreditPayment::put_MerchantKey(BSTR value) { return write_text(&settings_.merchant_key, value); }
HRESULT CDirectCreditPayment::get_HostLocation(BSTR* value) { return read_text(settings_.host_location, value); }
HRESULT CDirectCreditPayment::put_HostLocation(BSTR value) { return write_text(&settings_.host_location, value); }
HRESULT CDirectCreditPayment::get_ProxyPassword(BSTR* value) { return read_text(settings_.proxy_password, value); }
HRESULT CDirectCreditPayment::put_ProxyPassword(BSTR value) { return write_text(&settings_.proxy_password, value); }
HRESULT CDirectCreditPayment::get_ProxyUsername(BSTR* value) { return read_text(settings_.proxy_username, value); }
HRESULT CDirectCreditPayment::put_ProxyUsername(BSTR value) { return write_text(&settings_.proxy_username, value); }
HRESULT CDirectCreditPayment::get_ServerPassword(BSTR* value) { return read_text(settings_.server_password, value); }
HRESULT CDirectCreditPayment::put_ServerPassword(BSTR value) { return write_text(&settings_.server_password, value); }
HRESULT CDirectCreditPayment::get_ServerUsername(BSTR* value) { return read_text(settings_.server_username, value); }
HRESULT CDirectCreditPayment::put_ServerUsername(BSTR value) { return write_text(&settings_.server_username, value); }
HRESULT CDirectCreditPayment::get_Method(BSTR* value) { return read_text(settings_.method, value); }
HRESULT CDirectCreditPayment::put_Method(BSTR value) { return write_text(&settings_.method, value); }
HRESULT CDirectCreditPayment::get_CurrencyCode(BSTR* value) { return read_text(settings_.currency_code, value); }
HRESULT CDirectCreditPayment::put_CurrencyCode(BSTR value) { return write_text(&settings_.currency_code, value); }
HRESULT CDirectCreditPayment::get_CurrencyDigits(SHORT* value) { return read_number(settings_.currency_digits, value); }
HRESULT CDirectCreditPayment::put_CurrencyDigits(SHORT value) {
  settings_.currency_digits = value;
  return S_OK;
}
HRESULT CDirectCreditPayment::get_ApplyWhen(SHORT* value) { return read_number(settings_.apply_when, value); }
HRESULT CDirectCreditPayment::put_ApplyWhen(SHORT value) {
  settings_.apply_when = value;
  return S_OK;
}
HRESULT CDirectCreditPayment::get_UseProxy(LONG* value) { return read_number(settings_.use_proxy, value); }
HRESULT CDirectCreditPayment::put_UseProxy(LONG value) {
  settings_.use_proxy = value;
  return S_OK;
}
HRESULT CDirectCreditPayment::get_ProxyAddress(BSTR* value) { return read_text(settings_.proxy_address, value); }
HRESULT CDirectCreditPayment::put_ProxyAddress(BSTR value) { return write_text(&settings_.proxy_address, value); }
HRESULT CDirectCreditPayment::get_ProxyPort(BSTR* value) { return read_text(settings_.proxy_port, value); }
HRESULT CDirectCreditPayment::put_ProxyPort(BSTR value) { return write_text(&settings_.proxy_port, value); }
HRESULT CDirectCreditPayment::get_Timeout(SHORT* value) { return read_number(settings_.timeout, value); }
HRESULT CDirectCreditPayment::put_Timeout(SHORT value) {
  settings_.timeout = value;
  return S_OK;
}

HRESULT CDirectCreditPayment::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IDirectCreditPayment::iid ? S_OK : S_FALSE;
}

HRESULT CDirectCreditPayment::Execute(IDispatch* order, IDispatch* context, LONG, LONG* error_level) {
  const DirectSettings& s = settings_;
  const PaymentPlan plan{kPaymentDirect, s.method, s.apply_when, true};
  // Setting results are not checked: every one of these is a text or a flag the service takes.
  return ExecuteCreditPayment(order, context, plan, [&](CPipelinePaymentService* service) {
    service->SetSetting(paykit::kSettingProxyPassword, s.proxy_password.c_str());
    service->SetSetting(paykit::kSettingProxyUsername, s.proxy_username.c_str());
    service->SetSetting(paykit::kSettingServerPassword, s.server_password.c_str());
    service->SetSetting(paykit::kSettingServerUsername, s.server_username.c_str());
    service->SetSetting(paykit::kSettingCurrencyCode, s.currency_code.c_str());
    service->SetSetting(paykit::kSettingHostLocation, s.host_location.c_str());
    service->SetSetting(paykit::kSettingVersion, version_text_.c_str());
    service->SetSetting(paykit::kSettingCurrencyDigits, decimal(s.currency_digits).c_str());
    service->SetFlag(paykit::kSettingUseProxy, s.use_proxy);
    service->SetSetting(paykit::kSettingProxyAddress, s.proxy_address.c_str());
    service->SetSetting(paykit::kSettingProxyPort, s.proxy_port.c_str());
    service->SetSetting(paykit::kSettingTimeout, decimal(s.timeout).c_str());
    return CMerchant(s.qvid, "", s.merchant_key);
  }, error_level);
}

HRESULT CDirectCreditPayment::EnableDesign(INT enable) {
  design_mode_ = enable != 0;
  return S_OK;
}

void* CDirectCreditPayment::find_interface(REFIID iid) {
  if (iid == orderpipe::IPipelineComponentDescription::iid) return &description_;
  return DispatchObject::find_interface(iid);
}

}  // namespace cardpipe
