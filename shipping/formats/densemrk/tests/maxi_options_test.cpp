// DENSEMRK.INI read line by line: names as leading parts of the keys, values trimmed and taken
// without regard to case, each switch's default where its value says nothing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "maxi_options.h"

namespace densemrk {
namespace {

// Calls read_maxi_options directly on files in a fresh temporary directory, one for each test, so
// that no test sees the option file of another.
class MaxiOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the template must be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/densemrk_options_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    // The last argument 1 overwrites a value left by an earlier test, whose directory is gone by
    // then.
    setenv("WINDIR", dir_.c_str(), 1);
    setenv("REGISTRY_DIR", (dir_ + "/registry").c_str(), 1);
    setenv("PIPE_DIR", (dir_ + "/pipes").c_str(), 1);
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  MaxiOptions read(const std::string& lines) {
    const std::string name = dir_ + "/DENSEMRK.INI";
    // Binary mode keeps the CR LF ends as the cases give them, and the temporary stream is closed
    // before the file is read back.
    std::ofstream(name, std::ios::binary) << lines;
    MaxiOptions options;
    read_maxi_options(name.c_str(), options);
    return options;
  }

  std::string dir_;
};

TEST_F(MaxiOptionsTest, SwitchesAndTheMappedPrinter) {
  struct Case {
    const char* lines;
    bool n_of_n, print_intl, print_maxicode;
    uint16_t map_printer;
  } cases[] = {
      {"", true, false, true, 0},
      {"N_OF_N=  no \r\nPRINT_INTL=Yes\r\nPRINT_MAXICODE=False\r\n", false, true, false, 0},
      {"n_of_n=OFF\r\nprint_intl=on\r\nprint_maxicode=0\r\n", false, true, false, 0},
      {"N_OF_N=maybe\r\nPRINT_INTL=2\r\nPRINT_MAXICODE=\r\n", true, false, true, 0},  // neither word: defaults
      {"MAP_PRINTER= 10010 (ZPL)\r\n", true, false, true, 10010},
      {"PRINT_M=no\r\nPRINT=1\r\nMAP=10024\r\n", true, true, false, 10024},  // leading parts of the keys
      {"PRINT_INTL =1\r\nPRINT_SPEED=4\r\n", true, false, true, 0},          // blanks belong to the name
      {"N_OF_N\r\nPRINT_INTL=1\r\n", true, true, true, 0},                   // a line without "="
  };
  // The case with PRINT=1 shows how a shortened name is resolved: "PRINT" leads both PRINT_INTL
  // and PRINT_MAXICODE, yet it sets only the first, since print_maxicode keeps the "no" that
  // PRINT_M gave it. For MAP_PRINTER the number ends at the first character that is no digit, so
  // "10010 (ZPL)" gives 10010.
  for (const Case& c : cases) {
    const MaxiOptions options = read(c.lines);
    EXPECT_EQ(options.n_of_n, c.n_of_n) << c.lines;
    EXPECT_EQ(options.print_intl, c.print_intl) << c.lines;
    EXPECT_EQ(options.print_maxicode, c.print_maxicode) << c.lines;
    EXPECT_EQ(options.map_printer, c.map_printer) << c.lines;
  }
}

TEST_F(MaxiOptionsTest, ALineTooLongEndsTheReading) {
  const MaxiOptions options = read("PRINT_INTL=1\r\n" + std::string(120, 'x') + "\r\nPRINT_MAXICODE=0\r\n");
  // The line before the long one still counts. PRINT_MAXICODE=0 behind it is not read, so that
  // switch keeps its default.
  EXPECT_TRUE(options.print_intl);
  EXPECT_TRUE(options.print_maxicode);
}

TEST_F(MaxiOptionsTest, AMissingFileLeavesTheDefaults) {
  MaxiOptions options;
  read_maxi_options((dir_ + "/NONE.INI").c_str(), options);
  EXPECT_TRUE(options.n_of_n);
  EXPECT_FALSE(options.print_intl);
}

}  // namespace
}  // namespace densemrk
