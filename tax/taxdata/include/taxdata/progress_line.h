// Clearing the progress text that the batch tools paint into their caller's window.
#pragma once

#include "platform/window.h"

namespace taxdata {

// Paints a line of 499 blanks at x 100 on each of y 80, 120 and 160.
void show_progress_line(platform::HWND window);

}  // namespace taxdata
