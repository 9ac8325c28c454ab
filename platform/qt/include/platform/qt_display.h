// Whether windows can be shown: a display to show them on, or a Qt platform chosen outright
// (QT_QPA_PLATFORM, as tests choose offscreen). Without either, programs use console windows.
#pragma once

namespace platform {

bool qt_display_available();

}  // namespace platform
