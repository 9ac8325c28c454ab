// The commerce server's dictionary: values (VARIANTs) under text names. The order form and the
// pipeline context are dictionaries. Components read a value at function-table slot 8 and write
// one at slot 9 of IDictionary, whose first slots are IDispatch's.
//
// In this stand-in names compare exactly and keep their first order; reading a name that holds
// nothing gives VT_NULL, which converts to no text or number.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/com/dispatch_object.h"
#include "platform/com/variant.h"

namespace orderpipe {

using namespace platform::com;

struct IDictionary : IDispatch {
  static constexpr IID iid = make_guid("B7990D05-45FD-11D0-8176-00A0C90A90C7");
  using base = IDispatch;

  virtual HRESULT get_Count(LONG* count) = 0;                // slot 7
  virtual HRESULT get_Value(BSTR name, VARIANT* value) = 0;  // slot 8: a copy of the value
  virtual HRESULT put_Value(BSTR name, VARIANT value) = 0;   // slot 9: stores a copy
  // slot 10: the name of the index-th value (from 0) in its order, for hosts that list them;
  // E_INVALIDARG past the last.
  virtual HRESULT get_Key(LONG index, BSTR* name) = 0;

 protected:
  ~IDictionary() = default;
};

// The host's dictionary class, which components create for their configuration (dictionary_server.h).
inline constexpr CLSID CLSID_Dictionary = make_guid("B7990D09-45FD-11D0-8176-00A0C90A90C7");

class Dictionary : public DispatchObject<IDictionary> {
 public:
  static ComPtr<Dictionary> make();

  HRESULT get_Count(LONG* count) override;
  HRESULT get_Value(BSTR name, VARIANT* value) override;
  HRESULT put_Value(BSTR name, VARIANT value) override;
  HRESULT get_Key(LONG index, BSTR* name) override;

  // The host's side.
  HRESULT set(std::string_view name, const VARIANT& value);
  HRESULT set_text(std::string_view name, std::string_view text);
  // The value under a name, or null.
  const VARIANT* find(std::string_view name) const;
  const std::vector<std::pair<std::u16string, Variant>>& entries() const { return entries_; }

 private:
  Dictionary();
  Variant* slot(std::u16string_view name);

  std::vector<std::pair<std::u16string, Variant>> entries_;
};

}  // namespace orderpipe
