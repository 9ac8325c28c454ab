// Session keys: time text and thread number, never repeated on a thread.
#include "kit/session_key.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

namespace paykit {
namespace {

// English names whatever the process locale.
constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

unsigned long thread_number() { return static_cast<unsigned long>(::syscall(SYS_gettid)); }

// Seconds and nanoseconds of the wall clock.
timespec wall_clock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

}  // namespace

std::string FormatSessionKey(std::time_t when, unsigned long thread) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d #%lu", kDays[local.tm_wday % 7],
                kMonths[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                local.tm_year + 1900, thread);
  return text;
}

std::string NextSessionKey() {
  // Two seals within one second would share the key, and so the cipher keys and IV.
  thread_local std::time_t last_second = -1;
  timespec now = wall_clock();
  while (now.tv_sec == last_second) {
    const timespec rest{0, 1000000000L - now.tv_nsec};
    nanosleep(&rest, nullptr);
    now = wall_clock();
  }
  last_second = now.tv_sec;
  return FormatSessionKey(now.tv_sec, thread_number());
}

}  // namespace paykit
