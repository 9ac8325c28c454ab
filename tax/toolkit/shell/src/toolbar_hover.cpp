#include "shell/toolbar_hover.h"

namespace shell {
namespace {

struct HoverBand {
  int x_min;
  int x_max;
};

// Open intervals of x (twips) in which each button shows its label; y is 35 < y < 70 for all.
constexpr HoverBand kBands[] = {{65, 1000}, {120, 800}, {165, 700}};

}  // namespace

void ToolbarHover::OverButton(HoverLabel button, int x_twips, int y_twips) {
  visible_.fill(false);
  const HoverBand& band = kBands[static_cast<std::size_t>(button)];
  visible_[static_cast<std::size_t>(button)] =
      band.x_min < x_twips && x_twips < band.x_max && 35 < y_twips && y_twips < 70;
}

void ToolbarHover::OverLabel(HoverLabel label) { visible_[static_cast<std::size_t>(label)] = false; }

void ToolbarHover::Reset() { visible_.fill(false); }

}  // namespace shell
