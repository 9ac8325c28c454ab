// The Currency dialog's logic: the entry selected on opening (exact comparison of code and
// digits), what a selection sets and locks, the code's three characters and the digits' range.
#include "currency_dialog_model.h"

#include <gtest/gtest.h>

namespace cardpipe_pages_test {
namespace {

using cardpipe_pages::CurrencyDialogModel;
using cardpipe_pages::kCurrencies;
using cardpipe_pages::PageValues;

PageValues Page(const char* code, std::int16_t digits) {
  PageValues page;
  page.currency_code = code;
  page.currency_digits = digits;
  return page;
}

// selected is the name of the entry expected on opening. shown_digits is kept apart from digits
// because opening clamps the number: 12 is shown as 9.
struct OpeningCase {
  const char* code;
  std::int16_t digits;
  const char* selected;
  int shown_digits;
};

class CurrencyOpeningTest : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(CurrencyOpeningTest, SelectsTheEntryWithTheSameCodeAndDigits) {
  const OpeningCase& c = GetParam();
  CurrencyDialogModel dialog(Page(c.code, c.digits));
  EXPECT_EQ(kCurrencies[dialog.selection()].name, c.selected);
  // Entry 0 is the unlisted currency, so the fields are open exactly when no listed entry matched.
  EXPECT_EQ(dialog.fields_enabled(), dialog.selection() == 0);
  // The code is shown as stored even when nothing matches it, so "USD" is not turned into "usd".
  EXPECT_EQ(dialog.code(), c.code);
  EXPECT_EQ(dialog.digits(), c.shown_digits);
}

// Both parts must match: "jpy" with 2 digits falls back to entry 0 because the listed yen has 0
// digits. Out-of-range digits are clamped to the nearer end, 12 to 9 and -3 to 0.
INSTANTIATE_TEST_SUITE_P(Table, CurrencyOpeningTest,
                         ::testing::Values(OpeningCase{"cad", 2, "Canadian Dollar", 2},
                                           OpeningCase{"usd", 2, "US Dollar", 2},
                                           OpeningCase{"USD", 2, "Unlisted Currency", 2},  // exact comparison
                                           OpeningCase{"jpy", 2, "Unlisted Currency", 2},  // digits differ
                                           OpeningCase{"itl", 0, "Italian Lira", 0},
                                           OpeningCase{"gbp", 2, "United Kingdom Pound", 2},
                                           OpeningCase{"", 0, "Unlisted Currency", 0},
                                           OpeningCase{"chf", 12, "Unlisted Currency", 9},  // clamped
                                           OpeningCase{"chf", -3, "Unlisted Currency", 0}));

TEST(CurrencySelectionTest, JapaneseYenSetsJpyAndNoDigitsAndLocksBoth) {
  CurrencyDialogModel dialog(Page("usd", 2));
  dialog.Select(5);
  // Ties the bare index 5 to its entry, so a reordered list fails here and not in a puzzling code
  // comparison.
  ASSERT_EQ(kCurrencies[5].name, "Japanese Yen");
  EXPECT_EQ(dialog.code(), "jpy");
  EXPECT_EQ(dialog.digits(), 0);
  EXPECT_FALSE(dialog.fields_enabled());
  const PageValues edited = dialog.Edited();
  EXPECT_EQ(edited.currency_code, "jpy");
  EXPECT_EQ(edited.currency_digits, 0);
}

// Choosing entry 0 only unlocks the fields: "dem" stays until SetCode replaces it. Of "chfx" the
// first three characters are kept.
TEST(CurrencySelectionTest, UnlistedFreesTheFieldsAndKeepsTheirValues) {
  CurrencyDialogModel dialog(Page("dem", 2));
  EXPECT_FALSE(dialog.fields_enabled());
  dialog.Select(0);
  EXPECT_TRUE(dialog.fields_enabled());
  EXPECT_EQ(dialog.code(), "dem");
  dialog.SetCode("chfx");
  dialog.SetDigits(3);
  EXPECT_EQ(dialog.Edited().currency_code, "chf");
  EXPECT_EQ(dialog.Edited().currency_digits, 3);
}

TEST(CurrencySelectionTest, AnIndexPastTheListIsIgnored) {
  CurrencyDialogModel dialog(Page("frf", 2));
  // size() is the first index outside the list. The selection made on opening, from "frf" and 2,
  // must survive the call.
  dialog.Select(kCurrencies.size());
  EXPECT_EQ(kCurrencies[dialog.selection()].name, "French Franc");
}

struct DigitsCase {
  int given;
  int kept;
};

class CurrencyDigitsTest : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(CurrencyDigitsTest, DigitsAreClampedToZeroToNine) {
  CurrencyDialogModel dialog(Page("", 0));
  dialog.SetDigits(GetParam().given);
  EXPECT_EQ(dialog.digits(), GetParam().kept);
}

// The values on both sides of each limit are covered; 32767 is the largest number the page's
// 16-bit digits can hold.
INSTANTIATE_TEST_SUITE_P(Table, CurrencyDigitsTest,
                         ::testing::Values(DigitsCase{-1, 0}, DigitsCase{0, 0}, DigitsCase{5, 5}, DigitsCase{9, 9},
                                           DigitsCase{10, 9}, DigitsCase{32767, 9}));

// Seven codes for eight entries, since the unlisted one adds none. The order is by code, not by
// display name: "dem" comes before "frf", while the German Mark is listed after the French Franc.
TEST(CurrencyCodesTest, TheCodeListHoldsEveryListedCodeSorted) {
  EXPECT_EQ(CurrencyDialogModel::ListedCodes(),
            (std::vector<std::string>{"cad", "dem", "frf", "gbp", "itl", "jpy", "usd"}));
}

TEST(CurrencyTableTest, EntriesInDisplayOrder) {
  const char* names[] = {"Unlisted Currency", "Canadian Dollar", "French Franc",         "German Mark",
                         "Italian Lira",      "Japanese Yen",    "United Kingdom Pound", "US Dollar"};
  // Asserted before the loop, which would otherwise read past the end of names if the table grew.
  ASSERT_EQ(kCurrencies.size(), std::size(names));
  for (std::size_t i = 0; i < kCurrencies.size(); ++i) EXPECT_EQ(kCurrencies[i].name, names[i]);
}

}  // namespace
}  // namespace cardpipe_pages_test
