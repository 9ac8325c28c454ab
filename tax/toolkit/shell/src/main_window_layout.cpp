#include "shell/main_window_layout.h"

#include <cmath>

namespace shell {

MainLayout LayOutMainWindow(int inner_width, int height, int logo_width, int logo_height) {
  MainLayout layout;
  layout.exit_left = static_cast<int>(std::lround(inner_width * 0.9));
  layout.logo_left = (inner_width - logo_width) / 2;
  // One logo height above the centred position.
  layout.logo_top = (height - logo_height) / 2 - logo_height;
  layout.picture_height = height;
  layout.toolbar_width = inner_width;
  return layout;
}

Point CentreOn(int main_inner_width, int main_height, int width, int height) {
  return {(main_inner_width - width) / 2, (main_height - height) / 2};
}

}  // namespace shell
