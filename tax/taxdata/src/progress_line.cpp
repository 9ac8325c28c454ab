// The progress area of a batch tool's window, blanked before new progress text.
#include "taxdata/progress_line.h"

#include <string>

namespace taxdata {

void show_progress_line(platform::HWND window) {
  if (!window) return;
  static const std::string kBlanks(499, ' ');
  for (int y : {80, 120, 160}) window->draw_text(100, y, kBlanks);
}

}  // namespace taxdata
