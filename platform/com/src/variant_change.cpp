// VariantChangeType: every source is read into a number, a text or an object, which is then
// written as the target type.
#include <cerrno>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/com/ansi.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace platform::com {
namespace {

// kind says which one of s, u and d holds the value. The other two must not be read: after an
// overflowing parse, u or s still holds the clamped result while d has the real one.
struct Number {
  enum Kind { kSigned, kUnsigned, kReal } kind = kSigned;
  long long s = 0;
  unsigned long long u = 0;
  double d = 0;
  VARTYPE from = VT_EMPTY;  // the source type, which decides how it reads as text
};

bool is_integer_type(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
      return true;
    default:
      return false;
  }
}

bool is_number_type(VARTYPE vt) { return is_integer_type(vt) || vt == VT_R4 || vt == VT_R8 || vt == VT_BOOL; }

// Returns false for a tag with no numeric reading, such as VT_NULL or VT_ERROR. VT_EMPTY reads as
// 0, but from still records it, which lets text_of write an empty text instead of "0".
bool read_number(const VARIANT& v, Number* n) {
  n->from = v.vt;
  switch (v.vt) {
    case VT_EMPTY: n->s = 0; return true;
    case VT_I1: n->s = v.cVal; return true;
    case VT_I2: n->s = v.iVal; return true;
    case VT_I4: n->s = v.lVal; return true;
    case VT_I8: n->s = v.llVal; return true;
    case VT_INT: n->s = v.intVal; return true;
    case VT_BOOL: n->s = v.boolVal; return true;
    case VT_UI1: n->kind = Number::kUnsigned; n->u = v.bVal; return true;
    case VT_UI2: n->kind = Number::kUnsigned; n->u = v.uiVal; return true;
    case VT_UI4: n->kind = Number::kUnsigned; n->u = v.ulVal; return true;
    // The unsigned kind keeps values above INT64_MAX from turning negative, as they would in s.
    case VT_UI8: n->kind = Number::kUnsigned; n->u = v.ullVal; return true;
    case VT_UINT: n->kind = Number::kUnsigned; n->u = v.uintVal; return true;
    case VT_R4: n->kind = Number::kReal; n->d = v.fltVal; return true;
    case VT_R8: n->kind = Number::kReal; n->d = v.dblVal; return true;
    default: return false;
  }
}

std::string trimmed_ascii(BSTR text, bool* ascii) {
  std::string out;
  *ascii = true;
  for (UINT i = 0; i < SysStringLen(text); ++i) {
    // The cast below keeps only the low byte, so U+0131 would turn into 0x31, the digit 1. The
    // flag lets callers refuse such text.
    if (text[i] > 0x7F) *ascii = false;
    out.push_back(static_cast<char>(text[i]));
  }
  const auto first = out.find_first_not_of(" \t");
  // Blank or empty text ends here as an empty string, which numeric_text refuses because it has no
  // digits.
  if (first == std::string::npos) return std::string();
  return out.substr(first, out.find_last_not_of(" \t") - first + 1);
}

// [sign] digits [. digits] [e [sign] digits], with at least one digit before the exponent.
bool numeric_text(const std::string& t, bool* integral) {
  // Checking the form first keeps out spellings that strtod would take, such as "inf", "nan" or
  // "0x10". integral stays true only without a point or an exponent, so "1.0" and "1e2" are both
  // parsed as reals.
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  *integral = true;
  if (i < t.size() && t[i] == '.') {
    *integral = false;
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  // Digits on either side of the point count together, so ".5" and "5." pass while "." and "-" do
  // not.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    *integral = false;
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++exponent;
    if (exponent == 0) return false;
  }
  // Text left over makes the whole input invalid: "12abc" stops at index 2 of 5.
  return i == t.size();
}

