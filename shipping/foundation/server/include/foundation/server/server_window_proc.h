// The log window's behaviour, apart from the toolkit that shows it: the close request with its
// questions, the menu commands and their check marks, the numbered messages (timers and
// announcements), and the font kept in the registry. The Qt log window and the console and
// hidden windows of console and service mode all run it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/server/server_window_settings.h"

namespace platform {
class Window;
}

namespace foundation {

class ServerLog;
class ServerSettings;

// Menu commands.
inline constexpr int kCommandFont = 10000;
inline constexpr int kCommandLogFile = 10001;
inline constexpr int kCommandDebugOff = 10011;  // 10012 to 10014: levels 2 to 4
inline constexpr int kCommandLevel4 = 10014;
inline constexpr int kCommandLevelBase = 10010;

inline constexpr char kMenuFont[] = "&Font Selection...";
inline constexpr char kMenuDebugLevel[] = "&Debug Level";
inline constexpr char kMenuDebugOff[] = "Debug Off";
inline constexpr char kMenuLogFile[] = "&Log File";

inline constexpr char kQuitQuestion[] = "Are you sure you want to quit?";

class ServerWindowProc {
 public:
  ServerWindowProc(ServerSettings& settings, ServerLog& log) : settings_(settings), log_(log) {}

  // A close request: true when the window is to go. As a service at once; while the server is
  // live with no client, after a Yes to the question; with clients attached only once the
  // forced-quit flag is set, a refusal naming them shown otherwise.
  bool close_requested(platform::Window& owner);

  // The log file and level commands (the font command is the toolkit's dialog, then
  // font_chosen).
  void command(int id);
  // The level command that carries the check mark (Debug Off for level 1).
  int checked_level_command() const;
  bool log_file_checked() const;

  // Keeps the chosen font ("FONT") and gives its line height.
  int font_chosen(const LogFont& font);

  // WM_TIMER calls the program's timer handler; the announcement message is handled as
  // handle_announcement says. Other messages give 0.
  intptr_t message(uint32_t message, uintptr_t wparam, intptr_t lparam);

 private:
  ServerSettings& settings_;
  ServerLog& log_;
};

}  // namespace foundation
