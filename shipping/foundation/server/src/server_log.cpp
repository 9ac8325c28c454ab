// The log's ring, its paint layout, the log file and the process's log.
#include "foundation/server/server_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/os.h"

namespace foundation {
namespace {

// Sends each line to the log file if one is open, and to a ring of recent lines and a display
// callback if lines are kept. The file and the ring have separate mutexes, so a slow write does
// not hold up a reader of the ring, while level and text width are atomics read without a lock.
// log() itself does not look at the level; callers decide what is worth logging. log_layout works
// apart from this state and only computes where lines go in a window.
constexpr LogRgb kColours[kLogColours] = {
    {0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
    {128, 128, 0},   {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0},  {0, 255, 255},
    {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
};

// Log files hold what the server was asked: readable by the owner's group, not by everyone.
constexpr mode_t kLogFileMode = 0640;

}  // namespace

LogRgb log_colour(int index) { return kColours[index >= 0 && index < kLogColours ? index : 0]; }

void LogRing::add(const char* text, uint8_t colour) {
  LogLine& line = lines_[next_];
  line.colour = colour < kLogColours ? colour : kLogPlain;
  // Longer text is cut to the size of the slot and still terminated.
  std::snprintf(line.text, sizeof line.text, "%s", text);
  next_ = (next_ + 1) % kLogRingLines;
  if (held_ < kLogRingLines) ++held_;
}

const LogLine& LogRing::newest(size_t i) const {
  // Adding kLogRingLines first keeps the unsigned subtraction from wrapping when next_ is 0:
  // newest(0) is then the last slot. Callers keep i below the number of lines held, or they read
  // slots not yet filled.
  return lines_[(next_ + kLogRingLines - 1 - i % kLogRingLines) % kLogRingLines];
}

std::vector<LogLinePlace> log_layout(size_t held, int client_height, int line_height) {
  std::vector<LogLinePlace> places;
  if (line_height <= 0 || client_height <= 0) return places;
  size_t visible = static_cast<size_t>(client_height / line_height);
  size_t shown = held < visible ? held : visible;
  // Few lines are moved up to start at the top. With height 100, line height 10 and 3 lines held,
  // the shift is 6 and the newest line lies at y 20, the oldest at 0. With a full window the shift
  // is 0 and the newest lies at 80.
  int shift = held < visible ? static_cast<int>(visible - held - 1) : 0;
  for (size_t i = 0; i < shown; ++i) {
    int y = client_height - 2 * line_height - static_cast<int>(i) * line_height - shift * line_height;
    places.push_back({i, y});
  }
  return places;
}

ServerLog& ServerLog::instance() {
  static ServerLog* log = new ServerLog;  // lives until the process ends, for threads still logging
  return *log;
}

ServerLog::~ServerLog() { close_file(); }

int ServerLog::level() const { return level_.load(std::memory_order_relaxed); }

void ServerLog::set_level(int level) { level_.store(level, std::memory_order_relaxed); }

int ServerLog::text_width() const { return text_width_.load(std::memory_order_relaxed); }

void ServerLog::set_text_width(int width) { text_width_.store(width, std::memory_order_relaxed); }

std::string ServerLog::file_name() const {
  std::lock_guard<std::mutex> lock(file_mutex_);
  return file_name_;
}

void ServerLog::set_file_name(std::string name) {
  std::lock_guard<std::mutex> lock(file_mutex_);
  // A file already open stays in use; the new name counts from the next open.
  file_name_ = std::move(name);
}

bool ServerLog::open(int flags) {
  std::lock_guard<std::mutex> lock(file_mutex_);
  // The previous file is closed even when the new one cannot be opened, and an empty name leaves
  // the log without a file.
  if (fd_ >= 0) platform::os().close(fd_);
  fd_ = file_name_.empty() ? -1 : platform::os().open(file_name_.c_str(), flags | O_CLOEXEC, kLogFileMode);
  return fd_ >= 0;
}

bool ServerLog::create_file() { return open(O_RDWR | O_CREAT | O_TRUNC | O_APPEND); }

bool ServerLog::open_file_at_end() { return open(O_RDWR | O_CREAT | O_APPEND); }

void ServerLog::close_file() {
  std::lock_guard<std::mutex> lock(file_mutex_);
  if (fd_ >= 0) platform::os().close(fd_);
  fd_ = -1;
}

bool ServerLog::file_open() const {
  std::lock_guard<std::mutex> lock(file_mutex_);
  return fd_ >= 0;
}

void ServerLog::set_display(bool keep_lines, Display display) {
  std::lock_guard<std::mutex> lock(ring_mutex_);
  keep_lines_ = keep_lines;
  display_ = std::move(display);
}

void ServerLog::log(const char* text, uint8_t colour) {
  if (text == nullptr) text = "";
  {
    // This lock ends with its block, before the ring lock is taken, so the two are never held
    // together. Lines from several threads may therefore stand in a different order in the file
    // than in the ring.
    std::lock_guard<std::mutex> lock(file_mutex_);
    if (fd_ >= 0) {
      std::string line = std::string(text) + "\r\n";
      (void)platform::write_all(fd_, line.data(), line.size());  // the log has no log of its own
    }
  }
  // Shown under the ring lock, so that lines from several threads show in the ring's order.
  std::lock_guard<std::mutex> lock(ring_mutex_);
  if (!keep_lines_) return;
  ring_.add(text, colour);
  // A callback that logs or reads the ring would deadlock, as the mutex is not recursive.
  if (display_) display_(text, colour);
}

void ServerLog::read_ring(const std::function<void(const LogRing&)>& reader) const {
  std::lock_guard<std::mutex> lock(ring_mutex_);
  // The reader runs under the ring lock, so it should be brief and must not log.
  reader(ring_);
}

void srv_log(const char* text, uint8_t colour) { ServerLog::instance().log(text, colour); }

void srv_logf(uint8_t colour, const char* format, ...) {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  // Text beyond 1023 characters is cut off.
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  srv_log(text, colour);
}

int srv_log_level() { return ServerLog::instance().level(); }

}  // namespace foundation
