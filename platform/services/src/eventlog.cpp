// Event sources over syslog: the text of an event, and the real writer behind syslog_calls().
#include "platform/eventlog.h"

#include <syslog.h>

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

// openlog keeps the ident for later calls, so each entry opens and closes under one lock.
void real_write(int priority, const char* ident, const char* text) {
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  ::openlog(ident, LOG_PID, LOG_DAEMON);
  ::syslog(priority, "%s", text);
  ::closelog();
}

bool priority_of(uint16_t type, int* priority) {
  switch (type) {
    case EVENTLOG_ERROR_TYPE: *priority = LOG_ERR; return true;
    case EVENTLOG_WARNING_TYPE: *priority = LOG_WARNING; return true;
    case EVENTLOG_SUCCESS:
    case EVENTLOG_INFORMATION_TYPE: *priority = LOG_INFO; return true;
    default: return false;
  }
}

}  // namespace

SyslogCalls& syslog_calls() {
  static SyslogCalls table{real_write};
  return table;
}

bool EventSource::report(uint16_t type, uint32_t event_id, std::span<const std::string_view> strings) {
  int priority = 0;
  if (!priority_of(type, &priority)) return false;
  char head[16];
  std::snprintf(head, sizeof head, "[%u]", event_id);
  std::string text = head;
  for (std::string_view part : strings) {
    text += ' ';
    for (char c : part) text += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
  }
  syslog_calls().write(priority, source_.c_str(), text.c_str());
  return true;
}

}  // namespace platform
