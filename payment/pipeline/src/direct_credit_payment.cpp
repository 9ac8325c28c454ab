// The direct credit payment component: settings, the direct payment and its declarations.
#include "direct_credit_payment.h"

#include <new>

#include "build_identity.h"
#include "config_dictionary.h"
#include "credit_payment_execute.h"
#include "order_form_keys.h"
#include "platform/com/activation.h"
#include "property_access.h"
#include "settings_stream.h"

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
    ReadOnlyText<I, &I::get_ProductName>("ProductName", 12),
    ReadOnlyText<I, &I::get_ProductVersion>("ProductVersion", 13),
    ReadOnlyText<I, &I::get_FileName>("FileName", 14),
    ReadOnlyText<I, &I::get_ComponentName>("ComponentName", 15),
    ReadOnlyText<I, &I::get_FileVersion>("FileVersion", 16),
    ReadOnlyText<I, &I::get_LegalCopyright>("LegalCopyright", 17),
    LongProperty<I, &I::get_UseProxy, &I::put_UseProxy>::get("UseProxy", 18),
    LongProperty<I, &I::get_UseProxy, &I::put_UseProxy>::put("UseProxy", 18),
    TextProperty<I, &I::get_ProxyAddress, &I::put_ProxyAddress>::get("ProxyAddress", 19),
    TextProperty<I, &I::get_ProxyAddress, &I::put_ProxyAddress>::put("ProxyAddress", 19),
    TextProperty<I, &I::get_ProxyPort, &I::put_ProxyPort>::get("ProxyPort", 20),
    TextProperty<I, &I::get_ProxyPort, &I::put_ProxyPort>::put("ProxyPort", 20),
    ShortProperty<I, &I::get_Timeout, &I::put_Timeout>::get("Timeout", 21),
    ShortProperty<I, &I::get_Timeout, &I::put_Timeout>::put("Timeout", 21),
    {"SetConfigData", 22, DISPATCH_METHOD, {arg(VT_DISPATCH)},
     [](I* self, DispatchArgs& a) { return self->SetConfigData(a.dispatch(0)); }},
    {"GetConfigData", 23, DISPATCH_METHOD, {},
     [](I* self, DispatchArgs& a) {
       a.result()->vt = VT_DISPATCH;
       a.result()->pdispVal = nullptr;
       return self->GetConfigData(&a.result()->pdispVal);
     }},
};

}  // namespace

CDirectCreditPayment::CDirectCreditPayment()
    : DispatchObject(kMembers),
      description_(static_cast<IPipelineComponent*>(this), kDirectValuesRead),
      settings_(DefaultDirectSettings()), version_text_(VersionText()),
      version_(AcquireVersionRecord(ComponentClass::kDirect)) {}

HRESULT CDirectCreditPayment::Create(REFIID iid, void** object) {
  return make_instance<CDirectCreditPayment>(iid, object);
}

HRESULT CDirectCreditPayment::get_QVID(BSTR* value) { return read_text(settings_.qvid, value); }
HRESULT CDirectCreditPayment::put_QVID(BSTR value) { return changed(write_text(&settings_.qvid, value)); }
HRESULT CDirectCreditPayment::get_MerchantKey(BSTR* value) { return read_text(settings_.merchant_key, value); }
HRESULT CDirectCreditPayment::put_MerchantKey(BSTR value) {
  return changed(write_text(&settings_.merchant_key, value));
}
HRESULT CDirectCreditPayment::get_HostLocation(BSTR* value) { return read_text(settings_.host_location, value); }
HRESULT CDirectCreditPayment::put_HostLocation(BSTR value) {
  return changed(write_text(&settings_.host_location, value));
}
HRESULT CDirectCreditPayment::get_ProxyPassword(BSTR* value) { return read_text(settings_.proxy_password, value); }
HRESULT CDirectCreditPayment::put_ProxyPassword(BSTR value) {
  return changed(write_text(&settings_.proxy_password, value));
}
HRESULT CDirectCreditPayment::get_ProxyUsername(BSTR* value) { return read_text(settings_.proxy_username, value); }
HRESULT CDirectCreditPayment::put_ProxyUsername(BSTR value) {
  return changed(write_text(&settings_.proxy_username, value));
}
HRESULT CDirectCreditPayment::get_ServerPassword(BSTR* value) { return read_text(settings_.server_password, value); }
HRESULT CDirectCreditPayment::put_ServerPassword(BSTR value) {
  return changed(write_text(&settings_.server_password, value));
}
HRESULT CDirectCreditPayment::get_ServerUsername(BSTR* value) { return read_text(settings_.server_username, value); }
HRESULT CDirectCreditPayment::put_ServerUsername(BSTR value) {
  return changed(write_text(&settings_.server_username, value));
}
HRESULT CDirectCreditPayment::get_Method(BSTR* value) { return read_text(settings_.method, value); }
HRESULT CDirectCreditPayment::put_Method(BSTR value) { return changed(write_text(&settings_.method, value)); }
HRESULT CDirectCreditPayment::get_CurrencyCode(BSTR* value) { return read_text(settings_.currency_code, value); }
HRESULT CDirectCreditPayment::put_CurrencyCode(BSTR value) {
  return changed(write_text(&settings_.currency_code, value));
}
HRESULT CDirectCreditPayment::get_CurrencyDigits(SHORT* value) { return read_number(settings_.currency_digits, value); }
HRESULT CDirectCreditPayment::put_CurrencyDigits(SHORT value) {
  settings_.currency_digits = value;
  return changed(S_OK);
}
HRESULT CDirectCreditPayment::get_ApplyWhen(SHORT* value) { return read_number(settings_.apply_when, value); }
HRESULT CDirectCreditPayment::put_ApplyWhen(SHORT value) {
  settings_.apply_when = value;
  return changed(S_OK);
}
HRESULT CDirectCreditPayment::get_UseProxy(LONG* value) { return read_number(settings_.use_proxy, value); }
HRESULT CDirectCreditPayment::put_UseProxy(LONG value) {
  settings_.use_proxy = value;
  return changed(S_OK);
}
HRESULT CDirectCreditPayment::get_ProxyAddress(BSTR* value) { return read_text(settings_.proxy_address, value); }
HRESULT CDirectCreditPayment::put_ProxyAddress(BSTR value) {
  return changed(write_text(&settings_.proxy_address, value));
}
HRESULT CDirectCreditPayment::get_ProxyPort(BSTR* value) { return read_text(settings_.proxy_port, value); }
HRESULT CDirectCreditPayment::put_ProxyPort(BSTR value) { return changed(write_text(&settings_.proxy_port, value)); }
HRESULT CDirectCreditPayment::get_Timeout(SHORT* value) { return read_number(settings_.timeout, value); }
HRESULT CDirectCreditPayment::put_Timeout(SHORT value) {
  settings_.timeout = value;
  return changed(S_OK);
}

