// What the adapters' tests share: a private Windows directory, registry and pipe directory for
// each test, calls by name through IDispatch as scripts make them, and registry reads.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/com/ansi.h"
#include "platform/com/dispatch.h"
#include "platform/com/error_info.h"
#include "platform/com/variant.h"
#include "platform/registry.h"

namespace adapter_test {

using platform::com::Variant;

class AdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/adapter_test_XXXXXX";
    root_ = mkdtemp(name);
    setenv("WINDIR", (root_ + "/windows").c_str(), 1);
    setenv("REGISTRY_DIR", (root_ + "/registry").c_str(), 1);
    setenv("PIPE_DIR", (root_ + "/pipes").c_str(), 1);
    setenv("OBJECT_NAMESPACE", ("adapter-test-" + std::to_string(getpid())).c_str(), 1);
  }
  void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }

  std::string root_;
};

// The outcome of one call by name: its result, the value it returned and the error's text.
struct Call {
  platform::com::HRESULT hr = 0;
  Variant value;
  platform::com::HRESULT code = 0;  // the member's own code when it failed
  std::string description;
};

// An argument as a test writes it in a braced list (copied as VARIANTs are).
struct Arg {
  Arg(Variant&& value) : held(std::move(value)) {}  // NOLINT: a value stands for its argument
  Arg(const Arg& other) { platform::com::VariantCopy(&held, &other.held); }
  Variant held;
};

// Calls a method (or gets or puts a property) by name, the arguments in the script's order.
inline Call call(platform::com::IDispatch* object, const char16_t* name, std::vector<Arg> args = {},
                 platform::com::WORD kind = platform::com::DISPATCH_METHOD) {
  using namespace platform::com;
  Call out;
  DISPID id = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(reinterpret_cast<LPCOLESTR>(name))};
  out.hr = object->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  if (FAILED(out.hr)) return out;
  std::vector<VARIANT> reversed;
  for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(it->held);
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), kind == DISPATCH_PROPERTYPUT ? &put : nullptr,
                    static_cast<UINT>(reversed.size()), kind == DISPATCH_PROPERTYPUT ? 1u : 0u};
  EXCEPINFO exception{};
  UINT argument_error = 0;
  out.hr = object->Invoke(id, IID_NULL, 0, kind, &params, &out.value, &exception, &argument_error);
  out.code = out.hr == DISP_E_EXCEPTION ? exception.scode : out.hr;
  if (exception.bstrDescription) out.description = ansi_from_bstr(exception.bstrDescription);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrHelpFile);
  return out;
}

inline Variant text(const char* ansi) { return Variant::ansi(ansi); }
inline std::string text_of(const platform::com::VARIANT& v) {
  return v.vt == platform::com::VT_BSTR ? platform::com::ansi_from_bstr(v.bstrVal) : "<vt " + std::to_string(v.vt) + ">";
}

inline std::string registry_value(const std::string& path, const std::string& name = "") {
  platform::RegKey key;
  std::string value;
  if (key.open(platform::HKEY_CLASSES_ROOT, path) != 0) return "<no key>";
  if (key.query_string(name, &value) != 0) return "<no value>";
  return value;
}

}  // namespace adapter_test
