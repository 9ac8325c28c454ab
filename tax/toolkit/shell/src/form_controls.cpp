#include "shell/form_controls.h"

namespace shell {

UnknownControl::UnknownControl(std::string_view name)
    : std::logic_error("the form has no control named \"" + std::string(name) + "\"") {}

void FormControls::Declare(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) Declare(name);
}

void FormControls::Declare(std::span<const std::string_view> names) {
  for (std::string_view name : names) Declare(name);
}

void FormControls::Declare(std::string_view name) {
  if (controls_.find(name) == controls_.end()) controls_.emplace(std::string(name), Control{});
}

Control& FormControls::operator[](std::string_view name) {
  const auto found = controls_.find(name);
  if (found == controls_.end()) throw UnknownControl(name);
  return found->second;
}

const Control& FormControls::operator[](std::string_view name) const {
  const auto found = controls_.find(name);
  if (found == controls_.end()) throw UnknownControl(name);
  return found->second;
}

const Control* FormControls::Find(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : &found->second;
}

void FormControls::Enable(std::initializer_list<std::string_view> names, bool enabled) {
  for (std::string_view name : names) (*this)[name].enabled = enabled;
}

}  // namespace shell
