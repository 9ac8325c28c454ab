// The state lists of the cards: the check, the complement in both forms and scopes, the
// normalization, and the state table's load and retry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "adminlib/card_states.h"
#include "card_test_env.h"

namespace adminlib {
namespace {

using testing::CardTest;

// The helpers fold the result, the count and the buffer of a call into one string. "refused"
// cannot be mistaken for a list, as its seven letters are no whole number of two-character
// entries.
class CardStates : public CardTest {
 protected:
  // The complement of list, as text of its entries, or "refused".
  static std::string complement(const std::string& list, StateForm form, StateScope scope = StateScope::tax) {
    std::string terminated = list;
    terminated.push_back('\0');
    char out[kCardStateField];
    std::memset(out, ' ', sizeof out);
    std::int32_t count = -1;
    if (!toolkit_complement_states(terminated.c_str(), out, count, form, scope)) return "refused";
    // The count is in entries of two characters; whatever the buffer holds behind them is left out
    // of the comparison.
    return std::string(out, 2 * static_cast<std::size_t>(count));
  }

  // The normalized buffer without its trailing blanks, or "refused".
  static std::string normalize(const std::string& list, char flag, StateScope scope = StateScope::tax) {
    testing::States buffer(list);
    std::int32_t count = -1;
    if (!toolkit_normalize_states(buffer.bytes, flag, 'I', count, taxdata::IoOp::writing, "parm022", scope))
      return "refused";
    std::string text = buffer.str();
    // The count must agree with the text in the buffer. For an all-blank buffer find_last_not_of
    // gives npos, and adding 1 wraps it to 0, which matches a count of 0.
    EXPECT_EQ(text.find_last_not_of(' ') + 1, 2 * static_cast<std::size_t>(count)) << list;
    return text.substr(0, 2 * static_cast<std::size_t>(count));
  }
};

// "0099" passes although the table has neither row, while "ZZ" and the lower-case "ny" fail for
// want of a matching abbreviation. A count of 2 needs four characters, so "CA" is too short for
// it.
TEST_F(CardStates, TheCheckTakesNumbersWithoutTheTableAndAbbreviationsFromIt) {
  const struct {
    std::int32_t count;
    const char* list;
    bool valid;
  } cases[] = {
      {2, "0099", true},  {1, "NY", true},  {1, "XX", true},   // the reserved row's abbreviation is a row's
      {1, "ZZ", false},   {1, "  ", false}, {1, "ny", false},  {2, "CA", false},  // the list is too short
      {0, "", true},      {3, "CACOFL", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(toolkit_check_states(c.count, 62, 0, c.list, std::strlen(c.list) + 1), c.valid) << c.list;
  // The second and third arguments bound the count: three entries exceed a maximum of 2, and none
  // falls short of a minimum of 1. Neither refusal leaves an I/O error behind.
  EXPECT_FALSE(toolkit_check_states(3, 2, 0, "CACOFL", 7));
  EXPECT_FALSE(toolkit_check_states(0, 62, 1, "", 1));
  EXPECT_EQ(tax_error(), "No I/O Error");
}

TEST_F(CardStates, TheComplementSkipsReservedAndUnnamedRowsAndComesInTableOrder) {
  // Numbers and abbreviations may be mixed in this form: NY, 06 (CO) and AL drop out, and the
  // other named rows follow in table order whatever the order of the list.
  EXPECT_EQ(complement("NY06AL", StateForm::abbreviation), "AKAZCAFLCNMXABBC");
  EXPECT_EQ(complement("NY06AL", StateForm::number), "refused");
  EXPECT_EQ(complement("330601", StateForm::number), "0204051052536061");
  EXPECT_EQ(complement("", StateForm::abbreviation), "ALAKAZCACOFLNYCNMXABBC");
  // The zip cards never list the two rows the zip jobs always leave out.
  EXPECT_EQ(complement("CA", StateForm::abbreviation, StateScope::zip), "ALAKAZCOFLNYABBC");
}

TEST_F(CardStates, NumberFormRefusesAnAbbreviation) {
  const char list[] = "05CA";
  char out[kCardStateField];
  std::memset(out, ' ', sizeof out);
  std::int32_t count = -1;
  EXPECT_FALSE(toolkit_complement_states(list, out, count, StateForm::number, StateScope::tax));
  // The buffer was all blanks before the call, so the refusal itself put the NUL there, even
  // though the first entry, "05", was a valid number.
  EXPECT_EQ(out[0], '\0');
  EXPECT_EQ(tax_error(), "*** Error (line N - toolkit) when Positioning File Pointer file  - Invalid state code");
}

TEST_F(CardStates, AComplementThatWouldNotFitSixtyTwoEntriesIsRefused) {
  std::string table;
  // The two letters count in base 26, which gives every row its own abbreviation: row 1 is AB, row
  // 26 is BA and row 70 is CS.
  for (int n = 1; n <= 70; ++n) table += (n < 10 ? "0" : "") + std::to_string(n) + char('A' + n / 26) + char('A' + n % 26) + "STATE\n";
  put_in("taxstapd", table);
  // Seven of 70 rows excluded leave 63, one too many. Excluding eight leaves 62, which fill the
  // 124 characters exactly.
  EXPECT_EQ(complement("01020304050607", StateForm::abbreviation), "refused");
  EXPECT_EQ(tax_error(), "*** Error (line N - toolkit) when Positioning File Pointer file  - Array bounds exceeded");
  EXPECT_EQ(complement("0102030405060708", StateForm::number).size(), 124u);
}

TEST_F(CardStates, NormalizationTurnsNumbersIntoAbbreviations) {
  EXPECT_EQ(normalize("06NY", 'I'), "CONY");
  EXPECT_EQ(normalize("05", 'E'), "ALAKAZCOFLNYCNMXABBC");
  EXPECT_EQ(normalize("05", 'E', StateScope::zip), "ALAKAZCOFLNYABBC");
  // An empty list stays empty here even with 'E', whereas the complement of an empty list is every
  // named state.
  EXPECT_EQ(normalize("", 'E'), "");
  // Numbers of rows without an abbreviation name no state of the table.
  for (const char* list : {"08", "99", "CAZZ"}) {
    // "99" passes the plain check but fails here, because normalization needs a table row to take
    // the abbreviation from.
    EXPECT_EQ(normalize(list, 'I'), "refused") << list;
    EXPECT_EQ(tax_error(), "*** Error (line N - toolkit) when Writing file parm022 - Invalid data");
  }
}

// A failed load must not be kept as an empty table. The first and second tries report different
// texts, and once the file is back the next call loads it.
TEST_F(CardStates, AFailedTableLoadIsTriedAgain) {
  std::filesystem::remove(in_path("taxstapd"));
  EXPECT_FALSE(toolkit_check_states(1, 62, 0, "CA", 3));
  EXPECT_EQ(tax_error(), "*** Error (line N - toolkit) when Opening file taxstapd - Possibly missing file");
  EXPECT_EQ(complement("CA", StateForm::abbreviation), "refused");
  EXPECT_EQ(tax_error(),
            "*** Error (line N - toolkit) when Opening file taxstapd - Attempt to open file that is already open");
  put_in("taxstapd", "05CACALIFORNIA\n06COCOLORADO\n");
  EXPECT_TRUE(toolkit_check_states(1, 62, 0, "CA", 3));
  // The new table has two rows, so CO is all that remains without CA; a longer list would mean the
  // rows came from elsewhere.
  EXPECT_EQ(complement("CA", StateForm::abbreviation), "CO");
}

}  // namespace
}  // namespace adminlib
