// Serial line settings as termios holds them (a pty keeps only part of the line state, so the
// mapping is checked on its own), and a plain file opened as a port.
#include "platform/serial.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

namespace {

using namespace platform::serial;

TEST(Serial, SettingsMapOntoTermios) {
  struct Case {
    const char* name;
    LineSettings settings;
    tcflag_t set, clear;
  } cases[] = {
      {"none 8 1", {9600, Parity::none, 8, StopBits::one}, CS8, PARENB | CSTOPB | CMSPAR},
      {"even 7", {9600, Parity::even, 7, StopBits::one}, PARENB | CS7, PARODD | CMSPAR},
      {"odd 6 two", {9600, Parity::odd, 6, StopBits::two}, PARENB | PARODD | CS6 | CSTOPB, CMSPAR},
      {"mark", {9600, Parity::mark, 8, StopBits::one}, PARENB | PARODD | CMSPAR | CS8, 0},
      {"space", {9600, Parity::space, 8, StopBits::one}, PARENB | CMSPAR | CS8, PARODD},
      {"one and a half with 5", {9600, Parity::none, 5, StopBits::one_and_half}, CS5 | CSTOPB, 0},
      {"hardware flow", {9600, Parity::none, 8, StopBits::one, true}, CRTSCTS | CS8, 0},
  };
  for (const Case& c : cases) {
    termios t{};
    t.c_cflag = PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;  // whatever the device had
    ASSERT_TRUE(line_termios(c.settings, &t)) << c.name;
    EXPECT_EQ(t.c_cflag & c.set, c.set) << c.name;
    EXPECT_EQ(t.c_cflag & c.clear, 0u) << c.name;
    EXPECT_EQ(t.c_cflag & CSIZE, c.set & CSIZE) << c.name;
  }
  LineSettings soft;
  soft.xon_output = soft.xon_input = true;
  soft.xon_char = 1;
  termios t{};
  ASSERT_TRUE(line_termios(soft, &t));
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), static_cast<tcflag_t>(IXON | IXOFF));
  EXPECT_EQ(t.c_cc[VSTART], 1);
  EXPECT_EQ(t.c_cc[VSTOP], 19);
}

TEST(Serial, SettingsTermiosCannotHoldAreRefused) {
  for (const LineSettings& s : {LineSettings{12345}, LineSettings{9600, Parity::none, 9},
                                LineSettings{9600, Parity::none, 8, StopBits::one_and_half}}) {
    termios t{};
    errno = 0;
    EXPECT_FALSE(line_termios(s, &t));
    EXPECT_EQ(errno, EINVAL);
  }
}

TEST(Serial, AFileIsAPortWithoutALine) {
  char dir[] = "/tmp/serial_test_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/port", link = std::string(dir) + "/link";
  std::ofstream(file) << "abc";
  SerialPort port;
  EXPECT_FALSE(port.open(std::string(dir) + "/missing"));  // never created
  ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
  EXPECT_FALSE(port.open(link));  // never through a link
  ASSERT_TRUE(port.open(file));
  EXPECT_FALSE(port.is_terminal());
  EXPECT_TRUE(port.apply(LineSettings{12345}));  // no line to set up
  uint32_t queued = 0;
  ASSERT_TRUE(port.queued(&queued));
  EXPECT_EQ(queued, 3u);
  char buffer[8];
  size_t got = 0;
  ASSERT_TRUE(port.read(buffer, sizeof buffer, 1000, &got));
  EXPECT_EQ(std::string(buffer, got), "abc");
  port.close();
  std::system((std::string("rm -rf ") + dir).c_str());
}

}  // namespace
