// The add dialog of an attribute mapping: the merchant object's attribute and the order form
// element it maps to, both required.
#pragma once

#include <string>

namespace dmmscsconfig {

inline constexpr const char* kProgramTitle = "DMMSCSConfig";

class AddAttributeModel {
 public:
  explicit AddAttributeModel(std::string attribute_type) : AttribType(std::move(attribute_type)) {}

  std::string Caption() const { return "Add " + AttribType + " Attribute"; }
  std::string AttributeLabel() const { return "Dravenport.Merchant " + AttribType + " Attribute"; }
  // The message that refuses OK, empty when the dialog may close.
  std::string OK(const std::string& attribute, const std::string& element);
  void Cancel() {
    DMAttribute.clear();
    MSCSElement.clear();
  }

  std::string AttribType;
  std::string DMAttribute;
  std::string MSCSElement;
};

}  // namespace dmmscsconfig