HRESULT number_from_text(BSTR text, Number* n) {
  bool ascii = false;
  const std::string t = trimmed_ascii(text, &ascii);
  bool integral = false;
  if (!ascii || !numeric_text(t, &integral)) return DISP_E_TYPEMISMATCH;
  n->from = VT_BSTR;
  // strtoull and strtoll report overflow through errno but do not reset it on success, so an old
  // ERANGE would be mistaken for a new one.
  errno = 0;
  // t[0] exists because numeric_text demands a digit. Text without a minus goes through the
  // unsigned parse to reach values up to 18446744073709551615.
  if (integral && t[0] != '-') {
    n->kind = Number::kUnsigned;
    n->u = std::strtoull(t.c_str(), nullptr, 10);
  } else if (integral) {
    n->kind = Number::kSigned;
    n->s = std::strtoll(t.c_str(), nullptr, 10);
  }
  // Whole numbers too large for 64 bits are read again as reals: "18446744073709551616" sets
  // ERANGE and becomes 2^64 in d. Text beyond a double's range, such as "1e400", gives infinity
  // and so an overflow.
  if (!integral || errno == ERANGE) {
    n->kind = Number::kReal;
    n->d = std::strtod(t.c_str(), nullptr);
    if (!std::isfinite(n->d)) return DISP_E_OVERFLOW;
  }
  return S_OK;
}

// Only the text is folded to lower case, so word must be given in lower case. Surrounding blanks
// are ignored: " TRUE " matches "true".
bool text_is(BSTR text, const char* word) {
  bool ascii = false;
  std::string t = trimmed_ascii(text, &ascii);
  if (!ascii) return false;
  for (char& c : t) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return t == word;
}

// The number as a whole number within [low, high]; reals round half to even.
HRESULT whole(const Number& n, long long low, unsigned long long high, long long* s, unsigned long long* u) {
  switch (n.kind) {
    case Number::kSigned:
      // The sign is tested before the cast, since a negative value would become a huge unsigned
      // one and fail against high.
      if (n.s < low || (n.s > 0 && static_cast<unsigned long long>(n.s) > high)) return DISP_E_OVERFLOW;
      *s = n.s;
      *u = static_cast<unsigned long long>(n.s);
      return S_OK;
    case Number::kUnsigned:
      if (n.u > high) return DISP_E_OVERFLOW;
      *s = static_cast<long long>(n.u);
      *u = n.u;
      return S_OK;
    case Number::kReal: {
      // Rounding comes before the range test: for VT_I1, 127.4 becomes 127 and passes, while 127.5
      // becomes 128 and overflows. Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
      // The tests are written as negated comparisons so that NaN fails them too.
      const double r = std::nearbyint(n.d);
      // high + 1 is a power of two, which a double holds exactly where high itself rounds.
      if (!(r >= static_cast<double>(low)) || !(r < static_cast<double>(high) + 1.0)) return DISP_E_OVERFLOW;
      // The sign picks the conversion: a negative real does not fit an unsigned type, and one of
      // 2^63 or more does not fit a signed one.
      if (r < 0) {
        *s = static_cast<long long>(r);
        *u = 0;
      } else {
        *u = static_cast<unsigned long long>(r);
        *s = static_cast<long long>(*u);
      }
      return S_OK;
    }
  }
  return DISP_E_OVERFLOW;
}

double real_of(const Number& n) {
  switch (n.kind) {
    case Number::kSigned: return static_cast<double>(n.s);
    case Number::kUnsigned: return static_cast<double>(n.u);
    default: return n.d;
  }
}

