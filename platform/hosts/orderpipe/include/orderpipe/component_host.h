// The pipeline's side of one component: one object of a class, made through its module's class
// factory (the module loaded by path) or by ProgID through the registry; its settings put by
// property name, loaded from and saved to its stream, exchanged as a configuration dictionary; and
// Execute run on an order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orderpipe/dictionary.h"
#include "orderpipe/order_form.h"
#include "orderpipe/pipeline_component.h"
#include "platform/module.h"

namespace orderpipe {

class ComponentHost {
 public:
  ComponentHost() = default;
  ComponentHost(const ComponentHost&) = delete;
  ComponentHost& operator=(const ComponentHost&) = delete;

  // Loads the module and makes an object of the class; false with a message otherwise.
  bool Create(const std::string& module_path, REFCLSID clsid, std::string* error);

  // Makes an object of the class the ProgID is registered for; false with a message otherwise.
  bool CreateByProgId(const std::string& progid, std::string* error);

  // IPersistStreamInit: the defaults, or the settings from a saved stream; the stream as saved
  // (the object then counts as unchanged). E_NOINTERFACE for a component without it.
  HRESULT InitNew();
  HRESULT LoadStream(const std::vector<std::uint8_t>& bytes);
  HRESULT SaveStream(std::vector<std::uint8_t>* bytes);
  // S_OK when changed since the last save, S_FALSE when not.
  HRESULT IsDirty();

  // IPipelineComponentAdmin: the texts given as a dictionary; the dictionary the component makes,
  // its values as texts. E_NOINTERFACE for a component without it.
  HRESULT SetConfig(const TextPairs& values);
  HRESULT GetConfig(TextPairs* values);

  // Puts a property by name, the text converted to the property's type.
  HRESULT SetProperty(const std::string& name, const std::string& value);
  // Reads a property by name as text.
  HRESULT GetProperty(const std::string& name, std::string* value);

  HRESULT Execute(Dictionary* order, Dictionary* context, LONG* error_level);

  IPipelineComponent* component() const { return component_.get(); }

 private:
  platform::Module module_;
  ComPtr<IPipelineComponent> component_;  // released before the module goes
};

}  // namespace orderpipe
