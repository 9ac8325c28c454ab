// The server log: lines with a colour index, written to the log file (each ended by "\r\n") and
// kept in the log window's ring of the last 150 lines, from any thread.
//
// The file is divided into:
// - the colours of the lines and their red-green-blue values;
// - LogLine and LogRing, the window's lines, and the layout that paints them bottom-up;
// - ServerLog, the process's log: level, level-4 text width, log file, ring and the display
//   that shows new lines (the log window, or standard error in console mode).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace foundation {

// --- Colours ---

inline constexpr uint8_t kLogPlain = 0;     // black
inline constexpr uint8_t kLogReady = 2;     // dark green
inline constexpr uint8_t kLogWrite = 3;     // teal
inline constexpr uint8_t kLogError = 4;     // dark red
inline constexpr uint8_t kLogRead = 5;      // purple
inline constexpr uint8_t kLogConnect = 8;   // grey
inline constexpr uint8_t kLogStartup = 9;   // blue
inline constexpr int kLogColours = 16;

struct LogRgb {
  uint8_t red, green, blue;
};
// The colour of an index (indexes outside 0..15 read as black).
LogRgb log_colour(int index);

// --- The window's lines ---

inline constexpr size_t kLogLineText = 255;  // 254 characters and the NUL
inline constexpr size_t kLogRingLines = 150;

struct LogLine {
  uint8_t colour;
  char text[kLogLineText];
};
static_assert(sizeof(LogLine) == 256);

// Not locked: ServerLog guards it.
class LogRing {
 public:
  // Stores the line (cut to 254 characters) in place of the oldest once 150 are held.
  void add(const char* text, uint8_t colour);
  size_t held() const { return held_; }
  // The i-th newest line (0 = newest); i below held().
  const LogLine& newest(size_t i) const;

 private:
  LogLine lines_[kLogRingLines] = {};
  size_t next_ = 0;
  size_t held_ = 0;
};

// Where a line of the ring is painted: its top at y, x = 4.
struct LogLinePlace {
  size_t newest_index;  // 0 = newest
  int y;
};
inline constexpr int kLogLineX = 4;
// The newest line at client height - 2 line heights, each older one a line higher, as many as
// are held and fit; with fewer held than fit all move up so that the oldest stands at the top.
std::vector<LogLinePlace> log_layout(size_t held, int client_height, int line_height);

// --- The process's log ---

class ServerLog {
 public:
  // Shows a line that was just added (the window repaints, the console prints it).
  using Display = std::function<void(const char* text, uint8_t colour)>;

  // The process's log; tests make logs of their own.
  static ServerLog& instance();
  ServerLog() = default;
  ~ServerLog();
  ServerLog(const ServerLog&) = delete;
  ServerLog& operator=(const ServerLog&) = delete;

  int level() const;
  void set_level(int level);
  int text_width() const;
  void set_text_width(int width);

  // The log file's name; empty until set.
  std::string file_name() const;
  void set_file_name(std::string name);
  // Creates (or empties) the log file; false, leaving no file open, when it cannot.
  [[nodiscard]] bool create_file();
  // Opens the log file for appending, creating it when missing; false when it cannot.
  [[nodiscard]] bool open_file_at_end();
  void close_file();
  bool file_open() const;

  // Lines go to the ring (and the display) only while keep_lines is set: in window and console
  // mode, not as a service.
  void set_display(bool keep_lines, Display display);

  // Appends text and "\r\n" to the open log file, keeps the line and shows it.
  void log(const char* text, uint8_t colour);

  // Runs reader over the ring under its lock.
  void read_ring(const std::function<void(const LogRing&)>& reader) const;

 private:
  [[nodiscard]] bool open(int flags);

  mutable std::mutex file_mutex_;
  int fd_ = -1;
  std::string file_name_;

  mutable std::mutex ring_mutex_;
  LogRing ring_;
  bool keep_lines_ = false;
  Display display_;

  // Read by every request: no lock, each is a value of its own.
  std::atomic<int> level_{1};
  std::atomic<int> text_width_{1000};
};

// Logs text in colour; usable from every thread. It logs every line it is given: callers test
// the level.
void srv_log(const char* text, uint8_t colour);
// printf-style form of srv_log.
void srv_logf(uint8_t colour, const char* format, ...) __attribute__((format(printf, 2, 3)));
int srv_log_level();

}  // namespace foundation