HRESULT text_of(const Number& n, USHORT flags, BSTR* out) {
  char text[64];
  // Tested first because an empty source is otherwise a signed 0. A boolean without
  // VARIANT_ALPHABOOL also falls to the signed case, where VARIANT_TRUE prints as "-1".
  if (n.from == VT_EMPTY) {
    text[0] = 0;
  } else if (n.from == VT_BOOL && (flags & VARIANT_ALPHABOOL)) {
    std::snprintf(text, sizeof text, "%s", n.s != 0 ? "True" : "False");
  } else if (n.kind == Number::kSigned) {
    std::snprintf(text, sizeof text, "%lld", n.s);
  } else if (n.kind == Number::kUnsigned) {
    std::snprintf(text, sizeof text, "%llu", n.u);
  } else {
    // The digit counts suit each type's precision. A float 0.1 is stored as about 0.10000000149,
    // which seven digits print as "0.1"; fifteen would show the excess.
    std::snprintf(text, sizeof text, n.from == VT_R4 ? "%.7G" : "%.15G", n.d);
  }
  *out = bstr_from_ansi(text);
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT write_number(const Number& n, VARTYPE vt, USHORT flags, VARIANT* out) {
  long long s = 0;
  unsigned long long u = 0;
  HRESULT hr = S_OK;
  out->vt = vt;
  switch (vt) {
    case VT_BSTR: return text_of(n, flags, &out->bstrVal);
    case VT_BOOL:
      // The value is compared unrounded, so 0.5 is true; going through whole would round it to 0.
      out->boolVal = real_of(n) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    case VT_R8: out->dblVal = real_of(n); return S_OK;
    case VT_R4: {
      const double d = real_of(n);
      // Infinity and NaN have float forms and pass through. Only a finite value beyond FLT_MAX is
      // an overflow.
      if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return DISP_E_OVERFLOW;
      out->fltVal = static_cast<float>(d);
      return S_OK;
    }
    // The bounds passed to whole make the narrowing cast lossless. On overflow s and u keep their
    // 0, so the field gets 0 and hr carries the failure: 300 to VT_UI1 fails because it is above
    // 255.
    case VT_I1: hr = whole(n, INT8_MIN, INT8_MAX, &s, &u); out->cVal = static_cast<CHAR>(s); break;
    case VT_I2: hr = whole(n, INT16_MIN, INT16_MAX, &s, &u); out->iVal = static_cast<SHORT>(s); break;
    case VT_I4: hr = whole(n, INT32_MIN, INT32_MAX, &s, &u); out->lVal = static_cast<LONG>(s); break;
    case VT_INT: hr = whole(n, INT32_MIN, INT32_MAX, &s, &u); out->intVal = static_cast<INT>(s); break;
    case VT_I8: hr = whole(n, INT64_MIN, INT64_MAX, &s, &u); out->llVal = s; break;
    case VT_UI1: hr = whole(n, 0, UINT8_MAX, &s, &u); out->bVal = static_cast<BYTE>(u); break;
    case VT_UI2: hr = whole(n, 0, UINT16_MAX, &s, &u); out->uiVal = static_cast<USHORT>(u); break;
    case VT_UI4: hr = whole(n, 0, UINT32_MAX, &s, &u); out->ulVal = static_cast<ULONG>(u); break;
    case VT_UINT: hr = whole(n, 0, UINT32_MAX, &s, &u); out->uintVal = static_cast<UINT>(u); break;
    case VT_UI8: hr = whole(n, 0, UINT64_MAX, &s, &u); out->ullVal = u; break;
    default: return DISP_E_TYPEMISMATCH;
  }
  return hr;
}

// Separates a type this conversion does not write at all, DISP_E_BADVARTYPE in convert, from one
// that merely does not suit the source, DISP_E_TYPEMISMATCH.
bool supported_target(VARTYPE vt) {
  return vt == VT_EMPTY || vt == VT_NULL || vt == VT_BSTR || vt == VT_DISPATCH || vt == VT_UNKNOWN ||
         vt == VT_ERROR || is_number_type(vt);
}

// Declared ahead because convert and convert_object call each other.
HRESULT convert(const VARIANT& src, USHORT flags, VARTYPE vt, VARIANT* out);

HRESULT convert_object(const VARIANT& src, USHORT flags, VARTYPE vt, VARIANT* out) {
  IUnknown* object = src.punkVal;
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    out->vt = vt;
    // A null object converts to either interface type as a null pointer, with nothing to query.
    if (object == nullptr) return S_OK;
    return object->QueryInterface(vt == VT_UNKNOWN ? IID_IUnknown : IID_IDispatch, &out->byref);
  }
  // An object becomes a number or a text through its default property. The flag forbids that, and
  // a null object has no property to read.
  if ((flags & VARIANT_NOVALUEPROP) || object == nullptr) return DISP_E_TYPEMISMATCH;
  ComPtr<IDispatch> dispatch;
  if (FAILED(object->QueryInterface(IID_IDispatch, dispatch.put_void()))) return DISP_E_TYPEMISMATCH;
  Variant value;
  const HRESULT hr = invoke(dispatch.get(), DISPID_VALUE, DISPATCH_PROPERTYGET, {}, &value);
  if (FAILED(hr)) return hr;
  // The value of a value is not asked for again.
  return convert(value, flags | VARIANT_NOVALUEPROP, vt, out);
}

