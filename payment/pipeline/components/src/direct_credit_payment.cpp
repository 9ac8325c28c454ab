// The direct credit payment component: settings, the direct payment and its declarations.
#include "direct_credit_payment.h"

#include <array>
#include <new>

#include "pipeline/orderform/order_form_keys.h"
#include "pipeline/settings/config_dictionary.h"
#include "pipeline/settings/settings_stream.h"
#include "platform/com/activation.h"
#include "build_identity.h"
#include "credit_payment_execute.h"
#include "property_access.h"

namespace cardpipe {
namespace {

using I = IDirectCreditPayment;

// Late-bound calls find a member here by name or number and land in the same accessors an
// early-bound caller uses. The accessors defined below work on the settings kept by the shared
// base, and the writers also mark the object as changed. Execute turns those settings into a plan
// and a callback and hands both to ExecuteCreditPayment. SetConfigData and GetConfigData move the
// same settings through a dictionary instead. The numbers hold for this interface alone: ApplyWhen
// is 11 here but 12 in the SSL table.
const auto kMembers = JoinMembers(SharedSettingMembers<I>(), std::to_array<DispatchMember<I>>({
    TextProperty<I, &I::get_MerchantKey, &I::put_MerchantKey>::get("MerchantKey", kDispKey),
    TextProperty<I, &I::get_MerchantKey, &I::put_MerchantKey>::put("MerchantKey", kDispKey),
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
       // The result is typed as an object and set to null before the call, so a failure leaves a
       // variant that can be cleared without releasing a stray pointer.
       a.result()->vt = VT_DISPATCH;
       a.result()->pdispVal = nullptr;
       return self->GetConfigData(&a.result()->pdispVal);
     }},
}));

}  // namespace

std::span<const char* const> DirectComponentKind::ValuesRead() { return kDirectValuesRead; }
const CLSID& DirectComponentKind::ClassId() { return ThisBuild().direct_component.clsid; }
const CLSID& DirectComponentKind::PageId() { return ThisBuild().direct_page.clsid; }
std::uint32_t DirectComponentKind::NameString() { return ThisBuild().direct_name_string; }
DirectSettings DirectComponentKind::Defaults() { return DefaultDirectSettings(); }
HRESULT DirectComponentKind::Load(IStream* stream, DirectSettings& settings) {
  return LoadDirectSettings(stream, settings);
}
HRESULT DirectComponentKind::Save(IStream* stream, const DirectSettings& settings) {
  return SaveDirectSettings(stream, settings);
}
std::uint64_t DirectComponentKind::StreamSizeMax(const DirectSettings& settings) {
  return DirectStreamSizeMax(settings);
}

CDirectCreditPayment::CDirectCreditPayment() : CreditPaymentComponent(kMembers) {}

HRESULT CDirectCreditPayment::Create(REFIID iid, void** object) {
  return make_instance<CDirectCreditPayment>(iid, object);
}

// On success the caller owns a new BSTR and must free it; a null out pointer is answered with
// E_POINTER.
HRESULT CDirectCreditPayment::get_MerchantKey(BSTR* value) { return read_text(settings().merchant_key, value); }
HRESULT CDirectCreditPayment::put_MerchantKey(BSTR value) {
  return changed(write_text(&settings().merchant_key, value));
}
HRESULT CDirectCreditPayment::get_Timeout(SHORT* value) { return read_number(settings().timeout, value); }
// Any SHORT is stored, negative ones included; Execute later hands it to the service as decimal
// text.
HRESULT CDirectCreditPayment::put_Timeout(SHORT value) {
  settings().timeout = value;
  return changed(S_OK);
}

HRESULT CDirectCreditPayment::SetConfigData(IDispatch* dictionary) {
  if (dictionary == nullptr) return E_INVALIDARG;
  ComPtr<orderpipe::IDictionary> values;
  // The argument is checked before the object is marked changed, so a null or an object that is no
  // dictionary leaves both the settings and the flag as they were.
  if (const HRESULT hr = dictionary->QueryInterface(orderpipe::IDictionary::iid, values.put_void()); FAILED(hr)) {
    return hr;
  }
  // A host that saves only changed objects must save this one: some keys may be taken even when
  // a later one fails.
  mark_changed();
  // A C++ exception must not cross a COM method, so running out of memory becomes a result code.
  // Keys read before that point stay in the settings.
  try {
    return ReadConfigDictionary(values.get(), settings());
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

// The out pointer is cleared first, so the failure returns that follow leave the caller with null
// and nothing to release.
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
    // The dictionary is filled before the caller gets it; on failure the smart pointer releases
    // it.
    if (const HRESULT hr = WriteConfigDictionary(settings(), values.get()); FAILED(hr)) return hr;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // QueryInterface adds the reference the caller must release, while the one held here goes with
  // the smart pointer.
  return values->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dictionary));
}

HRESULT CDirectCreditPayment::Execute(IDispatch* order, IDispatch* context, LONG, LONG* error_level) {
  // A reference to the live settings, not a copy. The callback borrows it, so it may run only
  // while this call lasts.
  const DirectSettings& s = settings();
  const PaymentPlan plan{kPaymentDirect, s.method, s.apply_when, true};
  return ExecuteCreditPayment(order, context, plan, [&](CPipelinePaymentService* service) {
    // The time-out comes last, after the shared settings and the proxy, and goes as text: 60 is
    // given as "60".
    SetSharedServiceSettings(service, s, version_text());
    SetServiceProxy(service, s);
    service->SetSetting(paykit::kSettingTimeout, DecimalText(s.timeout).c_str());
    // The merchant key goes in as the third argument; the SSL component passes its secret as the
    // second.
    return CMerchant(s.qvid, "", s.merchant_key);
  }, error_level);
}

}  // namespace cardpipe
