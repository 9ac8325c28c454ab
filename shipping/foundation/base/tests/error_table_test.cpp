// The error-message table: texts of the codes that servers and clients rely on, the unknown
// codes, and the number of rows.
#include "foundation/base/error_table.h"

#include <gtest/gtest.h>

#include <string>

namespace foundation {
namespace {

// Checks the table behind err_text from three sides: chosen codes with their exact texts, codes
// that must fall back to "Unknown error", and the total number of rows. The texts are compared
// letter for letter, so changing even the spelling of a row listed here fails the test.
TEST(ErrorTable, TextsOfCodes) {
  struct Case {
    int16_t code;
    const char* text;
  };
  const Case cases[] = {
      {0, "No error"},
      {1, "Invalid account number"},
      {3, "Invalid command"},
      {6, "CODs only allowed with Payment Type 'Prepaid'"},
      {99, "Invalid session id"},
      {100, "Host session is in use"},
      {102, "Invalid time value"},
      {165, "A tracking # was specifed but tracking was not requested"},
      {183, "Shipper not being used"},
      {186, "Unable to create token instance"},
      {199, "Invalid Route File"},
      {200, "Unable to register program"},
      {228, "Problem loading DLL"},
      {299, "Unknown device type"},
      {300, "Unable to format page"},
      {342, "See server window for more information"},
      {376, "Destination country requires $1 minimum customs value"},
      {389, "Disk is not blank"},
  };
  for (const Case& c : cases) EXPECT_STREQ(err_text(c.code), c.text) << c.code;
}

TEST(ErrorTable, CodesWithoutARowReadAsUnknownError) {
  // These cover gaps inside the numbering, such as 33 and 101, as well as codes outside it, such
  // as -1 and 32767.
  const int16_t codes[] = {33, 41, 101, 287, 346, 367, 390, 998, 999, 1000, -1, 32767};
  for (int16_t code : codes) EXPECT_STREQ(err_text(code), "Unknown error") << code;
}

TEST(ErrorTable, HoldsEveryRow) {
  int rows = 0;
  // The range starts below zero and ends far above the highest code listed above, and all of it
  // fits in int16_t, so the cast changes no value.
  for (int code = -100; code < 2000; ++code)
    if (std::string(err_text(static_cast<int16_t>(code))) != "Unknown error") ++rows;
  // Adding or removing a row in this range means changing this number; code 0 counts as a row too.
  EXPECT_EQ(rows, 378);
}

}  // namespace
}  // namespace foundation
