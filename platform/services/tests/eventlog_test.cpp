// The event log: what an event source hands to syslog (through the overridable table), by type.
#include "platform/eventlog.h"

#include <syslog.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

struct Entry {
  int priority;
  std::string ident;
  std::string text;
};

std::vector<Entry>& written() {
  static std::vector<Entry> entries;
  return entries;
}

class EventLog : public ::testing::Test {
 protected:
  void SetUp() override {
    written().clear();
    syslog_calls().write = [](int priority, const char* ident, const char* text) {
      written().push_back(Entry{priority, ident, text});
    };
  }
  SyslogOverride restore_;
};

TEST_F(EventLog, AFatalErrorBecomesOneErrorLine) {
  EventSource source("pkgquote");
  std::string_view strings[] = {"Fatal Error: Code 0, Msg \"No server IPC available.\""};
  EXPECT_TRUE(source.report(EVENTLOG_ERROR_TYPE, 0, strings));
  ASSERT_EQ(written().size(), 1u);
  EXPECT_EQ(written()[0].priority, LOG_ERR);
  EXPECT_EQ(written()[0].ident, "pkgquote");
  EXPECT_EQ(written()[0].text, "[0] Fatal Error: Code 0, Msg \"No server IPC available.\"");
}

TEST_F(EventLog, TypesGivePrioritiesAndUnknownTypesLogNothing) {
  struct Case {
    uint16_t type;
    int priority;
  };
  EventSource source("pkgquote");
  std::string_view strings[] = {"text"};
  for (const Case& c : {Case{EVENTLOG_ERROR_TYPE, LOG_ERR}, Case{EVENTLOG_WARNING_TYPE, LOG_WARNING},
                        Case{EVENTLOG_INFORMATION_TYPE, LOG_INFO}, Case{EVENTLOG_SUCCESS, LOG_INFO}}) {
    written().clear();
    EXPECT_TRUE(source.report(c.type, 12, strings));
    ASSERT_EQ(written().size(), 1u) << c.type;
    EXPECT_EQ(written()[0].priority, c.priority) << c.type;
  }
  written().clear();
  EXPECT_FALSE(source.report(0x3, 12, strings));
  EXPECT_FALSE(source.report(0x8, 12, strings));
  EXPECT_TRUE(written().empty());
}

TEST_F(EventLog, StringsJoinOnOneLine) {
  EventSource source("pkgquote");
  std::string_view strings[] = {"first\r\nline", std::string_view("nul\0inside", 10), "\x1b[31mred"};
  EXPECT_TRUE(source.report(EVENTLOG_WARNING_TYPE, 338, strings));
  ASSERT_EQ(written().size(), 1u);
  EXPECT_EQ(written()[0].text, "[338] first  line nul inside  [31mred");
  written().clear();
  EXPECT_TRUE(source.report(EVENTLOG_WARNING_TYPE, 7, {}));
  EXPECT_EQ(written()[0].text, "[7]");
}

}  // namespace
