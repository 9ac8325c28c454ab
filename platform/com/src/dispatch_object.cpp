// The interface-independent steps of a dual interface's Invoke.
#include "platform/com/dispatch_object.h"

#include "platform/com/error_info.h"

namespace platform::com {

// Does the work around a dual interface's method call: the incoming arguments are checked and
// converted against a declared table before it, and the outcome is turned into Invoke's result
// after it. Failures found beforehand are returned as plain dispatch errors, while a failure of
// the method itself becomes an exception filled from the thread's error object. Two smaller
// helpers serve name lookup.
HRESULT prepare_dispatch_args(const DispatchArg* args, WORD kind, DISPPARAMS* params, DispatchArgs* out,
                              UINT* argument_error) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (params == nullptr) params = &none;
  if (params->cArgs > 0 && params->rgvarg == nullptr) return E_INVALIDARG;
  // A put must name exactly one argument, the new value; other kinds accept no named arguments.
  if (kind == DISPATCH_PROPERTYPUT) {
    if (params->cNamedArgs != 1 || params->rgdispidNamedArgs == nullptr ||
        params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
      return DISP_E_PARAMNOTOPTIONAL;
    }
  } else if (params->cNamedArgs != 0) {
    return DISP_E_NONAMEDARGS;
  }
  std::size_t declared = 0;
  std::size_t required = 0;
  while (declared < kMaxDispatchArgs && args[declared].type != VT_EMPTY) {
    // One past the last argument that isn't optional. With one required argument followed by two
    // optional ones, required is 1 and declared is 3, so calls with one to three arguments pass.
    if (!args[declared].optional) required = declared + 1;
    ++declared;
  }
  if (params->cArgs < required || params->cArgs > declared) return DISP_E_BADPARAMCOUNT;

  for (std::size_t i = 0; i < declared; ++i) {
    const DispatchArg& declared_arg = args[i];
    const UINT position = static_cast<UINT>(params->cArgs - 1 - i);  // arguments arrive last first
    VARIANT* given = i < params->cArgs ? &params->rgvarg[position] : nullptr;
    // An optional argument may be left off the end or passed as the missing marker, and both take
    // the default.
    const bool missing = given == nullptr || is_missing_argument(*variant_target(given));
    if (missing && !declared_arg.optional) {
      if (argument_error) *argument_error = position;
      return DISP_E_PARAMNOTOPTIONAL;
    }
    // A variant parameter takes the caller's value as it stands, with no conversion.
    if (declared_arg.type == VT_VARIANT) {
      out->given_[i] = missing ? &out->missing_ : given;
      continue;
    }
    Variant& converted = out->converted_[i];
    if (missing) {
      // The default goes through the same conversion as a given value, in place, so a number
      // default can serve other declared types.
      converted = declared_arg.default_text ? Variant::text(declared_arg.default_text)
                                            : Variant::i4(declared_arg.default_number);
      if (declared_arg.default_text && converted.bstrVal == nullptr) return E_OUTOFMEMORY;
      given = &converted;
    }
    if (const HRESULT hr = VariantChangeType(&converted, given, 0, declared_arg.type); FAILED(hr)) {
      if (argument_error) *argument_error = position;
      return hr;
    }
    out->given_[i] = given;
  }
  return S_OK;
}

HRESULT finish_dispatch(HRESULT hr, DispatchArgs* args, VARIANT* result, EXCEPINFO* exception) {
  if (SUCCEEDED(hr)) {
    if (result) args->take_result(result);
    return hr;
  }
  // With nowhere to put the details, the method's own code is returned and the error object stays
  // in its slot.
  if (exception == nullptr) return hr;
  *exception = EXCEPINFO{};
  exception->scode = hr;
  ComPtr<IErrorInfo> error;
  // This empties the slot too, so the same error can't be reported by a later call.
  if (GetErrorInfo(0, error.put()) == S_OK) {
    error->GetSource(&exception->bstrSource);
    error->GetDescription(&exception->bstrDescription);
    error->GetHelpFile(&exception->bstrHelpFile);
    error->GetHelpContext(&exception->dwHelpContext);
  }
  return DISP_E_EXCEPTION;
}

bool dispatch_name_matches(const char* name, LPCOLESTR candidate) {
  if (name == nullptr || candidate == nullptr) return false;
  // Folds ASCII letters only, so the comparison doesn't depend on the locale.
  auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  std::size_t i = 0;
  for (; name[i] != 0; ++i) {
    if (candidate[i] == 0 || fold(static_cast<unsigned char>(name[i])) != fold(candidate[i])) return false;
  }
  // Both must end together: "Name" matches "NAME" but not "Names".
  return candidate[i] == 0;
}

HRESULT unknown_argument_names(UINT count, DISPID* ids) {
  // ids[0] belongs to the member itself and is left alone; the entries after it are for argument
  // names.
  for (UINT i = 1; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  return count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

}  // namespace platform::com
