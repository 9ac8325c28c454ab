// The commerce host's dictionary, as the message block reads and writes it: a string-keyed
// collection of VARIANT values with the list of its keys.
#pragma once

#include "platform/com/dispatch.h"
#include "tgxkit/identity.h"

namespace tgxkit {

struct ICommerceDictionary : platform::com::IDispatch {
  static constexpr platform::com::IID iid = IID_ICommerceDictionary;
  using base = platform::com::IDispatch;

  // The value stored under name (VT_EMPTY when none).
  virtual platform::com::HRESULT get_Value(platform::com::BSTR name, platform::com::VARIANT* value) = 0;
  virtual platform::com::HRESULT put_Value(platform::com::BSTR name, platform::com::VARIANT value) = 0;
  virtual platform::com::HRESULT get_Count(platform::com::LONG* count) = 0;
  // The keys in the dictionary's order: VT_ARRAY | VT_VARIANT, a vector from 0 of VT_BSTR keys.
  virtual platform::com::HRESULT get_Keys(platform::com::VARIANT* keys) = 0;
  virtual platform::com::HRESULT Clear() = 0;

 protected:
  ~ICommerceDictionary() = default;
};

}  // namespace tgxkit
