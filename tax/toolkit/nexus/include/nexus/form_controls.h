// The state of a form's controls by name, as the form's logic leaves it for its view: enabled,
// visible, caption, text, value (a toggle's 0 or 1, a list's selected position, -1 none), the
// longest text a box takes, whether a box is read only, and a list's items.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nexus {

struct Control {
  bool enabled = true;
  bool visible = true;
  std::string caption;
  std::string text;
  int value = 0;
  int max_length = 0;  // 0: no limit
  bool read_only = false;
  bool left_aligned = false;  // captions of the company section's Canadian form
  std::vector<std::string> items;
};

class FormControls {
 public:
  // The control of that name, made with the defaults on first use.
  Control& operator[](std::string_view name);
  // The control, or null when the form has none of that name.
  const Control* Find(std::string_view name) const;
  const std::map<std::string, Control, std::less<>>& all() const { return controls_; }

 private:
  std::map<std::string, Control, std::less<>> controls_;
};

}  // namespace nexus
