// Host-dictionary functions over the dictionary's value slots and the message manager's dispatch.
#include "host_dictionary.h"

#include "platform/com/dispatch.h"

namespace cardpipe {

// Reads and writes dictionary values by ANSI name, converting each name to a BSTR for the call.
// The typed readers go through DictGetVariant and then convert or query the value, while local
// wrappers release whatever is held on an early return. DictAddManagedMessage joins the pieces: it
// finds the list in the order, the message manager in the context, asks the manager for the text
// and appends it.
HRESULT DictPutText(IDictionary* dictionary, const char* name, const char* text) {
  Bstr wide_name = Bstr::from_ansi(name);
  Variant value = Variant::ansi(text);
  if (wide_name.get() == nullptr || value.bstrVal == nullptr) return E_OUTOFMEMORY;
  return dictionary->put_Value(wide_name.get(), value);
}

HRESULT DictGetVariant(IDictionary* dictionary, const char* name, VARIANT* value) {
  Bstr wide_name = Bstr::from_ansi(name);
  if (wide_name.get() == nullptr) return E_OUTOFMEMORY;
  return dictionary->get_Value(wide_name.get(), value);
}

HRESULT DictGetLong(IDictionary* dictionary, const char* name, LONG* number) {
  Variant value;
  if (const HRESULT hr = DictGetVariant(dictionary, name, &value); FAILED(hr)) return hr;
  // Converts in place, so a stored text "100" becomes the number 100, and a text that is no number
  // returns the conversion's error.
  if (const HRESULT hr = VariantChangeType(&value, &value, 0, VT_I4); FAILED(hr)) return hr;
  *number = value.lVal;
  return S_OK;
}

HRESULT DictGetText(IDictionary* dictionary, const char* name, BSTR* text) {
  Variant value;
  if (const HRESULT hr = DictGetVariant(dictionary, name, &value); FAILED(hr)) return hr;
  // A failed conversion leaves the value, which goes with it.
  if (const HRESULT hr = VariantChangeType(&value, &value, 0, VT_BSTR); FAILED(hr)) return hr;
  *text = value.bstrVal;
  value.vt = VT_EMPTY;  // the BSTR is the caller's now
  return S_OK;
}

HRESULT DictGetSimpleList(IDictionary* dictionary, const char* name, ISimpleList** list) {
  if (list == nullptr) return S_OK;
  Variant value;
  if (const HRESULT hr = DictGetVariant(dictionary, name, &value); FAILED(hr)) return hr;
  // Either object type can be read through punkVal, because IDispatch derives from IUnknown and
  // the two pointers share the union.
  if ((value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) || value.punkVal == nullptr) return E_UNEXPECTED;
  return value.punkVal->QueryInterface(ISimpleList::iid, reinterpret_cast<void**>(list));
}

HRESULT DictQuery(IUnknown* object, IDictionary** dictionary) {
  if (object == nullptr) return E_INVALIDARG;
  return object->QueryInterface(IDictionary::iid, reinterpret_cast<void**>(dictionary));
}

HRESULT MessageManagerLookup(IDispatch* manager, const char* message_name, BSTR* text) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"GetMessage")};
  if (const HRESULT hr = manager->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id); FAILED(hr)) {
    return hr;
  }
  Variant arguments[] = {Variant::ansi(message_name)};
  if (arguments[0].bstrVal == nullptr) return E_OUTOFMEMORY;
  Variant result;
  EXCEPINFO exception{};
  HRESULT hr = invoke(manager, id, DISPATCH_METHOD, arguments, &result, &exception, LOCALE_SYSTEM_DEFAULT);
  // The general exception code is replaced by the one the manager supplied, which says more to the
  // caller.
  if (hr == DISP_E_EXCEPTION) hr = FAILED(exception.scode) ? exception.scode : E_FAIL;
  // Frees the exception's strings before any return below, on success and failure alike.
  clear_excepinfo(&exception);
  if (FAILED(hr)) return hr;
  if (result.vt != VT_BSTR) return E_UNEXPECTED;
  *text = result.bstrVal;
  result.vt = VT_EMPTY;  // the BSTR is the caller's now
  return S_OK;
}

HRESULT DictAddManagedMessage(IDictionary* dictionary, const char* list_name, IDispatch* context,
                              const char* message_name) {
  if (dictionary == nullptr || list_name == nullptr || context == nullptr || message_name == nullptr) {
    return E_INVALIDARG;
  }
  ComPtr<ISimpleList> list;
  // The list is fetched first, so an order without it fails before the context or the manager is
  // touched.
  if (const HRESULT hr = DictGetSimpleList(dictionary, list_name, list.put()); FAILED(hr)) return hr;
  ComPtr<IDictionary> context_dictionary;
  if (const HRESULT hr = DictQuery(context, context_dictionary.put()); FAILED(hr)) return hr;
  Variant manager;
  if (const HRESULT hr = DictGetVariant(context_dictionary.get(), kMessageManager, &manager); FAILED(hr)) return hr;
  // Also turns a value held as VT_UNKNOWN into a dispatch pointer, and the null check covers an
  // object value with nothing in it.
  if (FAILED(VariantChangeType(&manager, &manager, 0, VT_DISPATCH)) || manager.pdispVal == nullptr) {
    return E_UNEXPECTED;
  }
  Variant text;
  // The BSTR is written straight into a still empty Variant. The type is set only after success,
  // so a failed lookup leaves nothing to free, and a successful one is freed on return.
  if (const HRESULT hr = MessageManagerLookup(manager.pdispVal, message_name, &text.bstrVal); FAILED(hr)) return hr;
  text.vt = VT_BSTR;
  return list->Add(&text);
}

}  // namespace cardpipe
