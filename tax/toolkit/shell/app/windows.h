// The toolkit program on a display: the splash, then the main window and its forms.
#pragma once

namespace toolkit_app {

// The splash's time on screen: $TOOLKIT_SPLASH_MS milliseconds when set to a number, else 3000.
int SplashMilliseconds();

// Runs the program's windows until it ends; the program's exit code.
int RunWindows(int argc, char** argv);

}  // namespace toolkit_app
