// A payment component module as a host sees it: loaded by its path from BIN_DIR, its objects made
// through its class factory, its exports called by name; and the calls on a component's
// properties by name that the tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/com/activation.h"
#include "platform/com/ansi.h"
#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"
#include "platform/module.h"
#include "support/pipeline_environment.h"

namespace cardpipe_test {

using namespace platform::com;

struct ComponentCase {
  const char* module;
  CLSID clsid;
  bool direct;
  const char* component_name;
};

inline const ComponentCase kComponentCases[] = {
    {"cardpipe.so", kPlainDirect, true, "Quorvanta DirectCreditPayment"},
    {"cardpipe.so", kPlainSsl, false, "Quorvanta SSLCreditPayment"},
    {"cardpipemts.so", kMtsDirect, true, "Quorvanta MtsDirectCreditPayment"},
    {"cardpipemts.so", kMtsSsl, false, "Quorvanta MtsSSLCreditPayment"},
};

inline std::string CaseName(const ComponentCase& c) { return std::string(c.module) + " " + c.component_name; }

class ComponentModule {
 public:
  explicit ComponentModule(const std::string& name) { loaded_ = module_.load(BinaryPath(name)); }
  bool loaded() const { return loaded_; }
  const std::string& path() const { return module_.path(); }

  // A new object of the class asked for Interface; null when it cannot be made.
  template <typename Interface>
  ComPtr<Interface> make(REFCLSID clsid) {
    ComPtr<Interface> object;
    auto* get = module_.function<DllGetClassObjectFunction>("DllGetClassObject");
    if (get == nullptr) return object;
    ComPtr<IClassFactory> factory;
    if (get(clsid, IID_IClassFactory, factory.put_void()) < 0) return object;
    factory->CreateInstance(nullptr, Interface::iid, object.put_void());
    return object;
  }

  HRESULT call(const char* entry) {
    auto* function = module_.function<HRESULT()>(entry);
    return function ? function() : E_FAIL;
  }

 private:
  platform::Module module_;
  bool loaded_ = false;
};

// The component's property as text, or "<error 0x...>".
inline std::string PropertyText(IUnknown* object, const char* name) {
  ComPtr<IDispatch> dispatch;
  if (object->QueryInterface(IID_IDispatch, dispatch.put_void()) < 0) return "<no dispatch>";
  const std::u16string wide = ansi_to_wide(name);
  Variant result;
  HRESULT hr = invoke_by_name(dispatch.get(), wide.c_str(), DISPATCH_PROPERTYGET, {}, &result);
  Variant text;
  if (hr >= 0) hr = VariantChangeType(&text, &result, 0, VT_BSTR);
  if (hr < 0) {
    char code[32];
    std::snprintf(code, sizeof code, "<error 0x%08X>", static_cast<unsigned>(hr));
    return code;
  }
  return ansi_from_bstr(text.bstrVal);
}

// Puts the property by name from a text.
inline HRESULT PutProperty(IUnknown* object, const char* name, const std::string& value) {
  ComPtr<IDispatch> dispatch;
  if (const HRESULT hr = object->QueryInterface(IID_IDispatch, dispatch.put_void()); hr < 0) return hr;
  const std::u16string wide = ansi_to_wide(name);
  Variant arguments[] = {Variant::ansi(value)};
  return invoke_by_name(dispatch.get(), wide.c_str(), DISPATCH_PROPERTYPUT, arguments, nullptr);
}

}  // namespace cardpipe_test
