// Making a component from its module and calling it.
#include "orderpipe/component_host.h"

#include "platform/com/activation.h"
#include "platform/com/ansi.h"
#include "platform/com/guid.h"

namespace orderpipe {
namespace {

std::string hex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

ComPtr<IDispatch> dispatch_of(IPipelineComponent* component) {
  ComPtr<IDispatch> dispatch;
  if (component != nullptr) component->QueryInterface(IID_IDispatch, dispatch.put_void());
  return dispatch;
}

}  // namespace

bool ComponentHost::Create(const std::string& module_path, REFCLSID clsid, std::string* error) {
  if (!module_.load(module_path)) {
    *error = "cannot load " + module_path + ": " + platform::module_error();
    return false;
  }
  auto* get_class_object = module_.function<DllGetClassObjectFunction>("DllGetClassObject");
  if (get_class_object == nullptr) {
    *error = module_path + " has no DllGetClassObject";
    return false;
  }
  ComPtr<IClassFactory> factory;
  if (const HRESULT hr = get_class_object(clsid, IID_IClassFactory, factory.put_void()); FAILED(hr)) {
    *error = "no class " + guid_to_string(clsid) + " in " + module_path + " (" + hex(hr) + ")";
    return false;
  }
  if (const HRESULT hr = factory->CreateInstance(nullptr, IPipelineComponent::iid, component_.put_void());
      FAILED(hr)) {
    *error = "the class " + guid_to_string(clsid) + " made no pipeline component (" + hex(hr) + ")";
    return false;
  }
  return true;
}

HRESULT ComponentHost::SetProperty(const std::string& name, const std::string& value) {
  const ComPtr<IDispatch> dispatch = dispatch_of(component_.get());
  if (!dispatch) return E_NOINTERFACE;
  Variant arguments[] = {Variant::ansi(value)};
  const std::u16string wide = ansi_to_wide(name);
  return invoke_by_name(dispatch.get(), wide.c_str(), DISPATCH_PROPERTYPUT, arguments, nullptr);
}

HRESULT ComponentHost::GetProperty(const std::string& name, std::string* value) {
  const ComPtr<IDispatch> dispatch = dispatch_of(component_.get());
  if (!dispatch) return E_NOINTERFACE;
  Variant result;
  const std::u16string wide = ansi_to_wide(name);
  if (const HRESULT hr = invoke_by_name(dispatch.get(), wide.c_str(), DISPATCH_PROPERTYGET, {}, &result); FAILED(hr)) {
    return hr;
  }
  Variant text;
  if (const HRESULT hr = VariantChangeType(&text, &result, 0, VT_BSTR); FAILED(hr)) return hr;
  *value = ansi_from_bstr(text.bstrVal);
  return S_OK;
}

HRESULT ComponentHost::Execute(Dictionary* order, Dictionary* context, LONG* error_level) {
  if (!component_) return E_POINTER;
  return component_->Execute(order, context, 0, error_level);
}

}  // namespace orderpipe
