// Command-line switches in an argument vector and in one text.
#include "foundation/base/switches.h"

#include <gtest/gtest.h>

#include <string>

namespace foundation {
namespace {

// Looks up one-letter switches, ignoring case, in an argument vector and in a whole command line.
// The value may be joined to the letter or follow as the next word, unless that word is itself a
// switch. In the vector, null means absent and an empty text means present without a value. In the
// text form the return value tells the two apart.
TEST(Switches, InTheArgumentVector) {
  const char* args[] = {"PKGQUOTE", "-d3", "-L", "server.log", "-p", "-n", "-b", "40", "-w"};
  char* const* argv = const_cast<char* const*>(args);
  int argc = 9;
  EXPECT_STREQ(txt_get_switch(argc, argv, 'd'), "3");
  EXPECT_STREQ(txt_get_switch(argc, argv, 'l'), "server.log");
  EXPECT_STREQ(txt_get_switch(argc, argv, 'p'), "");  // the next argument is another switch
  EXPECT_STREQ(txt_get_switch(argc, argv, 'N'), "");
  EXPECT_STREQ(txt_get_switch(argc, argv, 'b'), "40");
  EXPECT_STREQ(txt_get_switch(argc, argv, 'w'), "");  // last argument
  EXPECT_EQ(txt_get_switch(argc, argv, 'x'), nullptr);
  const char* program[] = {"-d9", "-"};
  EXPECT_EQ(txt_get_switch(2, const_cast<char* const*>(program), 'd'), nullptr);  // argument 0 is the program
}

TEST(Switches, InACommandLineText) {
  char value[16] = "untouched";
  EXPECT_EQ(txt_find_switch("PKGQUOTE  -d 3\t-lserver.log -n", 'D', value, sizeof value, 1), 1);
  EXPECT_STREQ(value, "3");
  EXPECT_EQ(txt_find_switch("PKGQUOTE -d 3 -lserver.log -n", 'l', value, sizeof value, 1), 1);
  EXPECT_STREQ(value, "server.log");
  EXPECT_EQ(txt_find_switch("PKGQUOTE -p -n", 'p', value, sizeof value, 1), 1);
  // The earlier "server.log" is cleared when the switch has no value.
  EXPECT_STREQ(value, "");
  // A caller that only asks whether the switch is there may pass no buffer.
  EXPECT_EQ(txt_find_switch("PKGQUOTE -n", 'n', nullptr, 0, 1), 1);
  // The last argument decides whether the first word is skipped as the program name. With 1 the
  // leading -x is passed over, with 0 it counts.
  EXPECT_EQ(txt_find_switch("-x PKGQUOTE", 'x', value, sizeof value, 1), 0);
  EXPECT_EQ(txt_find_switch("-x PKGQUOTE", 'x', value, sizeof value, 0), 1);
  EXPECT_STREQ(value, "PKGQUOTE");
  char small[4];
  EXPECT_EQ(txt_find_switch("p -lverylongname", 'l', small, sizeof small, 1), 1);
  // The value is cut to three characters and a terminator, and the switch still counts as found.
  EXPECT_STREQ(small, "ver");
  EXPECT_EQ(txt_find_switch("", 'l', small, sizeof small, 0), 0);
}

}  // namespace
}  // namespace foundation
