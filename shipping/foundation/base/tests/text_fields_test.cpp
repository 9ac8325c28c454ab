// Fixed-width fields, trimming, abbreviation, character checks and replacement.
#include "foundation/base/text_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace foundation {
namespace {

// Exercises the text helpers one by one on small buffers, mostly in place. The cases fix the edges
// callers depend on: whether a width counts the terminator, what is cut when a text is too long,
// which characters count as blank, and what an empty text gives. Functions that return a pointer
// are checked through it, which also shows whether it is the target or the source.
TEST(TextFields, CopyMax) {
  char target[6];
  EXPECT_STREQ(str_copy_max(target, "abcdefgh", 5), "abcde");
  EXPECT_STREQ(str_copy_max(target, "ab", 5), "ab");
  EXPECT_STREQ(str_copy_max(target, "abc", 0), "");
}

TEST(TextFields, Padding) {
  char out[16];
  EXPECT_STREQ(txt_pad_right(out, "abc", 6, '.'), "abc...");
  EXPECT_STREQ(txt_pad_right(out, "abcdefgh", 4, '.'), "abcd");
  EXPECT_STREQ(txt_pad_left(out, "42", 5, '0'), "00042");
  // Padding on the left still cuts on the right, so a number that is too long loses its last
  // digits.
  EXPECT_STREQ(txt_pad_left(out, "123456", 4, '0'), "1234");
  EXPECT_STREQ(txt_pad_left(out, "", 3, '*'), "***");
}

TEST(TextFields, Center) {
  char out[16] = "untouched";
  char text[] = "  abc \t";
  EXPECT_EQ(txt_center(out, text, 8), out);
  // The blanks around abc are trimmed first. That leaves five columns to fill, two on the left and
  // three on the right, as the odd one goes to the right.
  EXPECT_STREQ(out, "  abc   ");
  char odd[] = "ab";
  EXPECT_STREQ(txt_center(out, odd, 5), " ab  ");
  char wide[] = "twelve chars";
  std::strcpy(out, "untouched");
  // A text wider than the field is not copied: the source pointer comes back and the target keeps
  // its old content. Callers must use the returned pointer.
  EXPECT_EQ(txt_center(out, wide, 10), wide);
  EXPECT_STREQ(out, "untouched");
}

TEST(TextFields, Abbreviate) {
  struct Case {
    const char* text;
    size_t n;
    const char* result;
  };
  // Letters are dropped from the end backwards, one class after another, until the text fits.
  // "Hello World" at 6 loses o, o and e, then the blank, which leaves "HllWrld" at 7, and then the
  // d. Capitals stay longest, and a text that is too short is filled with blanks.
  const Case cases[] = {
      {"abc", 6, "abc   "},
      {"Shipping Room", 10, "Shippng Rm"},  // vowels nearest the end go first
      {"Shipping Room", 9, "Shppng Rm"},
      {"Ship Room", 7, "Ship Rm"},
      {"Ship Room", 5, "ShpRm"},  // then white space
      {"ABCD EFGH", 4, "ABCD"},
      {"Hello World", 8, "Hll Wrld"},
      {"Hello World", 6, "HllWrl"},  // then other lower-case letters
      {"abcdefgh", 8, "abcdefgh"},
  };
  for (const Case& c : cases) {
    char text[32];
    std::strcpy(text, c.text);
    EXPECT_STREQ(txt_abbreviate(text, c.n), c.result) << c.text << "/" << c.n;
    EXPECT_EQ(std::strlen(text), c.n);
  }
}

TEST(TextFields, Trimming) {
  char a[] = "  keep \t ";
  // Only blanks and tabs at the end go, and the leading ones stay. Line ends are left to
  // txt_trim_right, as the next case shows.
  EXPECT_STREQ(txt_trim_blanks(a), "  keep");
  char b[] = "x\r\n\v\f";
  EXPECT_STREQ(txt_trim_blanks(b), "x\r\n\v\f");
  EXPECT_STREQ(txt_trim_right(b), "x");
  char c[] = "\t\n  left";
  EXPECT_STREQ(txt_trim_left(c), "left");
  char d[] = " a b\tc\r\nd ";
  EXPECT_STREQ(txt_remove_white(d), "abcd");
  char e[] = "   ";
  EXPECT_STREQ(txt_trim_left(e), "");
  EXPECT_EQ(txt_is_blank_char(' '), 1);
  EXPECT_EQ(txt_is_blank_char('\t'), 1);
  EXPECT_EQ(txt_is_blank_char('\n'), 0);
}

TEST(TextFields, SameLettersAndDigits) {
  EXPECT_EQ(txt_same_alnum("P.O. Box 12", "po box12"), 1);
  // Punctuation is skipped on both sides, so a text made only of dashes equals an empty one.
  EXPECT_EQ(txt_same_alnum("", "--"), 1);
  EXPECT_EQ(txt_same_alnum("abc", "abcd"), 0);
  EXPECT_EQ(txt_same_alnum("a1", "1a"), 0);
}

TEST(TextFields, ReplaceAll) {
  char text[32] = "a-b-c";
  // The search goes on after the inserted text, so the new dashes are not replaced again.
  EXPECT_EQ(txt_replace_all("-", "--", text, sizeof text), 2);
  EXPECT_STREQ(text, "a--b--c");
  EXPECT_EQ(txt_replace_all("--", "", text, sizeof text), 2);
  EXPECT_STREQ(text, "abc");
  // An empty search text matches nothing and leaves the text alone.
  EXPECT_EQ(txt_replace_all("", "x", text, sizeof text), 0);
  char tight[6] = "aaa";
  // Each replacement adds one character. Two of them make five, which with the terminator fills
  // the six bytes, so the third is not made and not counted.
  EXPECT_EQ(txt_replace_all("a", "bb", tight, sizeof tight), 2);
  EXPECT_STREQ(tight, "bbbba");
}

TEST(TextFields, CharacterChecks) {
  EXPECT_EQ(txt_is_digits("0123"), 1);
  // An empty text passes, so a caller that needs at least one digit has to check for that itself.
  EXPECT_EQ(txt_is_digits(""), 1);
  EXPECT_EQ(txt_is_digits("12a"), 0);
  EXPECT_EQ(txt_is_number("-12.5"), 1);
  EXPECT_EQ(txt_is_number(""), 1);
  EXPECT_EQ(txt_is_number("1e5"), 0);
  EXPECT_EQ(txt_is_digits_n("123abc", 3), 1);
  // The fourth character is the a. With a count of 3 it is never looked at.
  EXPECT_EQ(txt_is_digits_n("123abc", 4), 0);
}

TEST(TextFields, BlanksAndCapitals) {
  char text[] = " a b\tc  ";
  EXPECT_STREQ(txt_remove_blanks(text), "ab\tc");
  char mixed[] = "Ab9-z\xe9";
  // Only the ASCII letters change, so the byte e9 stays as it is.
  EXPECT_STREQ(txt_upper(mixed), "AB9-Z\xe9");
}

TEST(TextFields, CompareWithoutCase) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // The last two pairs show that letters are compared as lower case: "[" and "_" lie between the
  // capitals and the small letters, and both sort before any letter.
  const Case cases[] = {
      {"Standard", "STANDARD", 0}, {"", "", 0},       {"abc", "abd", -1}, {"abd", "ABC", 1},
      {"ab", "abc", -1},           {"abc", "AB", 1},  {"[", "a", -1},     {"A", "_", 1},
  };
  for (const Case& c : cases) {
    int result = txt_compare_nocase(c.a, c.b);
    // Only the sign of the result is relied on, so it is reduced to -1, 0 or 1.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
  }
}

