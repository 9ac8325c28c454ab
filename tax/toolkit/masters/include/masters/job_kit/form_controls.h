// The state of a job form's controls by name, as the form's logic leaves it for its view:
// enabled, visible, caption and value (an option's or check box's 0 or 1). The lists' rows and
// bars are held by the lists themselves (state_lists.h, product_list.h).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace job_kit {

struct Control {
  bool enabled = true;
  bool visible = true;
  std::string caption;
  int value = 0;
  int left = -1;  // a left position in twips the logic moved the control to, -1 for the design's
};

class FormControls {
 public:
  // The control of that name, made with the defaults on first use.
  Control& operator[](std::string_view name);
  // The control, or null when the form has none of that name.
  const Control* Find(std::string_view name) const;
  bool enabled(std::string_view name) const;
  bool visible(std::string_view name) const;
  // An option or check box that is set.
  bool set(std::string_view name) const;
  const std::map<std::string, Control, std::less<>>& all() const { return controls_; }

  // Enables or disables each named control.
  void Enable(std::initializer_list<std::string_view> names, bool enabled);

 private:
  std::map<std::string, Control, std::less<>> controls_;
};

}  // namespace job_kit
