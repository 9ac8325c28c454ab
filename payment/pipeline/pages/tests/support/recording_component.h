// A component stand-in for the page tests: it answers one dual interface, holds its properties by
// name and records every write in order. Properties it was not given cannot be read or written,
// as those of a component that has no such property.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "component_properties.h"
#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/object.h"
#include "platform/com/variant.h"

namespace cardpipe_pages_test {

using namespace platform::com;

class RecordingComponent : public ComObject<IDispatch> {
 public:
  struct Write {
    std::string name;
    std::string value;  // as text
    VARTYPE type;
  };

  explicit RecordingComponent(const IID& dual) : dual_(dual) {}

  // Gives the component a property, its value as text, read as the given type.
  void Give(const std::string& name, const std::string& value, VARTYPE type = VT_BSTR) {
    properties_[name] = {value, type};
  }
  const std::vector<Write>& writes() const { return writes_; }
  std::vector<std::string> written_names() const {
    std::vector<std::string> names;
    for (const Write& w : writes_) names.push_back(w.name);
    return names;
  }

  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    const std::string name = Bstr(names[0]).ansi();  // a name is a plain wide text, not a BSTR
    if (!properties_.count(name)) {
      ids[0] = DISPID_UNKNOWN;
      return DISP_E_UNKNOWNNAME;
    }
    auto found = std::find(ids_.begin(), ids_.end(), name);
    if (found == ids_.end()) found = ids_.insert(ids_.end(), name);
    ids[0] = static_cast<DISPID>(found - ids_.begin()) + 1;
    return S_OK;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override {
    if (id < 1 || static_cast<std::size_t>(id) > ids_.size()) return DISP_E_MEMBERNOTFOUND;
    auto& [value, type] = properties_[ids_[id - 1]];
    if (flags & DISPATCH_PROPERTYPUT) {
      if (params == nullptr || params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
      Variant text;
      if (FAILED(VariantChangeType(&text, &params->rgvarg[0], 0, VT_BSTR))) return DISP_E_TYPEMISMATCH;
      value = ansi_from_bstr(text.bstrVal);
      writes_.push_back({ids_[id - 1], value, params->rgvarg[0].vt});
      return S_OK;
    }
    Variant text = Variant::ansi(value);
    Variant typed;
    if (FAILED(VariantChangeType(&typed, &text, 0, type))) return DISP_E_TYPEMISMATCH;
    if (result) typed.detach(result);
    return S_OK;
  }

 protected:
  void* find_interface(REFIID iid) override {
    if (iid == dual_) return static_cast<IDispatch*>(this);
    return ComObject<IDispatch>::find_interface(iid);
  }

 private:
  const IID dual_;
  std::map<std::string, std::pair<std::string, VARTYPE>> properties_;
  std::vector<std::string> ids_;
  std::vector<Write> writes_;
};

// A new stand-in holding its first reference.
inline ComPtr<RecordingComponent> MakeRecordingComponent(const IID& dual) {
  return ComPtr<RecordingComponent>(new RecordingComponent(dual));
}

inline ComPtr<IUnknown> UnknownOf(const ComPtr<RecordingComponent>& component) {
  return ComPtr<IUnknown>(static_cast<IDispatch*>(component.get()));
}

// A stand-in holding every property of the kind's component, texts as "<Name>".
inline ComPtr<RecordingComponent> FullComponent(cardpipe_pages::ComponentKind kind) {
  auto c = MakeRecordingComponent(cardpipe_pages::DualInterfaceOf(kind));
  for (const char* name : {"QVID", "Method", "HostLocation", "ProxyPassword", "ProxyUsername", "ServerPassword",
                           "ServerUsername", "CurrencyCode", "ProxyAddress", "ProxyPort", "ProductName",
                           "ProductVersion", "ComponentName", "FileName", "FileVersion", "LegalCopyright"}) {
    c->Give(name, std::string("<") + name + ">");
  }
  c->Give(kind == cardpipe_pages::ComponentKind::kDirect ? "MerchantKey" : "Secret", "<key>");
  c->Give("CurrencyDigits", "2", VT_I2);
  c->Give("ApplyWhen", "0", VT_I2);
  c->Give("UseProxy", "0", VT_I4);
  if (kind == cardpipe_pages::ComponentKind::kDirect) {
    c->Give("Timeout", "120", VT_I2);
  } else {
    c->Give("VerifyTillgateCertificate", "1", VT_I4);
  }
  return c;
}

}  // namespace cardpipe_pages_test
