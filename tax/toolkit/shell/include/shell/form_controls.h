// The state of a form's controls by name, as the form's logic leaves it for its view: enabled,
// visible, caption, text, value (a toggle's 0 or 1, a list's selected position, -1 none), the
// left position the logic moved it to, the longest text a box takes, whether a box is read only,
// and a list's items. A form declares its controls up front; a lookup of any other name is a
// fault of the program and throws, so a misspelt name never becomes a control of its own.
#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct Control {
  bool enabled = true;
  bool visible = true;
  std::string caption;
  std::string text;
  int value = 0;
  int left = -1;       // a left position in twips the logic moved the control to, -1 for the design's
  int max_length = 0;  // 0: no limit
  bool read_only = false;
  bool left_aligned = false;  // captions of the nexus form's Canadian company section
  std::vector<std::string> items;
};

// A lookup of a name the form never declared.
class UnknownControl : public std::logic_error {
 public:
  explicit UnknownControl(std::string_view name);
};

class FormControls {
 public:
  FormControls() = default;
  FormControls(std::initializer_list<std::string_view> names) { Declare(names); }

  // Adds each name with the defaults; a name declared before keeps its state.
  void Declare(std::initializer_list<std::string_view> names);
  void Declare(std::span<const std::string_view> names);
  void Declare(std::string_view name);

  // The declared control of that name; UnknownControl for any other.
  Control& operator[](std::string_view name);
  const Control& operator[](std::string_view name) const;
  // The control, or null when the form declares none of that name (a view's widget the logic
  // leaves alone).
  const Control* Find(std::string_view name) const;
  bool enabled(std::string_view name) const { return (*this)[name].enabled; }
  bool visible(std::string_view name) const { return (*this)[name].visible; }
  // An option or check box that is set.
  bool set(std::string_view name) const { return (*this)[name].value == 1; }
  const std::map<std::string, Control, std::less<>>& all() const { return controls_; }

  // Enables or disables each named control.
  void Enable(std::initializer_list<std::string_view> names, bool enabled);

 private:
  std::map<std::string, Control, std::less<>> controls_;
};

}  // namespace shell
