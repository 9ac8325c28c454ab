#include "masters/job_kit/form_controls.h"

namespace job_kit {

Control& FormControls::operator[](std::string_view name) {
  const auto found = controls_.find(name);
  if (found != controls_.end()) return found->second;
  return controls_.emplace(std::string(name), Control{}).first->second;
}

const Control* FormControls::Find(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : &found->second;
}

bool FormControls::enabled(std::string_view name) const {
  const Control* control = Find(name);
  return control == nullptr || control->enabled;
}

bool FormControls::visible(std::string_view name) const {
  const Control* control = Find(name);
  return control == nullptr || control->visible;
}

bool FormControls::set(std::string_view name) const {
  const Control* control = Find(name);
  return control != nullptr && control->value == 1;
}

void FormControls::Enable(std::initializer_list<std::string_view> names, bool enabled) {
  for (std::string_view name : names) (*this)[name].enabled = enabled;
}

}  // namespace job_kit
