// The log window's close request, menu commands and numbered messages.
#include "foundation/server/server_window_proc.h"

#include <cstdio>

#include "foundation/server/server_announce.h"
#include "foundation/server/server_log.h"
#include "foundation/server/server_settings.h"
#include "platform/window.h"

namespace foundation {

// Decides what the log window does with a close request, a menu command, a chosen font and a
// numbered message. The handlers work on the shared settings_ and log_: close_requested() answers
// true when the window may close, and command() changes the log's file or level. The state a menu
// shows as checked is read back from log_, so there is no second copy to keep in step.
bool ServerWindowProc::close_requested(platform::Window& owner) {
  if (settings_.service_mode) return true;
  int clients = settings_.clients();
  if (settings_.live && clients == 0) {
    int answer = owner.message_box(kQuitQuestion, settings_.title,
                                   platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
    if (answer != platform::IDYES) return false;
  }
  // Counted again because a client may attach while the question is open; it then blocks the close
  // despite the Yes.
  clients = settings_.clients();
  if (clients > 0 && !settings_.forced_quit) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "Unable to quit at this time.  There are %d client(s) attached to the server.", clients);
    owner.message_box(text, settings_.title, platform::MB_OK | platform::MB_ICONWARNING);
    return false;
  }
  return true;
}

void ServerWindowProc::command(int id) {
  if (id == kCommandLogFile) {
    if (log_.file_open()) {
      log_.close_file();
    } else {
      (void)log_.open_file_at_end();  // file_open() tells the next command whether it did
    }
  } else if (id >= kCommandDebugOff && id <= kCommandLevel4) {
    log_.set_level(id - kCommandLevelBase);
  }
}

int ServerWindowProc::checked_level_command() const { return kCommandLevelBase + log_.level(); }

bool ServerWindowProc::log_file_checked() const { return log_.file_open(); }

int ServerWindowProc::font_chosen(const LogFont& font) {
  write_log_font(settings_.caption, font);
  return log_font_line_height(font);
}

intptr_t ServerWindowProc::message(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == platform::WM_TIMER) {
    // Loaded once, so the pointer tested is the one called even if the setting changes in between.
    if (ServerTimerHandler handler = settings_.timer_handler.load()) handler(wparam);
    return 0;
  }
  uint32_t announce = settings_.announce_message.load();
  // 0 stands for no announcement message; without this test a message numbered 0 would match it.
  if (announce != 0 && message == announce) {
    // The low 16 bits of wparam are taken as a signed number: 0xFFFF arrives as -1.
    handle_announcement(settings_, log_, static_cast<int16_t>(wparam), static_cast<uint32_t>(lparam));
  }
  return 0;
}

}  // namespace foundation
