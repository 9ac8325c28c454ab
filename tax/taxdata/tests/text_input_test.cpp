// The line reader and the counted text reader on LF and CR LF files.
#include <string>
#include <vector>

#include "platform/os.h"
#include "taxdata/text_input.h"
#include "test_env.h"

namespace taxdata {
namespace {

using testing::TaxdataTest;

class TextInputTest : public TaxdataTest {
 protected:
  // Every field the line reader gives for the file, read n characters at a time.
  std::vector<std::string> lines(const std::string& bytes, std::size_t n) {
    const std::string path = (root_ / "input").string();
    write_file(path, bytes);
    TextInput in;
    EXPECT_TRUE(in.open(path.c_str()));
    std::vector<std::string> out;
    std::string field(n, '?');
    while (in.read_line(field.data(), n) == n) out.push_back(field);
    EXPECT_TRUE(in.at_end());
    EXPECT_FALSE(in.failed());
    return out;
  }
};

TEST_F(TextInputTest, LinesAreCutAndPadded) {
  using V = std::vector<std::string>;
  const struct {
    const char* bytes;
    V expected;
  } cases[] = {
      {"ab\ncd\n", V{"ab   ", "cd   "}},
      {"ab\r\ncd\r\n", V{"ab   ", "cd   "}},
      {"ab\rx\n", V{"ab   "}},            // cut at the carriage return
      {"\n\n", V{"     ", "     "}},      // empty lines are blank fields
      {"abcde\n", V{"abcde"}},            // full width
      {"abcde\r\nfg\r\n", V{"abcde", "fg   "}},  // full width with CR LF: no empty line after it
      {"abcdef\nx\n", V{"abcde", "     ", "x    "}},  // one longer: its piece of 6 then the rest
      {"abcdefghijklm\n", V{"abcde", "ghijk", "m    "}},  // pieces of n + 1, the last of each dropped
      {"last", V{"last "}},              // no line end at the end of the file
      {"", V{}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines(c.bytes, 5), c.expected) << c.bytes;
}

TEST_F(TextInputTest, CountedReadsTakeCrLfAsOneLineFeed) {
  const std::string path = (root_ / "audit").string();
  write_file(path, "abc\r\ndef\nxy\rz\r\n");
  TextInput in;
  ASSERT_TRUE(in.open(path.c_str()));
  char buf[4];
  ASSERT_EQ(in.read_text(buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), "abc\n");
  ASSERT_EQ(in.read_text(buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), "def\n");
  ASSERT_EQ(in.read_text(buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), "xy\rz");  // a lone carriage return is data
  ASSERT_EQ(in.read_text(buf, 4), 1u);
  EXPECT_EQ(buf[0], '\n');
  EXPECT_EQ(in.read_text(buf, 4), 0u);
}

TEST_F(TextInputTest, AReadErrorEndsTheLinesAndIsReported) {
  const std::string path = (root_ / "input").string();
  write_file(path, "ab\ncd\n");
  TextInput in;
  ASSERT_TRUE(in.open(path.c_str()));
  platform::OsOverride restore;
  platform::os().read = [](int, void*, size_t) -> ssize_t {
    errno = EIO;
    return -1;
  };
  char field[5];
  EXPECT_EQ(in.read_line(field, 5), 0u);
  EXPECT_TRUE(in.failed());
  EXPECT_EQ(in.error_number(), EIO);
  EXPECT_FALSE(in.at_end());
}

TEST_F(TextInputTest, AMissingFileDoesNotOpen) {
  TextInput in;
  EXPECT_FALSE(in.open((root_ / "none").c_str()));
  EXPECT_EQ(errno, ENOENT);
  char field[5];
  EXPECT_EQ(in.read_line(field, 5), 0u);
}

}  // namespace
}  // namespace taxdata
