// The event log: events that a service reports under its source name go to the system log
// (syslog, facility daemon), the type giving the priority, the strings the text.
//
// The one call that writes a log entry is in an overridable table, as os() is for files, so that
// tests see what would be logged without reading the system's log.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Event types.
inline constexpr uint16_t EVENTLOG_SUCCESS = 0x0;
inline constexpr uint16_t EVENTLOG_ERROR_TYPE = 0x1;
inline constexpr uint16_t EVENTLOG_WARNING_TYPE = 0x2;
inline constexpr uint16_t EVENTLOG_INFORMATION_TYPE = 0x4;

struct SyslogCalls {
  // Writes one entry: a syslog priority (LOG_ERR, ...), the program's name and the text.
  void (*write)(int priority, const char* ident, const char* text);
};

// The live table; starts with the real syslog.
SyslogCalls& syslog_calls();

// Saves the table and puts it back when the scope ends.
class SyslogOverride {
 public:
  SyslogOverride() : saved_(syslog_calls()) {}
  ~SyslogOverride() { syslog_calls() = saved_; }
  SyslogOverride(const SyslogOverride&) = delete;
  SyslogOverride& operator=(const SyslogOverride&) = delete;

 private:
  SyslogCalls saved_;
};

class EventSource {
 public:
  explicit EventSource(std::string_view source) : source_(source) {}

  // Logs "[<event id>] " and the strings joined by blanks, line breaks and other control
  // characters as blanks (one event stays one line); false, logging nothing, for an unknown type.
  [[nodiscard]] bool report(uint16_t type, uint32_t event_id, std::span<const std::string_view> strings);

 private:
  std::string source_;
};

}  // namespace platform
