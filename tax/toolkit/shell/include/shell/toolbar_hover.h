// The toolbar's hover labels: which of "Environment ", "Security" and "Domica" shows as the
// pointer moves over the buttons, the labels, the toolbar, the main picture and the window.
#pragma once

#include <array>

namespace shell {

enum class HoverLabel { Environment, Security, Domica };

class ToolbarHover {
 public:
  // The pointer at (x, y) twips from a button's top-left corner.
  void OverButton(HoverLabel button, int x_twips, int y_twips);
  void OverLabel(HoverLabel label);
  // The toolbar's background, the main picture, the window's background: every label hidden.
  void Reset();

  bool visible(HoverLabel label) const { return visible_[static_cast<std::size_t>(label)]; }

 private:
  std::array<bool, 3> visible_{};
};

}  // namespace shell
