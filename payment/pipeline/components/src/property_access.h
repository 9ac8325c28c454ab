// The accessors behind the components' properties and their dispatch entries: texts are copied
// in and out (a null BSTR writes an empty text), numbers are stored without any range check.
// Marking the object changed is the component's part.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/bstr.h"
#include "platform/com/dispatch_object.h"

namespace cardpipe {

using namespace platform::com;

[[nodiscard]] inline HRESULT read_text(const std::string& member, BSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = bstr_from_ansi(member);
  return *value ? S_OK : E_OUTOFMEMORY;
}

[[nodiscard]] inline HRESULT write_text(std::string* member, BSTR value) {
  *member = ansi_from_bstr(value);
  return S_OK;
}

template <typename Number, typename Out>
[[nodiscard]] HRESULT read_number(Number member, Out* value) {
  if (value == nullptr) return E_POINTER;
  *value = member;
  return S_OK;
}

// Dispatch entries of one property, calling the interface's accessors.
template <typename Interface, HRESULT (Interface::*Get)(BSTR*), HRESULT (Interface::*Put)(BSTR)>
struct TextProperty {
  static constexpr DispatchMember<Interface> get(const char* name, DISPID id) {
    return {name, id, DISPATCH_PROPERTYGET, {}, [](Interface* self, DispatchArgs& a) {
              a.result()->vt = VT_BSTR;
              return (self->*Get)(&a.result()->bstrVal);
            }};
  }
  static constexpr DispatchMember<Interface> put(const char* name, DISPID id) {
    return {name, id, DISPATCH_PROPERTYPUT, {arg(VT_BSTR)},
            [](Interface* self, DispatchArgs& a) { return (self->*Put)(a.text(0)); }};
  }
};

template <typename Interface, HRESULT (Interface::*Get)(SHORT*), HRESULT (Interface::*Put)(SHORT)>
struct ShortProperty {
  static constexpr DispatchMember<Interface> get(const char* name, DISPID id) {
    return {name, id, DISPATCH_PROPERTYGET, {}, [](Interface* self, DispatchArgs& a) {
              a.result()->vt = VT_I2;
              return (self->*Get)(&a.result()->iVal);
            }};
  }
  static constexpr DispatchMember<Interface> put(const char* name, DISPID id) {
    return {name, id, DISPATCH_PROPERTYPUT, {arg(VT_I2)},
            [](Interface* self, DispatchArgs& a) { return (self->*Put)(a.i2(0)); }};
  }
};

template <typename Interface, HRESULT (Interface::*Get)(LONG*), HRESULT (Interface::*Put)(LONG)>
struct LongProperty {
  static constexpr DispatchMember<Interface> get(const char* name, DISPID id) {
    return {name, id, DISPATCH_PROPERTYGET, {}, [](Interface* self, DispatchArgs& a) {
              a.result()->vt = VT_I4;
              return (self->*Get)(&a.result()->lVal);
            }};
  }
  static constexpr DispatchMember<Interface> put(const char* name, DISPID id) {
    return {name, id, DISPATCH_PROPERTYPUT, {arg(VT_I4)},
            [](Interface* self, DispatchArgs& a) { return (self->*Put)(a.i4(0)); }};
  }
};

// The dispatch entry of a read-only text: a put finds no member.
template <typename Interface, HRESULT (Interface::*Get)(BSTR*)>
constexpr DispatchMember<Interface> ReadOnlyText(const char* name, DISPID id) {
  return {name, id, DISPATCH_PROPERTYGET, {}, [](Interface* self, DispatchArgs& a) {
            a.result()->vt = VT_BSTR;
            return (self->*Get)(&a.result()->bstrVal);
          }};
}

}  // namespace cardpipe
