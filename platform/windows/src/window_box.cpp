// Message-box styles and answers, and the desktop window that owns boxes without an owner.
#include <atomic>

#include "platform/window.h"

namespace platform {
namespace {

// Turns message-box style bits into buttons, default answers and names, and picks the window that
// shows a box. A box without an owner goes to desktop_window, which gives the window stored in the
// atomic pointer or, while that is null, a console window built on first use. The pointer does not
// own its window, so a window must be unset before it is destroyed.
std::atomic<HWND> g_desktop{nullptr};

}  // namespace

std::vector<int> message_box_buttons(unsigned style) {
  switch (style & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int message_box_default_answer(unsigned style) {
  std::vector<int> buttons = message_box_buttons(style);
  // Bits 8 to 11 hold a zero-based button index: MB_DEFBUTTON2 gives 1, which is IDNO for
  // MB_YESNO.
  size_t preselected = (style >> 8) & 0xF;
  return preselected < buttons.size() ? buttons[preselected] : buttons.front();
}

const char* message_box_answer_name(int answer) {
  switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "?";
  }
}

HWND desktop_window() {
  static ConsoleWindow console;
  HWND set = g_desktop.load();
  return set ? set : &console;
}

HWND set_desktop_window(HWND window) {
  HWND before = desktop_window();
  g_desktop.store(window);
  return before;
}

int message_box(HWND owner, std::string_view text, std::string_view caption, unsigned style) {
  return (owner ? owner : desktop_window())->message_box(text, caption, style);
}

}  // namespace platform
