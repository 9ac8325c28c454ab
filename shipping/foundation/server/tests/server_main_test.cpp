// The fatal end: the fatal-error line in the log, as a service also the event under the caption
// with the code as its identifier, and exit code 1; a message box only outside a service.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/server/server_log.h"
#include "foundation/server/server_main.h"
#include "foundation/server/server_settings.h"
#include "platform/eventlog.h"
#include "scratch_files.h"

namespace {

using namespace foundation;

// record_event has no parameter for a path, so the test passes it here. It must be set before
// EXPECT_EXIT, because the child process takes its value from the parent.
std::string g_events;

// Events go to a file because the fatal end runs in the child process of a death test, whose
// memory the parent never sees. Appending makes a second event show up as an extra line.
void record_event(int, const char* ident, const char* text) {
  FILE* out = std::fopen(g_events.c_str(), "a");
  if (out == nullptr) return;
  std::fprintf(out, "%s|%s\n", ident, text);
  std::fclose(out);
}

TEST(ServerFatal, AServiceReportsTheFatalErrorToTheEventLogAndEndsWithOne) {
  ScratchFiles scratch;
  g_events = scratch.path("events");
  std::string log_file = scratch.path("fatal.log");
  // The settings, the log file name and the event hook are changed inside the statement, so they
  // affect the child alone and do not leak into later tests.
  EXPECT_EXIT(
      {
        ServerSettings& settings = ServerSettings::instance();
        settings.service_mode = true;
        settings.caption = "pkgquote";
        ServerLog::instance().set_file_name(log_file);
        ASSERT_TRUE(ServerLog::instance().create_file());
        platform::syslog_calls().write = record_event;
        srv_report_fatal(128, "Server not ready due to invalid configuration");
      },
      ::testing::ExitedWithCode(1), "");
  // The event carries the code in brackets before the same text the log gets. The line feed here
  // comes from record_event, while the CR LF in the log file comes from the log.
  EXPECT_EQ(scratch.read("events"),
            "pkgquote|[128] Fatal Error: Code 128, Msg \"Server not ready due to invalid configuration\"\n");
  EXPECT_EQ(scratch.read("fatal.log"), "Fatal Error: Code 128, Msg \"Server not ready due to invalid configuration\"\r\n");
}

// service_mode is left as it is: the test above set it in its child process, not in this one.
TEST(ServerFatal, OutsideAServiceNoEventIsWritten) {
  ScratchFiles scratch;
  g_events = scratch.path("events");
  EXPECT_EXIT(
      {
        ServerSettings::instance().caption = "pkgquote";
        platform::syslog_calls().write = record_event;
        srv_report_fatal(0, "No server IPC available.");
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(scratch.read("events"), "");
}

}  // namespace
