// The caller's side of IDispatch: names to numbers, arguments reversed, puts named.
#include <vector>

#include "platform/com/dispatch.h"

namespace platform::com {

// Makes late-bound calls on an IDispatch object: a name is turned into a number, then the number
// is invoked with the arguments in the order DISPPARAMS expects. The by-name call stops before
// invoking when the lookup fails. Exception strings belong to whoever supplied the EXCEPINFO, and
// clearing one frees its strings and zeroes it, so clearing it again is harmless.
void clear_excepinfo(EXCEPINFO* info) {
  if (info == nullptr) return;
  SysFreeString(info->bstrSource);
  SysFreeString(info->bstrDescription);
  SysFreeString(info->bstrHelpFile);
  *info = EXCEPINFO{};
}

HRESULT get_dispid(IDispatch* object, LPCOLESTR name, DISPID* id) {
  if (object == nullptr || name == nullptr || id == nullptr) return E_POINTER;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  return object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, id);
}

HRESULT invoke(IDispatch* object, DISPID id, WORD flags, std::span<Variant> arguments, VARIANT* result,
               EXCEPINFO* exception, LCID locale) {
  if (object == nullptr) return E_POINTER;
  // DISPPARAMS lends the caller's values; nothing is copied or freed here.
  std::vector<VARIANT> reversed;
  try {
    // DISPPARAMS holds the last argument first: a call f(1, 2, 3) is sent as 3, 2, 1.
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) reversed.push_back(*it);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  // A property put must carry its new value as a named argument with this id. It names element 0,
  // which after the reversal is the caller's last argument.
  DISPID put = DISPID_PROPERTYPUT;
  const bool named_put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  DISPPARAMS params{reversed.data(), named_put ? &put : nullptr, static_cast<UINT>(reversed.size()),
                    named_put ? 1u : 0u};
  // Stands in when the caller passes no exception, so that strings the object fills in are still
  // freed below.
  EXCEPINFO own{};
  UINT argument_error = 0;
  const HRESULT hr = object->Invoke(id, IID_NULL, locale, flags, &params, result, exception ? exception : &own,
                                    &argument_error);
  clear_excepinfo(&own);
  return hr;
}

HRESULT invoke_by_name(IDispatch* object, LPCOLESTR name, WORD flags, std::span<Variant> arguments,
                       VARIANT* result, EXCEPINFO* exception, LCID locale) {
  DISPID id = DISPID_UNKNOWN;
  if (const HRESULT hr = get_dispid(object, name, &id); FAILED(hr)) return hr;
  return invoke(object, id, flags, arguments, result, exception, locale);
}

}  // namespace platform::com
