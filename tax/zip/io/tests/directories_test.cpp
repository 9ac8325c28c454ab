// QLTZIP.INI's directory keys, the sharing setting and the texts of failures to find them.
#include <string>

#include "zip_test_env.h"

namespace zipio::testing {
namespace {

using DirectoriesTest = ZipTest;

// Index kZipIn leads to ZIPIN and kZipOut to ZIPOUT. The loop shows that any other index tried,
// even -1, falls to ZIPTEMP and is not refused.
TEST_F(DirectoriesTest, JoinsEachIndexWithItsKey) {
  write_ini("[QLTZIP]\nZIPIN=/data/in\nZIPOUT=/data/out\nZIPTEMP=/data/tmp\n");
  PathBuffer path;
  ASSERT_TRUE(zipio_get_dir("zipstapd", path, kZipIn));
  EXPECT_STREQ(path, "/data/in/zipstapd");
  ASSERT_TRUE(zipio_get_dir("zipindx", path, kZipOut));
  EXPECT_STREQ(path, "/data/out/zipindx");
  for (int other : {2, 3, -1}) {
    ASSERT_TRUE(zipio_get_dir("x", path, other));
    EXPECT_STREQ(path, "/data/tmp/x");
  }
}

// The file has the section but not the key. The text is checked in two pieces, its beginning and
// the part after the line number, so that the test does not depend on where in the source the
// error was recorded.
TEST_F(DirectoriesTest, AMissingKeyNamesItInTheEnvironmentText) {
  write_ini("[QLTZIP]\nZIPOUT=/data/out\n");
  PathBuffer path;
  EXPECT_FALSE(zipio_get_dir("zipstapd", path, kZipIn));
  EXPECT_EQ(zipio_last_error().kind(), io_kind::setting);
  EXPECT_EQ(zipio_last_error().operation(), IoOp::reading_env);
  const std::string text = error_text();
  EXPECT_EQ(text.rfind("*** Error (line ", 0), 0u) << text;
  EXPECT_NE(text.find(" - zipio) when reading environment variable 'ZIPIN' - Not Found"), std::string::npos) << text;
}

TEST_F(DirectoriesTest, APathPastTwoHundredFiftyFiveCharactersIsTooLong) {
  // The leading slash replaces one letter, so the directory stays at 250 characters. With the
  // separator, an eight-letter name makes 259, which is refused, and a four-letter name makes
  // exactly 255, the longest path that fits.
  const std::string long_dir(250, 'd');
  write_ini("[QLTZIP]\nZIPIN=/" + long_dir.substr(1) + "\n");
  PathBuffer path;
  EXPECT_FALSE(zipio_get_dir("zipstapd", path, kZipIn));  // 250 + 1 + 8
  EXPECT_NE(error_text().find("'ZIPIN' - File Name Too Long"), std::string::npos) << error_text();
  EXPECT_TRUE(zipio_get_dir("abcd", path, kZipIn));  // 250 + 1 + 4 = 255
  EXPECT_EQ(std::string(path).size(), 255u);
}

TEST_F(DirectoriesTest, ADirectoryOnceFoundIsKeptThoughTheFileChanges) {
  PathBuffer path;
  ASSERT_TRUE(zipio_get_dir("zipstapd", path, kZipIn));
  // The new setting goes directly into the file after the first lookup, and the second lookup must
  // still give the old directory.
  std::ofstream(root_ / "QLTZIP.INI") << "[QLTZIP]\nZIPIN=/elsewhere\n";
  ASSERT_TRUE(zipio_get_dir("zipstapd", path, kZipIn));
  EXPECT_EQ(std::string(path), in_ + "/zipstapd");
}

// Both cases of Y and T count as yes, and so does 1. An empty value and a missing key both mean
// not shared.
TEST_F(DirectoriesTest, ShareSettingTakesOnlyItsFirstCharacter) {
  const struct {
    const char* ini;
    bool shared;
  } cases[] = {
      {"BT_SHARE=yes", true}, {"BT_SHARE=Y", true},   {"BT_SHARE=1", true},  {"BT_SHARE=true", true},
      {"BT_SHARE=T", true},   {"BT_SHARE=no", false}, {"BT_SHARE=0", false}, {"BT_SHARE=", false},
      {"", false},
  };
  for (const auto& c : cases) {
    write_ini(std::string("[QLTZIP]\n") + c.ini + "\n");
    EXPECT_EQ(zipio_share_mode(), c.shared) << c.ini;
  }
}

}  // namespace
}  // namespace zipio::testing
