// The pop-up message on a terminal (alternate screen, colours, wait for a key or the time-out),
// its fall-back to standard error and the system log, and the fatal stop.
//
// Nothing here touches the heap: the fatal stop runs when memory is exhausted.
#include "foundation/base/popup.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <syslog.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "foundation/base/language.h"
#include "platform/os.h"

namespace foundation {
namespace {

constexpr PopupRgb kPalette[16] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};
constexpr int kBrightOffset = 8;
constexpr int kEscape = 27;
constexpr int kTabWidth = 8;
constexpr int kPressAnyKey = 1;

bool g_service_mode = false;
PopupPresenter g_presenter = nullptr;

struct ColorState {
  PopupColors colors;
  bool text_set = false;
  bool background_set = false;
  bool bright = false;
};

// Applies the parameters of one colour sequence (numbers separated by blanks or ';').
void apply_color_parameters(const char* begin, const char* end, ColorState* state) {
  const char* p = begin;
  while (p < end) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) {
      ++p;
      continue;
    }
    int value = 0;
    while (p < end && std::isdigit(static_cast<unsigned char>(*p)) && value < 1000) value = value * 10 + (*p++ - '0');
    while (p < end && std::isdigit(static_cast<unsigned char>(*p))) ++p;
    if (value == 1) {
      state->bright = true;
    } else if (value >= 30 && value <= 37) {
      state->colors.text = value - 30 + (state->bright ? kBrightOffset : 0);
      state->text_set = true;
    } else if (value >= 40 && value <= 47) {
      state->colors.background = value - 40;
      state->background_set = true;
    }
  }
}

bool terminal_attached() { return !g_service_mode && isatty(STDIN_FILENO) == 1 && isatty(STDERR_FILENO) == 1; }

// A terminal that cannot be written to has no one to tell.
void put(const char* text, size_t n) { (void)platform::write_all(STDERR_FILENO, text, n); }
void put(const char* text) { put(text, std::strlen(text)); }

void put_line_at(int row, const char* text, size_t n) {
  char move[32];
  int length = std::snprintf(move, sizeof move, "\x1b[%d;2H", row);
  put(move, static_cast<size_t>(length));
  put(text, n);
}

// Lays the text out in lines of the screen's width below a one-cell margin: breaks at the last
// blank that fits (or inside a word longer than a line), expands tabs, keeps '&' as it is.
class ScreenWriter {
 public:
  ScreenWriter(int rows, int columns) : rows_(rows) {
    width_ = static_cast<size_t>(columns > 12 ? columns - 2 : 10);
    if (width_ > sizeof line_) width_ = sizeof line_;
  }

  void write(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
      if (*p == '\n') {
        emit(used_);
      } else if (*p == '\t') {
        do add(' ');
        while (used_ % kTabWidth != 0);
      } else if (*p != '\r') {
        add(*p);
      }
    }
    if (used_ > 0) emit(used_);
  }

 private:
  void add(char c) {
    if (used_ == width_) {
      size_t cut = used_;
      while (cut > 0 && line_[cut - 1] != ' ') --cut;
      emit(cut == 0 ? used_ : cut);
      size_t blanks = 0;
      while (blanks < used_ && line_[blanks] == ' ') ++blanks;
      drop(blanks);
      if (c == ' ' && used_ == 0) return;
    }
    line_[used_++] = c;
  }

  void emit(size_t n) {
    size_t shown = n;
    while (shown > 0 && line_[shown - 1] == ' ') --shown;
    if (row_ < rows_) put_line_at(row_, line_, shown);
    ++row_;
    drop(n);
  }

  void drop(size_t n) {
    std::memmove(line_, line_ + n, used_ - n);
    used_ -= n;
  }

  char line_[512];
  size_t width_;
  size_t used_ = 0;
  int row_ = 2;
  int rows_;
};

int sgr_text(int index) { return index < kBrightOffset ? 30 + index : 90 + index - kBrightOffset; }

long elapsed_ms(const timespec& since) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - since.tv_sec) * 1000L + (now.tv_nsec - since.tv_nsec) / 1000000L;
}

