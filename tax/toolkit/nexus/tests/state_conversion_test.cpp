// State names and the conversions between numeric and two-letter codes.
#include <gtest/gtest.h>

#include "nexus/state_conversion.h"

namespace nexus {
namespace {

shell::StateEntry Entry(const char* num, const char* alpha, const char* name) {
  shell::StateEntry entry;
  entry.Kind = shell::kStateRow;
  entry.NumCode = num;
  entry.AlphaCode = alpha;
  entry.Name = name;
  return entry;
}

class StateConversionTest : public ::testing::Test {
 protected:
  StateConversionTest() {
    state_.StateTable = {Entry("05", "CA", "California"), Entry("06", "CO", "Colorado"), Entry("52", "CN", "Canada")};
  }
  shell::ShellState state_;
};

struct Conversion {
  const char* code;
  int16_t direction;
  shell::Status result;
  const char* after;
};

// Numbers match by value, so "5" and " 5" both find the entry "05" and become "CA", while two
// blanks fail. Letters must match in case too, so "ca" finds nothing. Direction 2 fails even for a
// code that is in the table. In each failing row the code must come back exactly as given.
TEST_F(StateConversionTest, ConvertsByNumberOrByExactLetters) {
  const Conversion cases[] = {
      {"05", kNumericToAlpha, shell::kSuccess, "CA"}, {"5", kNumericToAlpha, shell::kSuccess, "CA"},
      {" 5", kNumericToAlpha, shell::kSuccess, "CA"}, {"52", kNumericToAlpha, shell::kSuccess, "CN"},
      {"07", kNumericToAlpha, shell::kFailure, "07"}, {"  ", kNumericToAlpha, shell::kFailure, "  "},
      {"CA", kAlphaToNumeric, shell::kSuccess, "05"}, {"ca", kAlphaToNumeric, shell::kFailure, "ca"},
      {"", kAlphaToNumeric, shell::kFailure, ""},     {"CA", 2, shell::kFailure, "CA"},
  };
  for (const Conversion& c : cases) {
    std::string code = c.code;
    // Cleared for each row, so that the text checked below comes from this call and not from an
    // earlier failure.
    state_.ErrorMessage.clear();
    EXPECT_EQ(ConvertStateCode(state_, code, c.direction), c.result) << c.code << " " << c.direction;
    EXPECT_EQ(code, c.after) << c.code;
    if (c.result == shell::kFailure) {
      EXPECT_EQ(state_.ErrorMessage, "Unable to convert state code.");
      EXPECT_EQ(state_.MessageStyle, 16);
    }
  }
}

TEST_F(StateConversionTest, TheFirstMatchEndsTheWalk) {
  // A later entry whose letters are the numeric code just given must not convert it again.
  state_.StateTable.push_back(Entry("60", "05", "Odd entry"));
  // "CA" becomes "05" at the first entry. A walk that went on with the changed code would meet the
  // added entry's letters "05" and end with "60".
  std::string code = "CA";
  ASSERT_EQ(ConvertStateCode(state_, code, kAlphaToNumeric), shell::kSuccess);
  EXPECT_EQ(code, "05");
}

// Names come back filled with blanks to 26 characters: "California" has 10 letters and gets 16
// blanks. An unknown code gives an empty string, not a run of blanks.
TEST_F(StateConversionTest, NamesByEitherCodeWithTheirBlanks) {
  EXPECT_EQ(GetStateName(state_, "05"), "California                ");
  EXPECT_EQ(GetStateName(state_, "CO"), "Colorado                  ");
  EXPECT_EQ(GetStateName(state_, "XX"), "");
}

}  // namespace
}  // namespace nexus
