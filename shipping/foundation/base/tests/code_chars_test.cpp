// Digits from the file-name-safe character set.
#include "foundation/base/code_chars.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

// Checks the digit set in both directions against a written-out list, then the limits of the base.
TEST(CodeChars, TheSetInOrder) {
  const char set[] = "!#$%'()-0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ_`{}~";
  for (int i = 0; i < kCodeCharCount; ++i) {
    EXPECT_EQ(txt_code_char(i, kCodeCharCount), static_cast<unsigned char>(set[i])) << i;
    EXPECT_EQ(txt_code_index(set[i], kCodeCharCount), i) << set[i];
  }
}

TEST(CodeChars, OutOfRange) {
  EXPECT_EQ(txt_code_char(0, 1), 255);
  EXPECT_EQ(txt_code_char(0, 51), 255);
  EXPECT_EQ(txt_code_char(10, 10), 255);
  EXPECT_EQ(txt_code_char(-1, 10), 255);
  // Eight punctuation characters precede '0', so digit 9 is '1'.
  EXPECT_EQ(txt_code_char(9, 10), '1');
  EXPECT_EQ(txt_code_index('0', 9), 8);
  EXPECT_EQ(txt_code_index('0', 8), -1);
  EXPECT_EQ(txt_code_index('!', 1), -1);
  EXPECT_EQ(txt_code_index('a', 50), -1);
  // A base beyond the 50 characters is accepted in this direction, while txt_code_char answers 255
  // for base 51.
  EXPECT_EQ(txt_code_index('~', 60), 49);
}

}  // namespace
}  // namespace foundation
