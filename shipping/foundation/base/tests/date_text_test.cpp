// Dates as texts: every output layout, the input layouts with their two-digit years, and the
// refusal of dates and times that do not exist.
#include <gtest/gtest.h>

#include <string>

#include "foundation/base/date.h"

namespace foundation {
namespace {

// Checks date_format and date_parse, which both choose a layout by number, against fixed texts.
// This helper makes a DateLong at midnight, and the tests add a time by setting the low 16 bits.
// The month and day names are shared state that the last test replaces and then puts back.
DateLong day(int year, int month, int d) {
  return date_to_long(DateRec{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(d), 0, 0, 0, 0});
}

// The result is copied into a std::string before the local buffer goes out of scope.
std::string format(int layout, DateLong value, const DateRec* date = nullptr) {
  char text[kDateTextSize];
  return date_format(layout, value, date, text, sizeof text);
}

TEST(DateText, EveryLayoutOfOneDate) {
  const DateLong value = day(1998, 2, 5) | (10 << 8) | 7;  // a Thursday, 10:07
  // The position in this array is the layout number. Numbers 0 and 16 have no layout and give an
  // empty text. Layout 15 is the year and the day of the year: 5 February is 31 + 5, so "98036".
  const char* expected[] = {
      "",        "Thu, Feb 5, 1998", "05Feb98",     "020598",       "Thu",        "2/5/98",
      "10:07",   "Feb 5, 1998",      "Thu, Feb 5, 1998 10:07",      "Feb  5, 1998", "980205",
      "19980205", "2/5/1998",        "02051998",    "02-05-1998",   "98036",      "",
  };
  for (int layout = 0; layout <= 16; ++layout) EXPECT_EQ(format(layout, value), expected[layout]) << layout;
}

TEST(DateText, TwoDigitYearsKeepTheirLeadingZero) {
  EXPECT_EQ(format(5, day(2005, 12, 31)), "12/31/05");
  // Without its leading zeros this would shrink to "1" and could not be read back by position.
  EXPECT_EQ(format(15, day(2000, 1, 1)), "00001");
  EXPECT_EQ(format(15, day(2000, 12, 31)), "00366");
}

TEST(DateText, RecordIsUsedWhenTheValueIsZero) {
  // Month 13 and weekday 9 have no name and print as dashes, while the day and the year are still
  // written.
  DateRec date{1998, 13, 5, 1, 2, 0, 9};
  EXPECT_EQ(format(1, 0, &date), "---, --- 5, 1998");
  EXPECT_EQ(format(6, 0, &date), "1:02");
  DateRec thursday{1998, 2, 5, 0, 0, 0, 5};
  char text[kDateTextSize];
  EXPECT_STREQ(date_format_default(thursday, text, sizeof text), "Thu, Feb 5, 1998");
  EXPECT_EQ(format(15, 0, &thursday), "98036");
  // With neither a value nor a record there is still a text, built on day 0.
  EXPECT_EQ(format(7, 0, nullptr), "Jan 0, 1980");
}

TEST(DateText, OutputIsCutToTheBuffer) {
  char text[6];
  // Six bytes hold five characters and the terminator.
  EXPECT_STREQ(date_format(1, day(1998, 2, 5), nullptr, text, sizeof text), "Thu, ");
}

// One input text with its layout; a value of 0 means the text must be refused.
struct ParseCase {
  int layout;
  const char* text;
  DateLong value;
};

TEST(DateText, ParsesEveryInputLayout) {
  // Two-digit years turn over between 89 and 90: "900101" is 1990, while "690916" is 2069. In
  // layout 15, "00060" is 29 February, since 31 + 29 is 60.
  const ParseCase cases[] = {
      {3, "020598", day(1998, 2, 5)},       {3, " 20598", day(1998, 2, 5)},
      {5, "2/5/98", day(1998, 2, 5)},       {5, "2-5-1998", day(1998, 2, 5)},
      {5, "02//05--98", day(1998, 2, 5)},   {6, "10:07", (10 << 8) | 7u},
      {9, "Feb 5 1998", day(1998, 2, 5)},   {9, "  Feb   5   1998", day(1998, 2, 5)},
      {10, "980205", day(1998, 2, 5)},      {13, "02051998", day(1998, 2, 5)},
      {14, "02-05-1998", day(1998, 2, 5)},  {15, "98036", day(1998, 2, 5)},
      {15, "00366", day(2000, 12, 31)},     {15, "00060", day(2000, 2, 29)},
      {10, "000229", day(2000, 2, 29)},     {10, "900101", day(1990, 1, 1)},
      {10, "690916", day(2069, 9, 16)},     {5, "9/16/69", day(2069, 9, 16)},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(date_parse(c.layout, c.text), c.value) << c.layout << " " << c.text;
}

TEST(DateText, RefusesTextsThatNameNoDate) {
  // Layout 15 depends on the length of the year: "98366" asks for day 366 of 1998, which has 365,
  // though "00366" is accepted for 2000. Layout 1 can be written but not read.
  const ParseCase cases[] = {
      {3, "023098", 0},     // 30 February
      {3, "130198", 0},     // month 13
      {10, "990229", 0},    // 1999 is no leap year
      {5, "4/31/98", 0},    // 31 April
      {5, "2/5", 0},        // no year
      {5, "2 5 98", 0},     // no separators
      {6, "24:00", 0},      // hour 24
      {6, "23:60", 0},
      {6, "7", 0},
      {9, "feb 5 1998", 0},  // names compare exactly
      {9, "--- 5 1998", 0},
      {9, "Xyz 5 1998", 0},
      {9, "Feb 5", 0},
      {13, "01011979", 0},  // before the first day
      {15, "98366", 0},
      {15, "98000", 0},
      {10, "890101", 0},    // 2089: beyond the last day a DateLong holds, not 1989
      {5, "9/17/69", 0},    // the day after the last one
      {5, "1/1/2070", 0},
      {1, "Thu, Feb 5, 1998", 0},
      {3, "", 0},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(date_parse(c.layout, c.text), c.value) << c.layout << " " << c.text;
  EXPECT_EQ(date_parse(3, nullptr), 0u);
}

TEST(DateText, NamesOfAnotherLanguage) {
  const char* french[] = {"jan", "fev", "mar", "avr", "mai", "juin", "juil", "aou", "sep", "oct", "nov", "dec"};
  const char* french_days[] = {"dim", "lun", "mar", "mer", "jeu", "ven", "sam"};
  const char* english[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char* english_days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // The names stay set after the call, so the English ones must be restored below or later tests
  // in the same process would see French.
  date_set_month_names(french);
  date_set_day_names(french_days);
  // Layout 1 prints at most three letters of a name, so "juil" appears as "jui".
  EXPECT_EQ(format(1, day(1998, 7, 2)), "jeu, jui 2, 1998");
  EXPECT_EQ(date_parse(9, "fev 5 1998"), day(1998, 2, 5));
  date_set_month_names(english);
  date_set_day_names(english_days);
  EXPECT_EQ(format(1, day(1998, 7, 2)), "Thu, Jul 2, 1998");
}

}  // namespace
}  // namespace foundation
