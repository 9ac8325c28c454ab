// VARIANT lifetime: init, clear, copy, copy through references, and the Variant owner.
#include "platform/com/variant.h"

#include <cstring>

#include "platform/com/dispatch.h"
#include "platform/com/safearray.h"
#include "values.h"

namespace platform::com {
namespace {

// Accepts a tag made of a base type plus the array and reference bits, and nothing else. VT_EMPTY
// and VT_NULL pass only on their own: they have no size, so an array of them or a reference to
// them is refused.
bool known_tag(VARTYPE vt) {
  const VARTYPE base = vt & VT_TYPEMASK;
  if (vt != (vt & (VT_TYPEMASK | VT_ARRAY | VT_BYREF))) return false;
  if (vt & (VT_ARRAY | VT_BYREF)) return values::size_of(base) != 0;
  return base == VT_EMPTY || base == VT_NULL || values::size_of(base) != 0;
}

// The storage a value of v lives in: the union itself, or what a reference points at.
const void* value_storage(const VARIANT* v) { return (v->vt & VT_BYREF) ? v->byref : &v->llVal; }

}  // namespace

void VariantInit(VARIANT* v) { std::memset(v, 0, sizeof *v); }

HRESULT VariantClear(VARIANT* v) {
  if (v == nullptr) return E_INVALIDARG;
  if (!known_tag(v->vt)) return DISP_E_BADVARTYPE;
  // A reference does not own what it points at, so clearing one just forgets the pointer.
  if (!(v->vt & VT_BYREF)) {
    if (v->vt & VT_ARRAY) {
      if (v->parray) {
        if (const HRESULT hr = SafeArrayDestroy(v->parray); FAILED(hr)) return hr;
      }
    } else if (v->vt != VT_VARIANT) {
      // A VT_VARIANT tag without the reference bit is kept out of here, because release would
      // treat the union's bytes as a whole VARIANT.
      values::release(v->vt, &v->llVal);
    }
  }
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
  if (dest == nullptr || src == nullptr) return E_INVALIDARG;
  if (dest == src) return S_OK;
  if (!known_tag(src->vt)) return DISP_E_BADVARTYPE;
  // The new value is built in a local first, so a failed copy leaves dest as it was.
  VARIANT copy;
  VariantInit(&copy);
  copy.vt = src->vt;
  if (src->vt & VT_BYREF) {
    copy.byref = src->byref;
  } else if (src->vt & VT_ARRAY) {
    if (src->parray) {
      if (const HRESULT hr = SafeArrayCopy(src->parray, &copy.parray); FAILED(hr)) return hr;
    }
  } else if (src->vt == VT_VARIANT) {
    return DISP_E_BADVARTYPE;  // a variant holds a variant only by reference
  } else if (const HRESULT hr = values::copy(src->vt, &src->llVal, &copy.llVal); FAILED(hr)) {
    return hr;
  }
  // dest must hold a valid variant, since its old value is freed here. If that fails, the finished
  // copy has to be freed too or it would leak.
  if (const HRESULT hr = VariantClear(dest); FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *dest = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src) {
  if (dest == nullptr || src == nullptr) return E_INVALIDARG;
  if (!(src->vt & VT_BYREF)) return VariantCopy(dest, src);
  // A null reference gives E_INVALIDARG whatever the tag; an unknown tag with a non-null pointer
  // gives DISP_E_BADVARTYPE.
  if (!known_tag(src->vt) || src->byref == nullptr) return src->byref ? DISP_E_BADVARTYPE : E_INVALIDARG;
  const VARTYPE vt = src->vt & ~VT_BYREF;
  VARIANT copy;
  VariantInit(&copy);
  if (vt == VT_VARIANT) {
    // The inner variant may be a reference itself. The recursion follows it down, so a VT_I4
    // behind two references comes out as a plain VT_I4.
    if (const HRESULT hr = VariantCopyInd(&copy, src->pvarVal); FAILED(hr)) return hr;
  } else if (vt & VT_ARRAY) {
    copy.vt = vt;
    if (*src->pparray) {
      if (const HRESULT hr = SafeArrayCopy(*src->pparray, &copy.parray); FAILED(hr)) return hr;
    }
  } else {
    copy.vt = vt;
    if (const HRESULT hr = values::copy(vt, value_storage(src), &copy.llVal); FAILED(hr)) return hr;
  }
  // Clearing dest comes last because src may refer to dest itself; by now copy no longer depends
  // on it.
  if (const HRESULT hr = VariantClear(dest); FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *dest = copy;
  return S_OK;
}

Variant Variant::i2(SHORT value) {
  Variant v;
  v.vt = VT_I2;
  v.iVal = value;
  return v;
}

Variant Variant::i4(LONG value) {
  Variant v;
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

Variant Variant::r8(DOUBLE value) {
  Variant v;
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}

Variant Variant::boolean(bool value) {
  Variant v;
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

Variant Variant::error(SCODE code) {
  Variant v;
  v.vt = VT_ERROR;
  v.scode = code;
  return v;
}

Variant Variant::text(std::u16string_view value) {
  Variant v;
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
  return v;
}

Variant Variant::ansi(std::string_view value) {
  Variant v;
  v.vt = VT_BSTR;
  v.bstrVal = bstr_from_ansi(value);
  return v;
}

Variant Variant::dispatch(IDispatch* object) {
  Variant v;
  v.vt = VT_DISPATCH;
  v.pdispVal = object;
  // The variant takes a reference of its own, and the caller keeps theirs.
  if (object) object->AddRef();
  return v;
}

Variant Variant::unknown(IUnknown* object) {
  Variant v;
  v.vt = VT_UNKNOWN;
  v.punkVal = object;
  if (object) object->AddRef();
  return v;
}

// The target is borrowed, so it must outlive the returned variant and any copy that keeps the
// reference tag.
Variant Variant::reference(VARIANT* target) {
  Variant v;
  v.vt = VT_BYREF | VT_VARIANT;
  v.pvarVal = target;
  return v;
}

// Moves the bits over without duplicating the text, array or object, then empties other so that
// the value has one owner.
void Variant::adopt(VARIANT* other) {
  VariantClear(this);
  static_cast<VARIANT&>(*this) = *other;
  VariantInit(other);
}

// into is overwritten without being cleared, so it must own nothing at this point.
// VariantChangeType clears dest just before calling this.
void Variant::detach(VARIANT* into) {
  *into = *this;
  VariantInit(this);
}

}  // namespace platform::com
