// Whether a display (X11 or Wayland) or a chosen Qt platform is there.
#include "platform/qt_display.h"

#include <cstdlib>

namespace platform {
namespace {

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool qt_display_available() { return set("QT_QPA_PLATFORM") || set("WAYLAND_DISPLAY") || set("DISPLAY"); }

}  // namespace platform
