// The full-screen pop-up message and the fatal stop.
//
// A program with windows shows pop-ups in a window (popup_set_presenter). Otherwise, on a
// terminal the pop-up covers the screen in its colours with the caller's text and
// "Press any key..." (library message 1) until a key is typed or the time-out passes. Without a
// terminal, or in service mode, nobody could answer it: the text goes to standard error and the
// system log and the call returns at once. Texts may carry colour sequences (ESC [ ... m).
#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

inline constexpr uint32_t kPopupForever = 2147483647;

struct PopupRgb {
  uint8_t red, green, blue;
};

// Colours as indexes into the sixteen-colour palette: 0 to 7 normal, 8 to 15 bright.
struct PopupColors {
  int text = 15;       // white
  int background = 0;  // black
};

const PopupRgb& popup_palette(int index);

// Copies text into out (size bytes, always ended) without its escape sequences and takes the
// colours from the first colour sequences; gives the length written.
size_t popup_parse_colors(const char* text, char* out, size_t size, PopupColors* colors);

void popup_show(const char* text, uint32_t timeout_ms);
void popup_show_wait(const char* text);

// Set by a program running as a service: pop-ups never wait for a key there.
void popup_set_service_mode(bool on);

// Shows a pop-up (the caller's text, without "Press any key") and returns when it is closed.
using PopupPresenter = void (*)(const char* text, uint32_t timeout_ms);
// Set by a program that shows windows; null goes back to the terminal. Not used in service mode.
void popup_set_presenter(PopupPresenter presenter);

// Shows text (waiting for a key only where someone can press one), logs it, and ends the
// process with exit_code. Uses no heap, so it works when memory has run out.
[[noreturn]] void fatal_stop(const char* text, int exit_code);

}  // namespace foundation