HRESULT CDirectCreditPayment::get_ProductName(BSTR* value) { return read_text(version_->product_name, value); }
HRESULT CDirectCreditPayment::get_ProductVersion(BSTR* value) { return read_text(version_->product_version, value); }
HRESULT CDirectCreditPayment::get_FileName(BSTR* value) { return read_text(version_->file_name, value); }
HRESULT CDirectCreditPayment::get_ComponentName(BSTR* value) {
  return read_text(ModuleString(ThisBuild().direct_name_string), value);
}
HRESULT CDirectCreditPayment::get_FileVersion(BSTR* value) { return read_text(version_->file_version, value); }
HRESULT CDirectCreditPayment::get_LegalCopyright(BSTR* value) { return read_text(version_->legal_copyright, value); }

HRESULT CDirectCreditPayment::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_INVALIDARG;
  *clsid = ThisBuild().direct_component.clsid;
  return S_OK;
}

HRESULT CDirectCreditPayment::IsDirty() { return dirty_ ? S_OK : S_FALSE; }

HRESULT CDirectCreditPayment::InitNew() {
  if (initialised_.exchange(true)) return E_INVALIDARG;
  dirty_ = false;
  design_mode_ = false;
  try {
    settings_ = DefaultDirectSettings();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CDirectCreditPayment::Load(IStream* stream) {
  if (stream == nullptr) return STG_E_INVALIDPOINTER;  // refused before the object takes anything
  if (const HRESULT hr = InitNew(); FAILED(hr)) return hr;
  try {
    return LoadDirectSettings(stream, settings_);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CDirectCreditPayment::Save(IStream* stream, BOOL clear_dirty) {
  try {
    const HRESULT hr = SaveDirectSettings(stream, settings_);
    if (SUCCEEDED(hr) && clear_dirty) dirty_ = false;
    return hr;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CDirectCreditPayment::GetSizeMax(ULARGE_INTEGER* size) {
  if (size == nullptr) return E_INVALIDARG;
  size->QuadPart = DirectStreamSizeMax(settings_);
  return S_OK;
}

HRESULT CDirectCreditPayment::SetConfigData(IDispatch* dictionary) {
  if (dictionary == nullptr) return E_INVALIDARG;
  ComPtr<orderpipe::IDictionary> values;
  if (const HRESULT hr = dictionary->QueryInterface(orderpipe::IDictionary::iid, values.put_void()); FAILED(hr)) {
    return hr;
  }
  // A host that saves only changed objects must save this one: some keys may be taken even when
  // a later one fails.
  dirty_ = true;
  try {
    return ReadConfigDictionary(values.get(), settings_);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CDirectCreditPayment::GetConfigData(IDispatch** dictionary) {
  if (dictionary == nullptr) return E_POINTER;
  *dictionary = nullptr;
  ComPtr<orderpipe::IDictionary> values;
  if (const HRESULT hr = CoCreateInstance(orderpipe::CLSID_Dictionary, nullptr,
                                          CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                          orderpipe::IDictionary::iid, values.put_void());
      FAILED(hr)) {
    return hr;
  }
  try {
    if (const HRESULT hr = WriteConfigDictionary(settings_, values.get()); FAILED(hr)) return hr;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return values->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dictionary));
}

HRESULT CDirectCreditPayment::GetPages(CAUUID* pages) { return copy_pages(&ThisBuild().direct_page.clsid, 1, pages); }

HRESULT CDirectCreditPayment::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IDirectCreditPayment::iid ? S_OK : S_FALSE;
}

HRESULT CDirectCreditPayment::Execute(IDispatch* order, IDispatch* context, LONG, LONG* error_level) {
  const DirectSettings& s = settings_;
  const PaymentPlan plan{kPaymentDirect, s.method, s.apply_when, true};
  return ExecuteCreditPayment(order, context, plan, [&](CPipelinePaymentService* service) {
    SetSharedServiceSettings(service, s, version_text_);
    SetServiceProxy(service, s);
    service->SetSetting(paykit::kSettingTimeout, DecimalText(s.timeout).c_str());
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
