// Adding ranges: the checks against the boxes, the ranges on show and the file.
#include "prodconv_fixture.h"

namespace reports::testing {
namespace {

// Ends in a line break because a clash inside a range adds a second line naming that range.
const std::string kHere = "This code has already been assigned to the current Levrant product code \r\n";
const std::string kOnlyOne = "Only one Levrant product code can be mapped to a particular user code.";
const std::string kLowerBelowUpper = "Lower limit product code must be less than upper limit.";

// One attempt to add a range. The style is compared only for refused cases.
struct CheckCase {
  const char* lower;
  const char* upper;
  std::string message;  // empty: accepted
  unsigned style;
};

// A range must be in order in more than one way. C to c is refused although C has the lower
// character code, so case is ignored; d to E is refused although d comes first in the alphabet, so
// character codes count as well. A8 to B clashes because A9 lies between them, and the message
// ends after the dash because A9 has no upper limit.
TEST_F(ProdConvTest, TheChecksOfANewRange) {
  // On show at ACME, HQ, 00010: 20-29, 100-199, A10-A19, A9. Elsewhere in the file for ACME, HQ:
  // 300-399 of 00020.
  const std::vector<CheckCase> cases = {
      {"", "B5", "At least a lower limit product code is required.", 64},
      {"   ", "", "At least a lower limit product code is required.", 64},
      {"10", "9", kLowerBelowUpper, 64},
      {"B7", "B7", kLowerBelowUpper, 64},
      {"C", "c", kLowerBelowUpper, 64},
      {"d", "E", kLowerBelowUpper, 64},  // below ignoring case, but not in the engine's character order
      {"A9", "", kHere, 64},
      {"199", "", kHere, 64},
      {"150", "", kHere + "for product codes: 100 - 199", 64},
      {"A8", "B", kHere + "for product codes: A9 - ", 64},
      {"15", "", kHere + "for product codes: 100 - 199", 64},  // by character code 15 lies within 100 to 199
      {"7", "", "", 0},
      {"350", "", "This code has already been assigned to Levrant product code 00020    \r\n" + kOnlyOne, 0},
      {"300", "", "This code has already been assigned to Levrant product code 00020    \r\n" + kOnlyOne, 0},
      {"310", "320",
       "This code has already been assigned to Levrant product code 00020    \r\nuser codes: 300 - 399\r\n" + kOnlyOne,
       0},
      {"W1", "", "", 0},  // another location's record
  };
  for (const CheckCase& test : cases) {
    SCOPED_TRACE(std::string(test.lower) + " to " + test.upper);
    // Written again for each case, so an accepted range cannot clash with a later case.
    WriteDatabase();
    Open();
    // Counted after opening, so the comparison below sees only the boxes that the add itself
    // raises.
    const std::size_t boxes = owner_.boxes().size();
    const std::size_t entries = window_->range_table().size();
    Add(test.lower, test.upper);
    if (test.message.empty()) {
      EXPECT_EQ(owner_.boxes().size(), boxes);
      EXPECT_EQ(window_->range_table().size(), entries + 1);
      EXPECT_TRUE(window_->CodesChanged);
      EXPECT_TRUE(window_->controls().btnSave);
      EXPECT_FALSE(window_->controls().btnDelete);
      // An accepted add clears the box, while a refused one keeps the typed text for correction,
      // as the last check of the loop requires.
      EXPECT_EQ(window_->controls().tbxLowerCode, "");
      continue;
    }
    ASSERT_EQ(owner_.boxes().size(), boxes + 1);
    EXPECT_EQ(owner_.boxes().back().text, test.message);
    EXPECT_EQ(owner_.boxes().back().style, test.style);
    EXPECT_EQ(window_->range_table().size(), entries);
    EXPECT_FALSE(window_->CodesChanged);
    EXPECT_EQ(window_->controls().tbxLowerCode, test.lower);
  }
}

// The case of 10 to 9 in the table above is the reverse: in character order but not by value. 10
// to 99 satisfies both orders, and the box count staying at 1 shows that it was accepted.
TEST_F(ProdConvTest, ALowerLimitMustSortBelowTheUpperAsTheEngineComparesThem) {
  ProdCodeConv& w = Open();
  w.ChooseLocation(LocationIndex("WEST"));
  Add("9", "10");  // by value below, but "9" sorts after "10": no code would ever match
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes().back().text, kLowerBelowUpper);
  Add("10", "99");
  EXPECT_EQ(owner_.boxes().size(), 1u);
  EXPECT_TRUE(w.CodesChanged);
}

// The length 3 covers the whole of 350, so the next typing replaces it.
TEST_F(ProdConvTest, AFileClashLeavesTheLowerLimitSelected) {
  ProdCodeConv& w = Open();
  Add("350", "");
  EXPECT_EQ(w.controls().focus, Focus::lower_code);
  EXPECT_EQ(w.controls().lower_selection_length, 3);
}

// Marking takes 100-199 out of the check against the table, so 150 passes there. The record stays
// in the file until a save, and the file check refuses it with its own message and style 0.
TEST_F(ProdConvTest, MarkedRangesAreNotInTheWayInMemoryButStillInTheFile) {
  ProdCodeConv& w = Open();
  w.lblDLowerLimit_Click(1);  // 100-199
  Add("150", "");
  ASSERT_FALSE(owner_.boxes().empty());
  EXPECT_EQ(owner_.boxes().back().text,
            "This code has already been assigned to Levrant product code 00010    \r\n" + kOnlyOne);
  EXPECT_EQ(owner_.boxes().back().style, 0u);
}

// Limits are padded to 25 characters, here 2 and 23 blanks. The row order shows two rules at once:
// 20 comes before 100, by value, but A10 before A9, by character. The new range sorts last, at
// entry 4, and two of the seven rows stay empty.
TEST_F(ProdConvTest, AddedLimitsAreStoredWithoutLeadingBlanksAndSorted) {
  ProdCodeConv& w = Open();
  Add("  B1", "  B3");
  EXPECT_EQ(RowLowers(), (std::vector<std::string>{"20", "100", "A10", "A9", "B1", "", ""}));
  const RangeEntry& added = w.range_table()[4];
  EXPECT_EQ(added.LowerCode.str(), "B1" + std::string(23, ' '));
  EXPECT_EQ(added.UpperCode.str(), "B3" + std::string(23, ' '));
  EXPECT_EQ(Trim(added.BusLocID.view()), "HQ");
  EXPECT_EQ(Trim(added.ProdCode.view()), "00010");
}

// The product chosen here has no ranges, so its table holds the one blank entry. A size of 1 after
// the add proves that the entry was filled and nothing appended.
TEST_F(ProdConvTest, AnAddToAnEmptyTableUsesItsEntry) {
  ProdCodeConv& w = Open();
  w.tbxDProdCode_Click(5);
  Add("Q1", "");
  ASSERT_EQ(w.range_table().size(), 1u);
  EXPECT_EQ(w.range_table()[0].Status, kRangePresent);
  EXPECT_EQ(RowLowers()[0], "Q1");
}

// Builds a second window whose library cannot be loaded. Its refusal has style 16, unlike the 64
// and 0 of the refusals in the case table, and must not mark the codes as changed.
TEST_F(ProdConvTest, AMissingLibraryRefusesTheAdd) {
  ProdCodeConv& w = Open();
  ProdCodeConv missing(host_, &owner_, Display(), MissingNexbase);
  (void)w;
  missing.EditLowerCode("B1");
  missing.btnAddUserCodes_Click();
  ASSERT_FALSE(owner_.boxes().empty());
  EXPECT_EQ(owner_.boxes().back().style, 16u);
  EXPECT_FALSE(missing.CodesChanged);
}

// Tests both ends of the lower case range; the brace is the character right after z and must stay
// as it is.
TEST(UpperCaseKey, OnlyLowerCaseLettersChange) {
  EXPECT_EQ(ProdCodeConv::UpperCaseKey('a'), 'A');
  EXPECT_EQ(ProdCodeConv::UpperCaseKey('z'), 'Z');
  EXPECT_EQ(ProdCodeConv::UpperCaseKey('A'), 'A');
  EXPECT_EQ(ProdCodeConv::UpperCaseKey('5'), '5');
  EXPECT_EQ(ProdCodeConv::UpperCaseKey('{'), '{');
}

}  // namespace
}  // namespace reports::testing
