// The main window's start-up checks, in the order the load runs them; the first failure ends them.
#include "shell/startup_checks.h"

#include <cmath>
#include <cstdio>

#include "shell/env_variable.h"
#include "shell/help_topics.h"
#include "shell/password_file.h"
#include "shell/text_file.h"

namespace shell {
namespace {

struct DirectoryKey {
  const char* ini_file;
  const char* section;
  const char* key;
  // Exactly one entry of each INI file carries this, and it must come first in that file's group,
  // because a missing file gets its own message on a marked entry alone.
  bool first_of_file;  // the read that also finds out whether the file is there
};

constexpr DirectoryKey kDirectoryKeys[] = {
    {"QLTTAX.INI", "toolkit", "TOOLKITEXE", true}, {"QLTTAX.INI", "qlttax", "QLTIN", false},
    {"QLTTAX.INI", "qlttax", "QLTOUT", false},     {"QLTTAX.INI", "qlttax", "QLTTEMP", false},
    {"QLTTAX.INI", "qlttax", "QLTAUDIT", false},   {"QLTTAX.INI", "toolkit", "TOOLKITOUT", false},
    {"QLTZIP.INI", "qltzip", "ZIPIN", true},       {"QLTZIP.INI", "qltzip", "ZIPOUT", false},
    {"QLTZIP.INI", "qltzip", "ZIPTEMP", false},
};

std::string IniFileAdvice() {
  return std::string("Select the Environment option and define a path for each ") + kCrLf +
         "environment variable. Save the settings. Then exit and restart the Toolkit.";
}

std::string DirectoryAdvice() {
  return std::string("Select the Environment option and define a path for each environment ") + kCrLf +
         "variable. Save the settings. Then exit and restart the Toolkit.";
}

std::string DisplayRefusal(const ScreenSize& screen) {
  // Holds the fixed words and two full-length ints with room to spare; snprintf would cut the text
  // rather than overrun.
  char size_line[96];
  std::snprintf(size_line, sizeof size_line, "This display is set to %d by %d .", screen.width, screen.height);
  return std::string("Ombrel Toolkit is designed to run on a display of") + kCrLf +
         "800 by 600 or 1024 by 768 pixels or larger." + kCrLf + size_line;
}

}  // namespace

// Returns at the first failure with state.ErrorMessage and the outcome filled in; once the display
// and directory checks pass, the password file's status becomes the result. A null screen skips
// the display test and leaves both size flags false.
StartupOutcome RunStartupChecks(ShellState& state, const ScreenSize* screen) {
  StartupOutcome outcome;
  state.Display800x600 = false;
  state.Display1024x768 = false;
  state.MainWindowActivated = false;
  state.FormMode = kModeMainWindow;
  state.MessageStyle = kStyleCritical;

  // Larger displays are common now; only one too small for the windows is refused.
  if (screen) {
    // One short side is enough to refuse. The return comes before any INI file is read, so
    // HelpFile is not set here.
    if (screen->width < kSmallestScreen.width || screen->height < kSmallestScreen.height) {
      outcome.LoadStatus = kFailure;
      state.ErrorMessage = DisplayRefusal(*screen);
      outcome.UnloadAfterMessage = true;
      return outcome;
    }
    // Both sides must reach the larger size: 1280 by 720 fails on height and is marked as 800 by
    // 600.
    if (screen->width >= 1024 && screen->height >= 768) {
      state.Display1024x768 = true;
    } else {
      state.Display800x600 = true;
    }
  }

  for (const DirectoryKey& entry : kDirectoryKeys) {
    // Fresh for each entry, so a key that reads nothing can't pass the directory test on the
    // previous key's path.
    std::string value;
    outcome.LoadStatus = GetEnvVariable(state, entry.section, entry.key, value, entry.ini_file);
    if (entry.first_of_file && outcome.LoadStatus == kIniFileMissing) {
      state.ErrorMessage = std::string("Unable to locate the INI file ") + entry.ini_file + "." + kCrLf + IniFileAdvice();
      outcome.commands = OpenCommands::environment_only;
      return outcome;
    }
    // An empty value names no directory, whatever the read said.
    if (outcome.LoadStatus == kKeyEmpty || !IsDirectory(value)) {
      state.ErrorMessage = std::string("Unable to locate ") + entry.key + " directory." + kCrLf + DirectoryAdvice();
      // Replaces even a successful read, so the caller sees one status for an empty value and for
      // a path that is no directory.
      outcome.LoadStatus = kKeyEmpty;
      outcome.commands = OpenCommands::environment_only;
      return outcome;
    }
    // Set as soon as this directory passes, so the help file stays known even when a later
    // directory fails.
    if (entry.first_of_file && std::string_view(entry.key) == "TOOLKITEXE") {
      state.HelpFile = JoinPath(value, kHelpFileName);
    }
  }

  outcome.LoadStatus = LoadPasswordFile(state);
  // Other statuses from the password file leave commands alone and reach the caller through
  // LoadStatus.
  if (outcome.LoadStatus == kNoPasswordFile) outcome.commands = OpenCommands::security_only;
  return outcome;
}

// Turns the pixel edges into twips and grows the form to fill the area, but does not shrink it. At
// 15 twips per pixel a width of 1024 pixels is 15360: a form 12000 wide becomes 15360, one 16000
// wide keeps its width.
FormBounds GetWorkArea(FormBounds form, const WorkArea& area, double twips_per_pixel_x, double twips_per_pixel_y) {
  const double work_width = std::round((area.right - area.left) * twips_per_pixel_x);
  const double work_height = std::round((area.bottom - area.top) * twips_per_pixel_y);
  if (form.width <= work_width) form.width = work_width;
  if (form.height <= work_height) form.height = work_height;
  form.left = 0;
  form.top = 0;
  return form;
}

}  // namespace shell
