// The pipeline's side of one component: the component's module loaded by path, one object of a
// class made through the module's class factory, its settings put by property name, and Execute
// run on an order.
#pragma once

#include <string>

#include "orderpipe/dictionary.h"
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
