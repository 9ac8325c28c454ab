// The logic of the rate and confirm components' dialog: the merchant profile and debugging
// settings, and the three attribute mappings edited in working copies. Apply hands the component
// new copies, so that edits after Apply reach it only through the next Apply.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "mapping.h"
#include "shippipe/component_config.h"

namespace dmmscsconfig {

enum AttributeKind : int { kOrderAttributes = 0, kProductAttributes = 1, kResultAttributes = 2 };

struct AttributeControls {
  Mapping working;
  std::vector<std::string> names;  // the list's entries
  int index = -1;                  // the selected entry
  std::string element;             // the element box
  bool delete_enabled = true;
};

class ComponentDialogModel {
 public:
  explicit ComponentDialogModel(shippipe::IShippingComponentConfig* component) : component_(component) {}

  // Empty when the component's settings were read; else why not (the dialog shows what it read).
  std::string Load();
  void DebugClicked(bool checked);
  void AttributeClicked(AttributeKind kind, int index);
  void ElementLostFocus(AttributeKind kind);
  // What the add dialog returned; an empty attribute adds nothing.
  void AddMapping(AttributeKind kind, const std::string& attribute, const std::string& element);
  void DeleteClicked(AttributeKind kind);
  // Empty when the component took every setting; else the failure's description.
  std::string Apply();

  std::string profile_name;
  bool debug = false;
  std::string file_name;
  bool file_name_enabled = true;
  std::array<AttributeControls, 3> attributes;
  std::string ship_method;

 private:
  shippipe::IShippingComponentConfig* component_;
};

// The description of the failure the last call left on this thread, or its code.
std::string Describe(HRESULT hr);

}  // namespace dmmscsconfig
