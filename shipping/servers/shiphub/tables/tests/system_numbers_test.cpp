// The next system number and the table's resource form.
#include "shiphub/tables/system_numbers.h"

#include <gtest/gtest.h>

#include <climits>

namespace shiphub {
namespace {

// The four numbers stand in the order of next_system_number's parameters, followed by the expected
// result.
struct NextCase {
  const char* what;
  int32_t value, start, stop, step;
  int32_t next;
};

// When counting down, start is the upper end and stop the lower. The cases near the limits need
// the wider sum: 1 + INT_MAX and INT_MIN + 1 - 2 both leave the 32-bit range, and a wrapped result
// could look like a number inside it.
constexpr NextCase kNextCases[] = {
    {"counts up", 5, 1, 10, 1, 6},
    {"a new row starts at START", 0, 1, 2147483646, 1, 1},
    {"up to STOP itself", 9, 1, 10, 1, 10},
    {"past STOP starts again", 10, 1, 10, 1, 1},
    {"a value past STOP starts again", 11, 1, 10, 1, 1},
    {"a value below START starts at START", -5, 1, 10, 1, 1},
    {"a step jumping past STOP starts again", 9, 1, 10, 2, 1},
    {"a step of 0 stays", 7, 1, 10, 0, 7},
    {"STOP 2147483646 with step 2 near the top", 2147483645, 1, 2147483646, 2, 1},
    {"STOP 2147483646 with step 2 at the top", 2147483646, 1, 2147483646, 2, 1},
    {"the largest step", 1, 1, 2147483646, INT_MAX, 1},
    {"counts down", 5, 10, 1, -1, 4},
    {"down to STOP itself", 2, 10, 1, -1, 1},
    {"down past STOP starts again", 1, 10, 1, -1, 10},
    {"a value above START counting down", 11, 10, 1, -1, 10},
    {"a value below STOP counting down", 0, 10, 1, -1, 10},
    {"a step jumping below STOP", 2, 10, 1, -3, 10},
    {"near the bottom of the range", INT_MIN + 1, 0, INT_MIN + 1, -2, 0},
};

TEST(NextSystemNumber, FollowsTheRangeInBothDirections) {
  // EXPECT lets the remaining cases run after a failure, and c.what tells which one failed.
  for (const NextCase& c : kNextCases) {
    EXPECT_EQ(next_system_number(c.value, c.start, c.stop, c.step), c.next) << c.what;
  }
}

TEST(SystemNumberTable, RowsKeepTheirBytes) {
  // The second row is negative throughout, so a sign lost on the way through the unsigned bytes
  // would show.
  std::vector<SystemNumber> rows = {{7, 41, 1, 2147483646, 1}, {-2, -5, -1, -100, -3}};
  std::vector<uint8_t> bytes = system_numbers_to_bytes(rows);
  ASSERT_EQ(bytes.size(), 2u + 2 * kSystemNumberRowSize);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[2], 7);                        // id
  EXPECT_EQ(bytes[4], 41);                       // current
  // STOP lies at 2 + 10 = 12 with its low byte first, so 0x7FFFFFFE begins with 0xFE and ends with
  // 0x7F at 15.
  EXPECT_EQ(bytes[12], 0xFE);                    // STOP 0x7FFFFFFE, low byte
  EXPECT_EQ(bytes[15], 0x7F);
  std::optional<std::vector<SystemNumber>> back = system_numbers_from_bytes(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].id, -2);
  EXPECT_EQ((*back)[1].step, -3);
  EXPECT_EQ((*back)[1].stop, -100);
}

TEST(SystemNumberTable, RefusesBytesShorterThanTheirCount) {
  std::vector<uint8_t> bytes = system_numbers_to_bytes(std::vector<SystemNumber>(2));
  // One byte less than two full rows refuses the whole table, not just the last row. A single byte
  // cannot even hold the count.
  bytes.pop_back();
  EXPECT_FALSE(system_numbers_from_bytes(bytes));
  EXPECT_FALSE(system_numbers_from_bytes(std::vector<uint8_t>{1}));
}

}  // namespace
}  // namespace shiphub