// The terminal in single-key mode without echo for as long as the pop-up is shown; keys typed
// before it appeared do not close it.
class KeyboardMode {
 public:
  KeyboardMode() : restore_(tcgetattr(STDIN_FILENO, &saved_) == 0) {
    if (!restore_) return;
    termios raw = saved_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    tcflush(STDIN_FILENO, TCIFLUSH);
  }
  ~KeyboardMode() {
    if (restore_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  KeyboardMode(const KeyboardMode&) = delete;
  KeyboardMode& operator=(const KeyboardMode&) = delete;

 private:
  termios saved_{};
  bool restore_;
};

// Waits for one typed character or the time-out.
void wait_for_key(uint32_t timeout_ms) {
  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    long left = static_cast<long>(timeout_ms) - elapsed_ms(start);
    if (left <= 0) return;
    pollfd in{STDIN_FILENO, POLLIN, 0};
    int ready = poll(&in, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready > 0) {
      char key;
      platform::os().read(STDIN_FILENO, &key, 1);
    }
    return;
  }
}

void show_on_terminal(const char* text, uint32_t timeout_ms) {
  char press[80];
  msg_get(kPressAnyKey, sizeof press, press);
  char composed[4096];
  std::snprintf(composed, sizeof composed, "%s\n\n%s...", text, press);
  char plain[sizeof composed];
  PopupColors colors;
  popup_parse_colors(composed, plain, sizeof plain, &colors);

  winsize size{};
  int rows = 24, columns = 80;
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
  }
  char start[64];
  int length = std::snprintf(start, sizeof start, "\x1b[?1049h\x1b[?25l\x1b[0;%d;%dm\x1b[2J", sgr_text(colors.text),
                             40 + colors.background);
  {
    KeyboardMode keyboard;
    put(start, static_cast<size_t>(length));
    ScreenWriter(rows, columns).write(plain);
    wait_for_key(timeout_ms);
  }
  put("\x1b[0m\x1b[2J\x1b[?25h\x1b[?1049l");
}

// Without anyone to answer: the plain text to standard error and the system log.
void report(const char* text) {
  char plain[4096];
  size_t length = popup_parse_colors(text, plain, sizeof plain, nullptr);
  put(plain, length);
  put("\n", 1);
  syslog(LOG_ERR, "%s", plain);
}

}  // namespace

const PopupRgb& popup_palette(int index) { return kPalette[index >= 0 && index < 16 ? index : 0]; }

size_t popup_parse_colors(const char* text, char* out, size_t size, PopupColors* colors) {
  ColorState state;
  size_t n = 0;
  const char* p = text;
  while (*p != '\0') {
    if (*p != kEscape) {
      if (n + 1 < size) out[n++] = *p;
      ++p;
      continue;
    }
    ++p;
    if (*p != '[') continue;
    const char* parameters = ++p;
    while (*p != '\0' && !std::isalpha(static_cast<unsigned char>(*p))) ++p;
    if (*p == 'm' && !(state.text_set && state.background_set)) apply_color_parameters(parameters, p, &state);
    if (*p != '\0') ++p;
  }
  if (size > 0) out[n] = '\0';
  if (colors != nullptr) *colors = state.colors;
  return n;
}

void popup_show(const char* text, uint32_t timeout_ms) {
  if (text == nullptr) text = "";
  if (g_presenter != nullptr && !g_service_mode)
    g_presenter(text, timeout_ms);
  else if (terminal_attached())
    show_on_terminal(text, timeout_ms);
  else
    report(text);
}

void popup_show_wait(const char* text) { popup_show(text, kPopupForever); }

void popup_set_service_mode(bool on) { g_service_mode = on; }

void popup_set_presenter(PopupPresenter presenter) { g_presenter = presenter; }

void fatal_stop(const char* text, int exit_code) {
  if (text == nullptr) text = "";
  if (terminal_attached()) {
    show_on_terminal(text, kPopupForever);
    char plain[4096];
    popup_parse_colors(text, plain, sizeof plain, nullptr);
    syslog(LOG_ERR, "%s", plain);
  } else {
    report(text);
  }
  std::fflush(nullptr);
  _exit(exit_code);
}

}  // namespace foundation
