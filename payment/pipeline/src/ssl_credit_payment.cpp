// The SSL credit payment component: settings, the SSL payment and its declarations.
#include "ssl_credit_payment.h"

#include <new>

#include "build_identity.h"
#include "credit_payment_execute.h"
#include "order_form_keys.h"
#include "property_access.h"
#include "settings_stream.h"
#include "test_account_configuration.h"

namespace cardpipe {
namespace {

using I = ISSLCreditPayment;

const DispatchMember<I> kMembers[] = {
    TextProperty<I, &I::get_QVID, &I::put_QVID>::get("QVID", kDispQvid),
    TextProperty<I, &I::get_QVID, &I::put_QVID>::put("QVID", kDispQvid),
    TextProperty<I, &I::get_Secret, &I::put_Secret>::get("Secret", kDispKey),
    TextProperty<I, &I::get_Secret, &I::put_Secret>::put("Secret", kDispKey),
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
    LongProperty<I, &I::get_VerifyTillgateCertificate, &I::put_VerifyTillgateCertificate>::get(
        "VerifyTillgateCertificate", 11),
    LongProperty<I, &I::get_VerifyTillgateCertificate, &I::put_VerifyTillgateCertificate>::put(
        "VerifyTillgateCertificate", 11),
    ShortProperty<I, &I::get_ApplyWhen, &I::put_ApplyWhen>::get("ApplyWhen", 12),
    ShortProperty<I, &I::get_ApplyWhen, &I::put_ApplyWhen>::put("ApplyWhen", 12),
    ReadOnlyText<I, &I::get_ProductName>("ProductName", 13),
    ReadOnlyText<I, &I::get_ProductVersion>("ProductVersion", 14),
    ReadOnlyText<I, &I::get_FileName>("FileName", 15),
    ReadOnlyText<I, &I::get_ComponentName>("ComponentName", 16),
    ReadOnlyText<I, &I::get_FileVersion>("FileVersion", 17),
    ReadOnlyText<I, &I::get_LegalCopyright>("LegalCopyright", 18),
    LongProperty<I, &I::get_UseProxy, &I::put_UseProxy>::get("UseProxy", 19),
    LongProperty<I, &I::get_UseProxy, &I::put_UseProxy>::put("UseProxy", 19),
    TextProperty<I, &I::get_ProxyAddress, &I::put_ProxyAddress>::get("ProxyAddress", 20),
    TextProperty<I, &I::get_ProxyAddress, &I::put_ProxyAddress>::put("ProxyAddress", 20),
    TextProperty<I, &I::get_ProxyPort, &I::put_ProxyPort>::get("ProxyPort", 21),
    TextProperty<I, &I::get_ProxyPort, &I::put_ProxyPort>::put("ProxyPort", 21),
};

}  // namespace

CSslCreditPayment::CSslCreditPayment()
    : DispatchObject(kMembers),
      description_(static_cast<IPipelineComponent*>(this), kSslValuesRead),
      settings_(DefaultSslSettings()), version_text_(VersionText()),
      version_(AcquireVersionRecord(ComponentClass::kSsl)) {}

HRESULT CSslCreditPayment::Create(REFIID iid, void** object) { return make_instance<CSslCreditPayment>(iid, object); }

HRESULT CSslCreditPayment::get_QVID(BSTR* value) { return read_text(settings_.qvid, value); }
HRESULT CSslCreditPayment::put_QVID(BSTR value) { return changed(write_text(&settings_.qvid, value)); }
HRESULT CSslCreditPayment::get_Secret(BSTR* value) { return read_text(settings_.secret, value); }
HRESULT CSslCreditPayment::put_Secret(BSTR value) { return changed(write_text(&settings_.secret, value)); }
HRESULT CSslCreditPayment::get_HostLocation(BSTR* value) { return read_text(settings_.host_location, value); }
HRESULT CSslCreditPayment::put_HostLocation(BSTR value) { return changed(write_text(&settings_.host_location, value)); }
HRESULT CSslCreditPayment::get_ProxyPassword(BSTR* value) { return read_text(settings_.proxy_password, value); }
HRESULT CSslCreditPayment::put_ProxyPassword(BSTR value) {
  return changed(write_text(&settings_.proxy_password, value));
}
HRESULT CSslCreditPayment::get_ProxyUsername(BSTR* value) { return read_text(settings_.proxy_username, value); }
HRESULT CSslCreditPayment::put_ProxyUsername(BSTR value) {
  return changed(write_text(&settings_.proxy_username, value));
}
HRESULT CSslCreditPayment::get_ServerPassword(BSTR* value) { return read_text(settings_.server_password, value); }
HRESULT CSslCreditPayment::put_ServerPassword(BSTR value) {
  return changed(write_text(&settings_.server_password, value));
}
HRESULT CSslCreditPayment::get_ServerUsername(BSTR* value) { return read_text(settings_.server_username, value); }
HRESULT CSslCreditPayment::put_ServerUsername(BSTR value) {
  return changed(write_text(&settings_.server_username, value));
}
HRESULT CSslCreditPayment::get_Method(BSTR* value) { return read_text(settings_.method, value); }
HRESULT CSslCreditPayment::put_Method(BSTR value) { return changed(write_text(&settings_.method, value)); }
HRESULT CSslCreditPayment::get_CurrencyCode(BSTR* value) { return read_text(settings_.currency_code, value); }
HRESULT CSslCreditPayment::put_CurrencyCode(BSTR value) { return changed(write_text(&settings_.currency_code, value)); }
HRESULT CSslCreditPayment::get_CurrencyDigits(SHORT* value) { return read_number(settings_.currency_digits, value); }
HRESULT CSslCreditPayment::put_CurrencyDigits(SHORT value) {
  settings_.currency_digits = value;
  return changed(S_OK);
}
HRESULT CSslCreditPayment::get_VerifyTillgateCertificate(LONG* value) {
  return read_number(settings_.verify_certificate, value);
}
HRESULT CSslCreditPayment::put_VerifyTillgateCertificate(LONG value) {
  settings_.verify_certificate = value;
  return changed(S_OK);
}
HRESULT CSslCreditPayment::get_ApplyWhen(SHORT* value) { return read_number(settings_.apply_when, value); }
HRESULT CSslCreditPayment::put_ApplyWhen(SHORT value) {
  settings_.apply_when = value;
  return changed(S_OK);
}
HRESULT CSslCreditPayment::get_UseProxy(LONG* value) { return read_number(settings_.use_proxy, value); }
HRESULT CSslCreditPayment::put_UseProxy(LONG value) {
  settings_.use_proxy = value;
  return changed(S_OK);
}
HRESULT CSslCreditPayment::get_ProxyAddress(BSTR* value) { return read_text(settings_.proxy_address, value); }
HRESULT CSslCreditPayment::put_ProxyAddress(BSTR value) { return changed(write_text(&settings_.proxy_address, value)); }
HRESULT CSslCreditPayment::get_ProxyPort(BSTR* value) { return read_text(settings_.proxy_port, value); }
HRESULT CSslCreditPayment::put_ProxyPort(BSTR value) { return changed(write_text(&settings_.proxy_port, value)); }

HRESULT CSslCreditPayment::get_ProductName(BSTR* value) { return read_text(version_->product_name, value); }
HRESULT CSslCreditPayment::get_ProductVersion(BSTR* value) { return read_text(version_->product_version, value); }
HRESULT CSslCreditPayment::get_FileName(BSTR* value) { return read_text(version_->file_name, value); }
HRESULT CSslCreditPayment::get_ComponentName(BSTR* value) {
  return read_text(ModuleString(ThisBuild().ssl_name_string), value);
}
HRESULT CSslCreditPayment::get_FileVersion(BSTR* value) { return read_text(version_->file_version, value); }
HRESULT CSslCreditPayment::get_LegalCopyright(BSTR* value) { return read_text(version_->legal_copyright, value); }

HRESULT CSslCreditPayment::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_INVALIDARG;
  *clsid = ThisBuild().ssl_component.clsid;
  return S_OK;
}

