// Postal codes and phone numbers in their fixed forms.
#include "foundation/base/postal_phone.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace foundation {
namespace {

// Checks that postal codes and phone numbers are rewritten in place into their fixed forms, and
// that a result too long for the buffer leaves it untouched. Postal cases pass through this
// helper, whose buffer has spare room because the raw text, blanks included, can be longer than
// the result.
std::string zip(const char* text) {
  char buffer[kZipTextSize + 8];
  std::strcpy(buffer, text);
  EXPECT_EQ(txt_zip_format(buffer, sizeof buffer), 1);
  return buffer;
}

TEST(PostalCodes, Forms) {
  // Without a dash the digits fill the nine places from the left, and zeros follow.
  EXPECT_EQ(zip("123"), "12300-0000");
  EXPECT_EQ(zip("123456789"), "12345-6789");
  // With a dash each side is filled with zeros on its left: 1234 becomes 01234 and 5 becomes 0005.
  EXPECT_EQ(zip("1234-5"), "01234-0005");
  EXPECT_EQ(zip("60601"), "60601-0000");
  EXPECT_EQ(zip("60601-1234"), "60601-1234");
  EXPECT_EQ(zip(" 6 0 6 0 1 - 9 "), "60601-0009");
  EXPECT_EQ(zip(""), "00000-0000");
  EXPECT_EQ(zip("1"), "00100-0000");
  // Surplus digits are dropped from the end of their own side, so 67 does not move over the dash.
  EXPECT_EQ(zip("1234567-89"), "12345-0089");
  EXPECT_EQ(zip("12345-678901"), "12345-6789");
}

TEST(PostalCodes, SmallBufferIsLeftAlone) {
  char buffer[4] = "123";
  EXPECT_EQ(txt_zip_format(buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "123");
}

TEST(PostalCodes, Number) {
  EXPECT_EQ(txt_zip_number("12345-6789"), 123456789u);
  EXPECT_EQ(txt_zip_number("00000-0001"), 1u);
  // Only the full form of five digits, dash and four digits is read. Anything else gives 0.
  EXPECT_EQ(txt_zip_number("12345"), 0u);
  EXPECT_EQ(txt_zip_number("1234-56789"), 0u);
}

struct PhoneCase {
  const char* text;
  int mode;
  int result;
  const char* formatted;
};

TEST(PhoneNumbers, Forms) {
  const PhoneCase cases[] = {
      {"312 555 1212 ext 4", 2, 1, "(312) 555-1212"},
      {"5551212", 2, 1, "555-1212"},
      {"0123", 2, 1, ""},
      {"1-312-555-1212", 2, 1, "(312) 555-1212"},
      {"312.555.1212 x99", 1, 1, "3125551212"},
      {"(312) 055-1212", 1, 0, "3120551212"},
      {"(312) 555-1212", 3, 1, "3125551212"},
      {"(312) 555-1212", 0, 1, "(312) 555-1212"},
      {"", 2, 1, ""},
  };
  for (const PhoneCase& c : cases) {
    char buffer[kPhoneTextSize];
    std::strcpy(buffer, c.text);
    // The result and the text are separate: "(312) 055-1212" in mode 1 returns 0, yet the buffer
    // still receives its ten digits.
    EXPECT_EQ(txt_format_phone(buffer, c.mode, sizeof buffer), c.result) << c.text << "/" << c.mode;
    EXPECT_STREQ(buffer, c.formatted) << c.text << "/" << c.mode;
  }
}

TEST(PhoneNumbers, OnlyTheFirstTwentyCharactersCount) {
  // Mode 3 does not stop at ten digits, so the cut after twenty becomes visible: the closing 999
  // is lost.
  char buffer[40] = "31255512120000000000999";
  EXPECT_EQ(txt_format_phone(buffer, 3, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "31255512120000000000");
}

TEST(PhoneNumbers, ResultThatDoesNotFitIsNotWritten) {
  // "555-1212" needs nine bytes with its terminator, one more than the buffer has.
  char buffer[8] = "5551212";
  EXPECT_EQ(txt_format_phone(buffer, 2, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "5551212");
}

}  // namespace
}  // namespace foundation