TEST(TextFields, CompareLeadingCharactersWithoutCase) {
  struct Case {
    const char* a;
    const char* b;
    // An upper limit, not a required length: "ab" against "ab" with 10 stops at the end of the
    // texts and is equal. With 0 nothing is compared, which also counts as equal.
    size_t n;
    int sign;
  } cases[] = {
      {"print", "PRINT_SPEED", 5, 0},  {"print_speed", "PRINT_SPEED", 11, 0}, {"", "DARKNESS", 0, 0},
      {"PRINT ", "PRINT_SPEED", 6, -1}, {"abc", "abd", 2, 0},                 {"abc", "abd", 3, -1},
      {"ab", "ab", 10, 0},              {"ab", "abc", 10, -1},                {"b", "A", 1, 1},
  };
  for (const Case& c : cases) {
    int result = txt_compare_n_nocase(c.a, c.b, c.n);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b << " / " << c.n;
  }
}

TEST(TextFields, ToLong) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"12", 12},   {"  \t-7x", -7},      {"+5", 5},           {"", 0},
      {"abc", 0},   {"- 3", 0},           {"1.9", 1},          {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},
  };
  // Reading stops at the first character that does not fit, so "1.9" gives 1, and "- 3" gives 0
  // because the digit must follow the sign directly. Values out of range stop at the 32-bit
  // limits.
  for (const Case& c : cases) EXPECT_EQ(txt_to_long(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace foundation
