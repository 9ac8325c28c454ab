// VARIANT: a value tagged with its type (vt), the argument and result of every dispatch call.
//
// The file is divided into the type tags, the VARIANT layout, the original's functions (init,
// clear, copy, copy through references, change of type) and Variant, which owns one value.
//
// VariantChangeType keeps the standard conversions the components rely on: numbers to numbers
// (rounding half to even, DISP_E_OVERFLOW out of range), numbers and booleans to text and back
// (texts with surrounding blanks, a sign, decimals and an exponent; "True"/"False" for booleans),
// empty to zero, "" or false, objects to their value property (DISPID_VALUE) unless
// VARIANT_NOVALUEPROP, dispatch and unknown objects to one another by QueryInterface. A boolean
// becomes "-1" or "0", or "True" or "False" with VARIANT_ALPHABOOL. Null converts to nothing but
// null, and every conversion not listed gives DISP_E_TYPEMISMATCH (DISP_E_BADVARTYPE to or from
// currency and dates, which are copied but never converted, and for tags not held at all).
#pragma once

#include <utility>

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"
#include "platform/com/types.h"
#include "platform/com/unknown.h"

namespace platform::com {

struct IDispatch;
struct SAFEARRAY;

enum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

// Flags of VariantChangeType.
inline constexpr USHORT VARIANT_NOVALUEPROP = 0x01;
inline constexpr USHORT VARIANT_ALPHABOOL = 0x02;

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    CHAR cVal;
    USHORT uiVal;
    ULONG ulVal;
    ULONGLONG ullVal;
    INT intVal;
    UINT uintVal;
    BYTE* pbVal;
    SHORT* piVal;
    LONG* plVal;
    LONGLONG* pllVal;
    FLOAT* pfltVal;
    DOUBLE* pdblVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    VARIANT* pvarVal;
    void* byref;
    CHAR* pcVal;
    USHORT* puiVal;
    ULONG* pulVal;
    ULONGLONG* pullVal;
    INT* pintVal;
    UINT* puintVal;
  };
};
using VARIANTARG = VARIANT;
static_assert(sizeof(VARIANT) == 16);

void VariantInit(VARIANT* v);
// Frees what v holds (texts, object references, arrays; nothing behind a reference) and leaves it
// empty. DISP_E_BADVARTYPE for a tag it does not know, E_INVALIDARG for null.
HRESULT VariantClear(VARIANT* v);
// dest becomes a copy of src (texts and arrays copied, objects with a new reference); dest is
// cleared first. A reference stays a reference.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// The same, with a reference replaced by a copy of what it points at.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src);
// dest (which may be src) becomes src converted to vt (see above); dest is untouched on failure.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt);

// The value when v holds the tag directly, or by reference.
inline const VARIANT* variant_target(const VARIANT* v) {
  return v && v->vt == (VT_BYREF | VT_VARIANT) ? v->pvarVal : v;
}

// One owned VARIANT; it is a VARIANT, so &value passes wherever one is expected.
class Variant : public VARIANT {
 public:
  Variant() { VariantInit(this); }
  Variant(Variant&& other) noexcept : VARIANT(other) { VariantInit(&other); }
  Variant& operator=(Variant&& other) noexcept {
    if (this != &other) {
      VariantClear(this);
      static_cast<VARIANT&>(*this) = other;
      VariantInit(&other);
    }
    return *this;
  }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(this); }

  static Variant i2(SHORT value);
  static Variant i4(LONG value);
  static Variant r8(DOUBLE value);
  static Variant boolean(bool value);
  static Variant error(SCODE code);
  // A text; VT_BSTR holding null when memory ran out.
  static Variant text(std::u16string_view value);
  static Variant ansi(std::string_view value);
  // Holds its own reference to the object.
  static Variant dispatch(IDispatch* object);
  static Variant unknown(IUnknown* object);
  // A reference to another VARIANT, which must outlive this one.
  static Variant reference(VARIANT* target);

  // Takes over what other holds, leaving it empty.
  void adopt(VARIANT* other);
  // Hands the value to the caller's (empty or cleared) VARIANT.
  void detach(VARIANT* into);
  HRESULT clear() { return VariantClear(this); }
};

// Arrays of Variant are passed where arrays of VARIANT are expected.
static_assert(sizeof(Variant) == sizeof(VARIANT));

// The optional argument left out of a dispatch call: VT_ERROR holding DISP_E_PARAMNOTFOUND.
inline bool is_missing_argument(const VARIANT& v) { return v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND; }

}  // namespace platform::com
