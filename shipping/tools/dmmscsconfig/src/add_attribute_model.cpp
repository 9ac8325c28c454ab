/*
 * Stores both entries before checking them, attribute first, and returns the refusal text, or an
 * empty string when both are filled.
 */
#include "add_attribute_model.h"

namespace dmmscsconfig {

std::string AddAttributeModel::OK(const std::string& attribute, const std::string& element) {
  DMAttribute = attribute;
  MSCSElement = element;
  if (attribute.empty()) return "Enter a value for the Dravenport.Merchant attribute";
  if (element.empty()) return "Enter a value for the MSCS Order Form element";
  return "";
}

}  // namespace dmmscsconfig
