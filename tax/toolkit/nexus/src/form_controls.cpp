/*
 * Looks up a form's controls by name: the subscript adds a default control for an unknown name,
 * while Find returns null and adds nothing.
 */
#include "nexus/form_controls.h"

namespace nexus {

Control& FormControls::operator[](std::string_view name) {
  const auto found = controls_.find(name);
  if (found != controls_.end()) return found->second;
  return controls_.emplace(std::string(name), Control{}).first->second;
}

const Control* FormControls::Find(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : &found->second;
}

}  // namespace nexus
