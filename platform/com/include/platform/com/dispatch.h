// IDispatch: calling an object's members by number (DISPID) after finding the number by name, with
// arguments and results as VARIANTs; and the caller's side of it.
//
// Arguments travel in DISPPARAMS in reverse order (the last argument first). A property put passes
// its new value as the one named argument DISPID_PROPERTYPUT. A member that fails with an
// exception gives DISP_E_EXCEPTION and describes the failure in EXCEPINFO.
#pragma once

#include <span>

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"
#include "platform/com/types.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

namespace platform::com {

struct ITypeInfo;  // type information is not offered: GetTypeInfoCount answers 0

inline constexpr WORD DISPATCH_METHOD = 0x1;
inline constexpr WORD DISPATCH_PROPERTYGET = 0x2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
inline constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;

inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;

struct DISPPARAMS {
  VARIANTARG* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  void* pvReserved;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
  SCODE scode;
};

struct IDispatch : IUnknown {
  static constexpr IID iid = make_guid("00020400-0000-0000-C000-000000000046");
  using base = IUnknown;

  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* exception, UINT* argument_error) = 0;

 protected:
  ~IDispatch() = default;
};

inline constexpr IID IID_IDispatch = IDispatch::iid;

// Frees the texts of an EXCEPINFO and empties it.
void clear_excepinfo(EXCEPINFO* info);

// --- Calling ---

// The DISPID of a member name.
HRESULT get_dispid(IDispatch* object, LPCOLESTR name, DISPID* id);

// Calls a member with arguments in their natural order (the first argument first); for a
// property put the last argument is the new value. result may be null; exception, when given,
// receives the description of a DISP_E_EXCEPTION.
HRESULT invoke(IDispatch* object, DISPID id, WORD flags, std::span<Variant> arguments, VARIANT* result,
               EXCEPINFO* exception = nullptr, LCID locale = LOCALE_USER_DEFAULT);
HRESULT invoke_by_name(IDispatch* object, LPCOLESTR name, WORD flags, std::span<Variant> arguments,
                       VARIANT* result, EXCEPINFO* exception = nullptr, LCID locale = LOCALE_USER_DEFAULT);

}  // namespace platform::com
