// Name vectors for the pipeline's component description.
#include "pipeline/orderform/declared_values.h"

#include "pipeline/orderform/order_form_keys.h"
#include "platform/com/safearray.h"

namespace cardpipe {

// Builds the name vectors and answers the description interface from them. The three list methods
// differ only in the span they pass to DeclaredNames, which fills a local vector and hands it to
// the caller once complete. The dispatch methods report no type information and no members.
HRESULT DeclaredNames(std::span<const char* const> names, VARIANT* list) {
  if (list == nullptr) return E_POINTER;
  // Overwrites without releasing, so the caller must pass a VARIANT that owns nothing. Every later
  // failure leaves it empty.
  VariantInit(list);
  SafeArray vector(SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(names.size())));
  if (vector.get() == nullptr) return E_OUTOFMEMORY;
  for (LONG i = 0; i < static_cast<LONG>(names.size()); ++i) {
    const Variant name = Variant::ansi(names[static_cast<std::size_t>(i)]);
    if (name.bstrVal == nullptr) return E_OUTOFMEMORY;
    // The array stores its own copy, so the local name can free its text at the end of each pass.
    if (const HRESULT hr = SafeArrayPutElement(vector.get(), &i, &name); FAILED(hr)) return hr;
  }
  list->vt = VT_ARRAY | VT_VARIANT;
  // Detaching passes ownership to the caller; otherwise the vector would be destroyed on return.
  list->parray = vector.detach();
  return S_OK;
}

HRESULT ComponentDescription::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = 0;
  return S_OK;
}

HRESULT ComponentDescription::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT ComponentDescription::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) {
  if (ids == nullptr) return E_INVALIDARG;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT ComponentDescription::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT ComponentDescription::ValuesRead(VARIANT* names) { return DeclaredNames(values_read_, names); }
HRESULT ComponentDescription::ValuesWritten(VARIANT* names) { return DeclaredNames(kValuesWritten, names); }
// An empty span still yields an array, with zero elements.
HRESULT ComponentDescription::ContextValuesRead(VARIANT* names) { return DeclaredNames({}, names); }

}  // namespace cardpipe
