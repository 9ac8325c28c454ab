// Where the main window's toolbar controls sit, converted from the designed twips at 15 twips a
// pixel, and how the window lays itself out when its size changes.
#pragma once

namespace shell {

inline constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

constexpr Rect FromTwips(int left, int top, int width, int height) {
  return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

inline constexpr int kToolbarHeight = TwipsToPixels(480);
inline constexpr Rect kEnvironmentButton = FromTwips(120, 60, 1335, 295);
inline constexpr Rect kSecurityButton = FromTwips(1920, 60, 975, 295);
inline constexpr Rect kDomicaButton = FromTwips(3480, 60, 975, 295);
inline constexpr Rect kExitButton = FromTwips(10920, 60, 975, 295);
// The hover labels, in the window below the toolbar.
inline constexpr Rect kEnvironmentLabel = FromTwips(600, 480, 990, 255);
inline constexpr Rect kSecurityLabel = FromTwips(2280, 480, 630, 255);
inline constexpr Rect kDomicaLabel = FromTwips(3960, 480, 570, 255);

struct MainLayout {
  int exit_left = 0;        // the Exit button's left edge
  int logo_left = 0;        // the logo inside the main picture
  int logo_top = 0;
  int picture_height = 0;   // pbxMDIMain
  int toolbar_width = 0;    // pbxToolBar
};

// The layout for a window of inner width and height, with the logo's size.
MainLayout LayOutMainWindow(int inner_width, int height, int logo_width, int logo_height);

// A window centred on the main window: the splash, the About window and the sign-in dialog.
struct Point {
  int x = 0;
  int y = 0;
};
Point CentreOn(int main_inner_width, int main_height, int width, int height);

}  // namespace shell
