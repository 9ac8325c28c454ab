// The zip jobs' cards: every card byte for byte, lists with and without states, the refused sort
// order, the read-only update card, the zip state table the master cards' GETs load, and which
// record each failure lands in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

#include "adminlib/zip_cards.h"
#include "card_test_env.h"

namespace adminlib {
namespace {

using testing::Card;
using testing::CardTest;
using testing::States;

// Lists come back as 124 characters, which is 62 two-character codes. The 125th byte leaves room
// for the NUL that ends the list.
constexpr std::size_t kBuffer = 125;

class ZipCards : public CardTest {
 protected:
  struct Read {
    bool ok;
    std::int32_t count;
    std::string states;
    char flag;
  };
  // Every output starts with a value no good read would leave ("garbage", -1, '?'), so a test that
  // sees a count, list or flag knows the getter stored it. The States object is fresh, so nothing
  // is carried over from the list given to a setter.
  static Read get_master(ZipMasterCard card) {
    States s("garbage");
    Read r{false, -1, "", '?'};
    r.ok = get_zip_master_card(card, &r.count, s.bytes, kBuffer, &r.flag);
    r.states = s.str();
    return r;
  }
};

TEST_F(ZipCards, EveryCardIsWrittenAsItsLayoutGivesIt) {
  // On the 134-character master cards the list runs from 9 to 132 and the flag sits at 133 (9 +
  // 124 = 133). On the 146-character cards a list at 20 ends just before the flag at 144.
  // Including CA on the load card stores all the other states of the table, while excluding CA and
  // NY stores those two as given. State number 06 is written as its code, CO.
  const struct {
    const char* file;
    std::function<bool()> set;
    std::string expected;
  } cases[] = {
      {"parmz010", [] { States s("CA"); return set_zip_master_card(ZipMasterCard::load, 1, s.bytes, kBuffer, 'I'); },
       Card(134).at(0, "ZIP010").at(9, "ALAKAZCOFLNYABBC").at(133, "I").line()},
      {"parmz010", [] { States s; return set_zip_master_card(ZipMasterCard::load, 0, s.bytes, kBuffer, 'I'); },
       Card(134).at(0, "ZIP010").at(133, "I").line()},
      {"parmz040",
       [] { States s("CANY"); return set_zip_master_card(ZipMasterCard::update, 2, s.bytes, kBuffer, 'E'); },
       Card(134).at(0, "ZIP040").at(9, "CANY").at(133, "E").line()},
      {"parmz050", [] { States s("06NY"); return set_zip_code_report_card(2, s.bytes, kBuffer, 'A', 'N', 'I'); },
       Card(146).at(0, "ZIP050AN").at(20, "CONY").at(144, "I").str()},
      {"parmz055", [] { States s("CA"); return set_zip_range_report_card(0, s.bytes, kBuffer, 'E'); },
       Card(146).at(0, "ZIP055").at(17, "ALL").at(144, "E").str()},
  };
  for (const auto& c : cases) {
    // The old card is removed first, so the comparison can only see what this case's call wrote.
    std::filesystem::remove(zip_path(c.file));
    ASSERT_TRUE(c.set()) << c.expected << "\n" << zip_error() << "\n" << tax_error();
    EXPECT_EQ(zip_file(c.file), c.expected) << c.file;
  }
}

TEST_F(ZipCards, NoStatesMeansEveryState) {
  States none;
  ASSERT_TRUE(set_zip_master_card(ZipMasterCard::load, 0, none.bytes, kBuffer, 'I'));
  Read r = get_master(ZipMasterCard::load);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(r.states, std::string(124, ' '));
  EXPECT_EQ(r.flag, 'I');

  // An empty exclude list is written with its 'E' but reads back as 'I' with count 0, because
  // leaving out nothing and naming nothing both select every state.
  ASSERT_TRUE(set_zip_master_card(ZipMasterCard::update, 0, none.bytes, kBuffer, 'E'));
  EXPECT_EQ(zip_file("parmz040"), Card(134).at(0, "ZIP040").at(133, "E").line());
  r = get_master(ZipMasterCard::update);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(r.flag, 'I');
}

TEST_F(ZipCards, AnIncludeListComesBackFromItsComplement) {
  // A list may mix codes and numbers. 05 comes back as CA, and the result is CANY rather than NY
  // first, so the caller's order is not kept.
  States s("NY05");
  ASSERT_TRUE(set_zip_master_card(ZipMasterCard::update, 2, s.bytes, kBuffer, 'I'));
  // Two states take four characters, so the setter ends the caller's own list at index 4.
  EXPECT_EQ(s.bytes[4], '\0');
  const Read r = get_master(ZipMasterCard::update);
  ASSERT_TRUE(r.ok) << tax_error() << zip_error();
  EXPECT_EQ(r.states, States("CANY").str());
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(r.flag, 'I');
}

TEST_F(ZipCards, TheCodeReportNeedsASortOrder) {
  States s("CA");
  EXPECT_FALSE(set_zip_code_report_card(1, s.bytes, kBuffer, ' ', ' ', 'I'));
  EXPECT_EQ(zip_error(), "*** Error (line N - ziptools) when Writing file parmz050 - Invalid data");
  EXPECT_FALSE(std::filesystem::exists(zip_path("parmz050")));
  // The tuples try 'B' as sort order, 'Y' as the second option and 'X' as the list flag; the card
  // test above has 'A', 'N' and 'I' accepted in those places.
  for (const auto& [sort, part, flag] : {std::tuple{'B', ' ', 'I'}, {'A', 'Y', 'I'}, {'A', ' ', 'X'}})
    EXPECT_FALSE(set_zip_code_report_card(1, s.bytes, kBuffer, sort, part, flag)) << sort << part << flag;

  // A card written elsewhere without one is refused too.
  put_zip("parmz050", Card(146).at(0, "ZIP050").at(20, "CA").at(144, "I").str());
  std::int32_t count;
  // Starting from '?' shows that the getter hands back the card's blank sort order even though it
  // then refuses the card.
  char sort = '?', part = '?', flag = '?';
  EXPECT_FALSE(get_zip_code_report_card(&count, s.bytes, kBuffer, &sort, &part, &flag));
  EXPECT_EQ(sort, ' ');
  // The refused read leaves the same text as the refused write, "when Writing" included.
  EXPECT_EQ(zip_error(), "*** Error (line N - ziptools) when Writing file parmz050 - Invalid data");
}

TEST_F(ZipCards, TheRangeReportWithoutStatesSelectsAll) {
  States s("CANY");
  ASSERT_TRUE(set_zip_range_report_card(0, s.bytes, kBuffer, 'I'));
  // With count 0 the two states in the buffer are ignored, and the setter blanks the caller's list
  // to its full 124 characters.
  EXPECT_EQ(s.str(), std::string(124, ' '));
  EXPECT_EQ(zip_file("parmz055"), Card(146).at(0, "ZIP055").at(17, "ALL").at(144, "I").str());
  std::int32_t count = -1;
  char flag = '?';
  ASSERT_TRUE(get_zip_range_report_card(&count, s.bytes, kBuffer, &flag));
  // The word ALL on the card is read back as count 0, the same value that made the setter write
  // it.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(flag, 'I');
}

TEST_F(ZipCards, AReadOnlyUpdateCardFailsBeforeAnythingIsWritten) {
  const std::string old_card = Card(134).at(0, "ZIP040").at(9, "CA").at(133, "E").line();
  put_zip("parmz040", old_card);
  // Mode 0444 does not stop root from opening a file for writing, so run this test as an ordinary
  // user.
  ASSERT_EQ(chmod(zip_path("parmz040").c_str(), 0444), 0);
  States s("NY");
  EXPECT_FALSE(set_zip_master_card(ZipMasterCard::update, 1, s.bytes, kBuffer, 'E'));
  EXPECT_EQ(zip_error(), "*** Error (line N - ziptools) when Deleting records in  file parmz040 - Invalid data");
  // The old card must survive whole: a setter that emptied the file before finding it read-only
  // would lose the previous selection.
  EXPECT_EQ(zip_file("parmz040"), old_card);
  // The load card fails as a card that cannot be opened.
  put_zip("parmz010", old_card);
  ASSERT_EQ(chmod(zip_path("parmz010").c_str(), 0444), 0);
  EXPECT_FALSE(set_zip_master_card(ZipMasterCard::load, 1, s.bytes, kBuffer, 'E'));
  EXPECT_EQ(zip_error(), "*** Error (line N - ziptools) when Opening file " + zip_path("parmz010").string() +
                             " - Possibly missing file");
}

TEST_F(ZipCards, StateListFailuresAreInTheTaxRecordAndTheOthersInTheZipRecord) {
  States bad("ZZ");
  EXPECT_FALSE(set_zip_master_card(ZipMasterCard::load, 1, bad.bytes, kBuffer, 'E'));
  EXPECT_EQ(tax_error(), "*** Error (line N - toolkit) when Writing file parmz010 - Invalid data");
  EXPECT_EQ(zip_error(), "No I/O Error");
  // The list is still the unknown ZZ, but the flag 'X' is wrong as well, and this time the failure
  // lands in the zip record.
  EXPECT_FALSE(set_zip_master_card(ZipMasterCard::load, 1, bad.bytes, kBuffer, 'X'));
  EXPECT_EQ(zip_error(), "*** Error (line N - ziptools) when Writing file parmz010 - Invalid data");

  // The card is well formed but carries the update card's name in the load card's file, so the
  // getter has to compare the name and not just the layout.
  put_zip("parmz010", Card(134).at(0, "ZIP040").at(133, "E").line());
  EXPECT_FALSE(get_master(ZipMasterCard::load).ok);
  EXPECT_EQ(zip_error(), "*** Error (line N - ziptools) when Reading file parmz010 - Invalid data");
  put_zip("parmz010", "");
  EXPECT_FALSE(get_master(ZipMasterCard::load).ok);
  EXPECT_EQ(zip_error(), "*** Error (line N - ziptools) when Reading file parmz010 - Invalid data");
}

TEST_F(ZipCards, TheMasterCardsNeedTheZipStateTable) {
  put_zip("parmz010", Card(134).at(0, "ZIP010").at(9, "CA").at(133, "E").line());
  std::filesystem::remove(zip_path("zipstapd"));
  // The card itself is valid, so only the removed table can make this read fail.
  EXPECT_FALSE(get_master(ZipMasterCard::load).ok);
  EXPECT_NE(zip_error().find("zipstapd - Possibly missing file"), std::string::npos) << zip_error();
  // The row is the state number 05, the code CA and the name. The next read succeeds in the same
  // process, so an earlier failed load must not be remembered.
  put_zip("zipstapd", "05CACALIFORNIA\n");
  const Read r = get_master(ZipMasterCard::load);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.states, States("CA").str());
  EXPECT_EQ(r.flag, 'E');
}

}  // namespace
}  // namespace adminlib
