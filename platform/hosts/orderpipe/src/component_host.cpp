// Making a component from its module and calling it.
#include "orderpipe/component_host.h"

#include "platform/com/activation.h"
#include "platform/com/ansi.h"
#include "platform/com/guid.h"
#include "platform/com/persist.h"
#include "platform/com/stream.h"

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

bool ComponentHost::CreateByProgId(const std::string& progid, std::string* error) {
  CLSID clsid{};
  if (const HRESULT hr = clsid_from_progid(progid, &clsid); FAILED(hr)) {
    *error = "no class is registered as " + progid + " (" + hex(hr) + ")";
    return false;
  }
  if (const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IPipelineComponent::iid,
                                          component_.put_void());
      FAILED(hr)) {
    *error = "the class " + guid_to_string(clsid) + " of " + progid + " made no pipeline component (" + hex(hr) + ")";
    return false;
  }
  return true;
}

namespace {

template <typename Interface>
ComPtr<Interface> interface_of(IPipelineComponent* component) {
  ComPtr<Interface> found;
  if (component != nullptr) component->QueryInterface(Interface::iid, found.put_void());
  return found;
}

}  // namespace

HRESULT ComponentHost::InitNew() {
  const ComPtr<IPersistStreamInit> persist = interface_of<IPersistStreamInit>(component_.get());
  return persist ? persist->InitNew() : E_NOINTERFACE;
}

HRESULT ComponentHost::LoadStream(const std::vector<std::uint8_t>& bytes) {
  const ComPtr<IPersistStreamInit> persist = interface_of<IPersistStreamInit>(component_.get());
  if (!persist) return E_NOINTERFACE;
  const ComPtr<MemoryStream> stream = MemoryStream::make(bytes);
  if (!stream) return E_OUTOFMEMORY;
  return persist->Load(stream.get());
}

HRESULT ComponentHost::SaveStream(std::vector<std::uint8_t>* bytes) {
  const ComPtr<IPersistStreamInit> persist = interface_of<IPersistStreamInit>(component_.get());
  if (!persist) return E_NOINTERFACE;
  const ComPtr<MemoryStream> stream = MemoryStream::make();
  if (!stream) return E_OUTOFMEMORY;
  if (const HRESULT hr = persist->Save(stream.get(), 1); FAILED(hr)) return hr;
  *bytes = stream->bytes();
  return S_OK;
}

HRESULT ComponentHost::IsDirty() {
  const ComPtr<IPersistStreamInit> persist = interface_of<IPersistStreamInit>(component_.get());
  return persist ? persist->IsDirty() : E_NOINTERFACE;
}

HRESULT ComponentHost::SetConfig(const TextPairs& values) {
  const ComPtr<IPipelineComponentAdmin> admin = interface_of<IPipelineComponentAdmin>(component_.get());
  if (!admin) return E_NOINTERFACE;
  ComPtr<Dictionary> dictionary = Dictionary::make();
  for (const auto& [name, value] : values) {
    if (const HRESULT hr = dictionary->set_text(name, value); FAILED(hr)) return hr;
  }
  return admin->SetConfigData(dictionary.get());
}

HRESULT ComponentHost::GetConfig(TextPairs* values) {
  const ComPtr<IPipelineComponentAdmin> admin = interface_of<IPipelineComponentAdmin>(component_.get());
  if (!admin) return E_NOINTERFACE;
  ComPtr<IDispatch> made;
  if (const HRESULT hr = admin->GetConfigData(made.put()); FAILED(hr)) return hr;
  ComPtr<IDictionary> dictionary;
  if (const HRESULT hr = made.query(&dictionary); FAILED(hr)) return hr;
  LONG count = 0;
  if (const HRESULT hr = dictionary->get_Count(&count); FAILED(hr)) return hr;
  TextPairs read;
  for (LONG i = 0; i < count; ++i) {
    Bstr name;
    if (const HRESULT hr = dictionary->get_Key(i, name.out()); FAILED(hr)) return hr;
    Variant value;
    if (const HRESULT hr = dictionary->get_Value(name.get(), &value); FAILED(hr)) return hr;
    read.emplace_back(name.ansi(), ValueText(value));
  }
  *values = std::move(read);
  return S_OK;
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
