// What a server keeps of its log window in the registry, under HKEY_LOCAL_MACHINE
// "Software\Dravenport\<caption>": "FONT" (a 60-byte LOGFONT) and "PLACEMENT" (five 32-bit
// fields), both binary and little-endian; and "LOGDIR", the directory of the default log file.
// Values that are missing or of another size read as the defaults.
#pragma once

#include <cstdint>
#include <string>

namespace foundation {

struct LogFont {
  int32_t height;
  int32_t width;
  int32_t escapement;
  int32_t orientation;
  int32_t weight;
  uint8_t italic;
  uint8_t underline;
  uint8_t strike_out;
  uint8_t char_set;
  uint8_t out_precision;
  uint8_t clip_precision;
  uint8_t quality;
  uint8_t pitch_and_family;
  char face_name[32];
};
static_assert(sizeof(LogFont) == 60);

inline constexpr int32_t kShowNormal = 0;
inline constexpr int32_t kShowMinimised = 1;
inline constexpr int32_t kShowMaximised = 2;
inline constexpr int32_t kDefaultPosition = INT32_MIN;  // the system chooses

struct WindowPlacement {
  int32_t show_state;
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
};
static_assert(sizeof(WindowPlacement) == 20);

// The smallest window the desktop allows.
inline constexpr int32_t kMinWindowWidth = 112;
inline constexpr int32_t kMinWindowHeight = 27;

// "Software\Dravenport\<caption>".
std::string server_registry_key(const std::string& caption);

// Stored font, or all zero with height 14 and face "Fixedsys".
LogFont read_log_font(const std::string& caption);
void write_log_font(const std::string& caption, const LogFont& font);
// The line height of a font: its absolute height.
int log_font_line_height(const LogFont& font);

// Stored placement (width and height at least the minimum), or show state 0 and the system's
// default position and size.
WindowPlacement read_window_placement(const std::string& caption);
// Writes "PLACEMENT" only when it differs from the stored one; true when it wrote.
[[nodiscard]] bool save_window_placement(const std::string& caption, const WindowPlacement& placement);

// "LOGDIR", or the program's directory when it is not set.
std::string server_log_directory(const std::string& caption);

}  // namespace foundation
