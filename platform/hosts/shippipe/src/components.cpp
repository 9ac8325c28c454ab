// The component stand-ins' properties.
#include "shippipe/components.h"

#include "orderpipe/dictionary.h"
#include "platform/com/error_info.h"

namespace shippipe {
namespace {

// The caller gets a text of its own in *out, which by COM rules it must free. A later put on the
// component therefore leaves a text already handed out unchanged.
HRESULT GetText(const Bstr& value, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = value.copy();
  return S_OK;
}

// The caller receives a counted reference and must Release it. A null dictionary is a legal value,
// since the putref methods store what they are given: the getter then answers S_OK with null, so
// callers test the pointer as well as the result.
HRESULT GetDictionary(const ComPtr<IDispatch>& value, IDispatch** out) {
  if (out == nullptr) return E_POINTER;
  *out = value.get();
  if (*out != nullptr) (*out)->AddRef();
  return S_OK;
}

ComPtr<IDispatch> NewDictionary() {
  const ComPtr<orderpipe::Dictionary> dictionary = orderpipe::Dictionary::make();
  // The returned pointer needs a reference of its own, because the local one gives its reference
  // up when the function returns.
  return ComPtr<IDispatch>(dictionary.get());
}

}  // namespace

ShippingComponent::ShippingComponent(const char* kind)
    : DispatchObject(Members{}), kind_(kind), order_(NewDictionary()), product_(NewDictionary()), result_(NewDictionary()) {}

ComPtr<ShippingComponent> ShippingComponent::make(const char* kind) { return ComPtr<ShippingComponent>(new ShippingComponent(kind)); }

// Simulates a component that refuses one setting. With fail_next_write_ set, the next put fails
// with E_FAIL and an error description whose source ends in kind_. The flag is cleared first, so
// the put after that goes through.
HRESULT ShippingComponent::Written() {
  if (!fail_next_write_) return S_OK;
  fail_next_write_ = false;
  return report_error(E_FAIL, "Dravenport." + kind_, IShippingComponentConfig::iid, "The component refused the setting");
}

HRESULT ShippingComponent::get_ProfileName(BSTR* name) { return GetText(profile_, name); }
HRESULT ShippingComponent::put_ProfileName(BSTR name) {
  // Written() runs before the member is touched, here and in the other setters of this class, so a
  // refused write keeps the old value.
  if (const HRESULT hr = Written(); FAILED(hr)) return hr;
  profile_ = Bstr(name);
  return S_OK;
}
HRESULT ShippingComponent::get_Debug(VARIANT_BOOL* debug) {
  if (debug == nullptr) return E_POINTER;
  *debug = debug_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}
HRESULT ShippingComponent::put_Debug(VARIANT_BOOL debug) {
  if (const HRESULT hr = Written(); FAILED(hr)) return hr;
  // Compares with VARIANT_FALSE and not with VARIANT_TRUE, which is -1: a caller passing 1 also
  // switches debugging on, and reads back -1.
  debug_ = debug != VARIANT_FALSE;
  return S_OK;
}
HRESULT ShippingComponent::get_DebugFile(BSTR* file) { return GetText(debug_file_, file); }
HRESULT ShippingComponent::put_DebugFile(BSTR file) {
  if (const HRESULT hr = Written(); FAILED(hr)) return hr;
  debug_file_ = Bstr(file);
  return S_OK;
}
HRESULT ShippingComponent::get_OrderAttributes(IDispatch** dictionary) { return GetDictionary(order_, dictionary); }
HRESULT ShippingComponent::putref_OrderAttributes(IDispatch* dictionary) {
  if (const HRESULT hr = Written(); FAILED(hr)) return hr;
  // Stores a reference to the caller's dictionary, not a copy of its entries, so later changes to
  // that object show through get_OrderAttributes.
  order_ = ComPtr<IDispatch>(dictionary);
  return S_OK;
}
HRESULT ShippingComponent::get_ProductAttributes(IDispatch** dictionary) { return GetDictionary(product_, dictionary); }
HRESULT ShippingComponent::putref_ProductAttributes(IDispatch* dictionary) {
  if (const HRESULT hr = Written(); FAILED(hr)) return hr;
  product_ = ComPtr<IDispatch>(dictionary);
  return S_OK;
}
HRESULT ShippingComponent::get_ResultAttributes(IDispatch** dictionary) { return GetDictionary(result_, dictionary); }
HRESULT ShippingComponent::putref_ResultAttributes(IDispatch* dictionary) {
  if (const HRESULT hr = Written(); FAILED(hr)) return hr;
  result_ = ComPtr<IDispatch>(dictionary);
  return S_OK;
}
HRESULT ShippingComponent::get_ShippingMethodElement(BSTR* element) { return GetText(ship_method_, element); }
HRESULT ShippingComponent::put_ShippingMethodElement(BSTR element) {
  if (const HRESULT hr = Written(); FAILED(hr)) return hr;
  ship_method_ = Bstr(element);
  return S_OK;
}

ReceiveComponent::ReceiveComponent() : DispatchObject(Members{}) {}

ComPtr<ReceiveComponent> ReceiveComponent::make() { return ComPtr<ReceiveComponent>(new ReceiveComponent()); }

HRESULT ReceiveComponent::get_InputName(BSTR* name) { return GetText(input_, name); }
// The setters of this class do not consult Written() and have no refusal to simulate, so they
// return S_OK whatever the input.
HRESULT ReceiveComponent::put_InputName(BSTR name) {
  input_ = Bstr(name);
  return S_OK;
}
HRESULT ReceiveComponent::get_OutputName(BSTR* name) { return GetText(output_, name); }
HRESULT ReceiveComponent::put_OutputName(BSTR name) {
  output_ = Bstr(name);
  return S_OK;
}
HRESULT ReceiveComponent::get_Debug(VARIANT_BOOL* debug) {
  if (debug == nullptr) return E_POINTER;
  *debug = debug_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}
HRESULT ReceiveComponent::put_Debug(VARIANT_BOOL debug) {
  debug_ = debug != VARIANT_FALSE;
  return S_OK;
}
HRESULT ReceiveComponent::get_DebugFile(BSTR* file) { return GetText(debug_file_, file); }
HRESULT ReceiveComponent::put_DebugFile(BSTR file) {
  debug_file_ = Bstr(file);
  return S_OK;
}

}  // namespace shippipe