HRESULT CSslCreditPayment::IsDirty() { return dirty_ ? S_OK : S_FALSE; }

HRESULT CSslCreditPayment::InitNew() {
  if (initialised_.exchange(true)) return E_INVALIDARG;
  dirty_ = false;
  design_mode_ = false;
  try {
    settings_ = DefaultSslSettings();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CSslCreditPayment::Load(IStream* stream) {
  if (stream == nullptr) return STG_E_INVALIDPOINTER;  // refused before the object takes anything
  if (const HRESULT hr = InitNew(); FAILED(hr)) return hr;
  try {
    return LoadSslSettings(stream, settings_, ReadTestAccountConfiguration().secure_host_location());
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CSslCreditPayment::Save(IStream* stream, BOOL clear_dirty) {
  try {
    const HRESULT hr = SaveSslSettings(stream, settings_);
    if (SUCCEEDED(hr) && clear_dirty) dirty_ = false;
    return hr;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CSslCreditPayment::GetSizeMax(ULARGE_INTEGER* size) {
  if (size == nullptr) return E_INVALIDARG;
  size->QuadPart = SslStreamSizeMax(settings_);
  return S_OK;
}

HRESULT CSslCreditPayment::GetPages(CAUUID* pages) { return copy_pages(&ThisBuild().ssl_page.clsid, 1, pages); }

HRESULT CSslCreditPayment::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == ISSLCreditPayment::iid ? S_OK : S_FALSE;
}

HRESULT CSslCreditPayment::Execute(IDispatch* order, IDispatch* context, LONG, LONG* error_level) {
  const SslSettings& s = settings_;
  // The diagnostics keep their line feeds; the service keeps its own time-out.
  const PaymentPlan plan{kPaymentSsl, s.method, s.apply_when, false};
  return ExecuteCreditPayment(order, context, plan, [&](CPipelinePaymentService* service) {
    SetSharedServiceSettings(service, s, version_text_);
    service->SetFlag(paykit::kSettingVerifyCertificate, s.verify_certificate);
    SetServiceProxy(service, s);
    return CMerchant(s.qvid, s.secret, "");
  }, error_level);
}

HRESULT CSslCreditPayment::EnableDesign(INT enable) {
  design_mode_ = enable != 0;
  return S_OK;
}

void* CSslCreditPayment::find_interface(REFIID iid) {
  if (iid == orderpipe::IPipelineComponentDescription::iid) return &description_;
  return DispatchObject::find_interface(iid);
}

}  // namespace cardpipe
