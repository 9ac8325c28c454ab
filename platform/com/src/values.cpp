// Single values by type tag.
#include "values.h"

#include <cstring>

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace platform::com::values {

// The result also serves as a test of the tag: known_tag in variant.cpp takes a nonzero size to
// mean that a value of this type can be held.
std::size_t size_of(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
      return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
      return 8;
    case VT_BSTR:
      return sizeof(BSTR);
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return sizeof(IUnknown*);
    case VT_VARIANT:
      return sizeof(VARIANT);
    default:
      return 0;
  }
}

HRESULT copy(VARTYPE vt, const void* from, void* to) {
  switch (vt) {
    case VT_BSTR: {
      BSTR text;
      std::memcpy(&text, from, sizeof text);
      // Copying by stored length keeps embedded null characters. A null text stays null and is a
      // success; only a failed allocation is an error.
      BSTR made = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
      std::memcpy(to, &made, sizeof made);
      return made || !text ? S_OK : E_OUTOFMEMORY;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      IUnknown* object;
      std::memcpy(&object, from, sizeof object);
      if (object) object->AddRef();
      std::memcpy(to, &object, sizeof object);
      return S_OK;
    }
    case VT_VARIANT: {
      auto* target = static_cast<VARIANT*>(to);
      // The target is raw storage, and VariantCopy clears its destination first. Without this,
      // leftover bytes would be read as a tag and a pointer to free.
      VariantInit(target);
      return VariantCopy(target, static_cast<const VARIANT*>(from));
    }
    default:
      // A tag of size 0 copies nothing and still returns S_OK, so callers check the tag
      // beforehand, as VariantCopy does.
      std::memcpy(to, from, size_of(vt));
      return S_OK;
  }
}

void release(VARTYPE vt, void* where) {
  switch (vt) {
    case VT_BSTR: {
      BSTR text;
      std::memcpy(&text, where, sizeof text);
      SysFreeString(text);
      // Zeroing the storage makes a second release find null and do nothing.
      std::memset(where, 0, sizeof text);
      return;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      IUnknown* object;
      std::memcpy(&object, where, sizeof object);
      if (object) object->Release();
      std::memset(where, 0, sizeof object);
      return;
    }
    case VT_VARIANT:
      VariantClear(static_cast<VARIANT*>(where));
      return;
    default:
      return;
  }
}

}  // namespace platform::com::values