HRESULT convert(const VARIANT& src, USHORT flags, VARTYPE vt, VARIANT* out) {
  // Equal tags are a plain copy, taken before the refusals below. That is how arrays, VT_CY and
  // VT_DATE get through unchanged.
  if (src.vt == vt) return VariantCopy(out, &src);
  if (!supported_target(vt)) return DISP_E_BADVARTYPE;
  // out arrives empty from VariantChangeType, so there is nothing to write.
  if (vt == VT_EMPTY) return S_OK;
  if (src.vt == VT_CY || src.vt == VT_DATE) return DISP_E_BADVARTYPE;
  if (vt == VT_NULL) {
    if (src.vt != VT_EMPTY) return DISP_E_TYPEMISMATCH;
    out->vt = VT_NULL;
    return S_OK;
  }
  if (src.vt == VT_DISPATCH || src.vt == VT_UNKNOWN) return convert_object(src, flags, vt, out);
  // Sources that are objects have left by now, and nothing else can become an interface pointer.
  // VT_ERROR is reached only by the equal-tag copy above.
  if (vt == VT_DISPATCH || vt == VT_UNKNOWN || vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
  Number n;
  if (src.vt == VT_BSTR) {
    // The two words count only for a boolean target. Other text has to be a number, so "2" gives
    // VARIANT_TRUE and "yes" is a type mismatch.
    if (vt == VT_BOOL && (text_is(src.bstrVal, "true") || text_is(src.bstrVal, "false"))) {
      out->vt = VT_BOOL;
      out->boolVal = text_is(src.bstrVal, "true") ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    }
    if (const HRESULT hr = number_from_text(src.bstrVal, &n); FAILED(hr)) return hr;
  } else if (!read_number(src, &n)) {
    return DISP_E_TYPEMISMATCH;
  }
  return write_number(n, vt, flags, out);
}

}  // namespace

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt) {
  if (dest == nullptr || src == nullptr) return E_INVALIDARG;
  Variant source;
  const VARIANT* from = src;
  if (src->vt & VT_BYREF) {
    // References are resolved into an owned copy, so the code below works on a value without the
    // reference bit.
    if (const HRESULT hr = VariantCopyInd(&source, src); FAILED(hr)) return hr;
    from = &source;
  }
  // Arrays are not converted element by element; they pass only when the target tag is the same. A
  // target with the reference bit is refused, since from no longer carries one.
  if ((from->vt & VT_ARRAY) || (vt & (VT_ARRAY | VT_BYREF))) {
    if (from->vt != vt) return DISP_E_TYPEMISMATCH;
  }
  Variant converted;
  // A conversion that fails part way leaves nothing in converted that clearing cannot free.
  if (const HRESULT hr = convert(*from, flags, vt, &converted); FAILED(hr)) return hr;
  // dest is cleared only once the conversion has succeeded. This keeps its old value on failure
  // and lets dest and src be the same variant.
  if (const HRESULT hr = VariantClear(dest); FAILED(hr)) return hr;
  // Ownership moves to dest and converted is left empty, so the value is not freed when converted
  // goes out of scope.
  converted.detach(dest);
  return S_OK;
}

}  // namespace platform::com
