// The tax jobs' cards: every card byte for byte against cards written from their layouts, SET
// then GET over include and exclude lists, the refusals of each card, empty card files, and the
// card file kept whole when a write fails or may not happen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "adminlib/tax_cards.h"
#include "adminlib/zip_cards.h"
#include "card_test_env.h"
#include "platform/os.h"
#include "taxdata/io_error.h"

namespace adminlib {
namespace {

using testing::Card;
using testing::CardTest;
using testing::States;

class TaxCards : public CardTest {};

// Room for 62 states of two characters, 124 in all, and the NUL behind them.
constexpr std::size_t kBuffer = 125;

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Two characters make one state, so "CANY" counts as 2.
std::int32_t count_of(const std::string& list) { return static_cast<std::int32_t>(list.size() / 2); }

// Product codes have five characters each, so "0010000200" is passed as 2 codes. The states go
// through a writable buffer because a set call may change the list it is given, for example by
// ending it with a NUL.
bool set_load(char all, char range, const std::string& codes, const std::string& states, char flag,
              ProductCard card = ProductCard::load) {
  States buffer(states);
  return set_product_card(card, all, range, static_cast<std::int32_t>(codes.size() / 5), codes.c_str(),
                          count_of(states), buffer.bytes, kBuffer, flag);
}

// Passes a state count of 0 whatever the list holds. The report card still stores "06NY" as "CONY"
// in the test below, so it goes by the buffer and not by the count.
bool set_report(char all, char range, const std::string& codes, const std::string& states, char flag) {
  States buffer(states);
  return set_product_card(ProductCard::report, all, range, static_cast<std::int32_t>(codes.size() / 5), codes.c_str(),
                          0, buffer.bytes, kBuffer, flag);
}

// A 268-character TAX032 card, dates given and differing, states "06" and "NY" to include.
Card tax032() {
  // A valid card on its own: the tests write single fields over it with further at() calls, so
  // that a refusal can be traced to the one field changed.
  return Card(268).at(0, "TAX032").at(6, "20240101").at(14, "20240131").at(22, "I").at(31, "SURVC").at(36, "ACME")
      .at(143, "06NY").at(267, "I");
}

TEST_F(TaxCards, EveryCardIsWrittenAsItsLayoutGivesIt) {
  // The table's abbreviations without CA, the state with number 05. This is what an exclude list
  // of "05" becomes on a card that stores the complement: the ten other entries, in table order.
  const std::string exclude_05 = "ALAKAZCOFLNYCNMXABBC";
  // An "ALL" card drops the states given with it, so CA does not appear on the first one. The load
  // card for 62 states carries no list at all. The TAXLOAD card complements an include list in
  // numbers: 05 and 06 leave 01, 02, 04, 10, 33, 52, 53, 60 and 61. An update card without states
  // leaves its flag blank.
  const struct {
    const char* file;
    std::function<bool()> set;
    std::string expected;
  } cases[] = {
      {"parm006", [] { return set_load('Y', ' ', "", "CA", 'I'); },
       Card(165).at(0, "TAX006").at(6, "ALL").at(164, "I").line()},
      {"parm006", [] { return set_load('N', ' ', "0010000200", "CANY", 'I'); },
       Card(165).at(0, "TAX006").at(10, "0010000200").at(40, "CANY").at(164, "I").line()},
      {"parm007", [] { return set_load('N', 'R', "0010000200", "05", 'E', ProductCard::update); },
       Card(165).at(0, "TAX007").at(9, "R").at(10, "0010000200").at(40, exclude_05).at(164, "E").line()},
      {"parm006", [] { return set_load('N', ' ', "", repeat("05", 62), 'I'); },
       Card(165).at(0, "TAX006").at(164, "I").line()},
      {"parm008", [] { return set_report('N', ' ', "00100", "06NY", 'I'); },
       Card(165).at(0, "TAX008").at(10, "00100").at(40, "CONY").at(164, "I").str()},
      {"taxupdt", [] { States s("0506"); return set_tax_update_card(2, s.bytes, kBuffer, 'I'); },
       Card(80).at(0, "TAXUPDATE").at(9, "0506").at(78, "I").str()},
      {"taxupdt", [] { States s; return set_tax_update_card(0, s.bytes, kBuffer, 'E'); },
       Card(80).at(0, "TAXUPDATE").str()},
      {"taxupdt",
       [] {
         // Builds "0102...40" with a leading zero below 10. The table has only 52, 53, 60 and 61
         // beyond these, so the card holds "52536061" and marks the reversed list with 'R' in its
         // last column.
         std::string list;
         for (int n = 1; n <= 40; ++n) list += (n < 10 ? "0" : "") + std::to_string(n);
         States s(list);
         return set_tax_update_card(40, s.bytes, kBuffer, 'E');
       },
       Card(80).at(0, "TAXUPDATE").at(9, "52536061").at(78, "E").at(79, "R").str()},
      {"parm021", [] { States s("0506"); return set_tax_load_card(2, s.bytes, kBuffer, 'I'); },
       Card(134).at(0, "TAXLOAD").at(9, "010204103352536061").at(133, "I").line()},
      {"parm021", [] { States s("CANY"); return set_tax_load_card(2, s.bytes, kBuffer, 'E'); },
       Card(134).at(0, "TAXLOAD").at(9, "CANY").at(133, "E").line()},
      {"parm025", [] { return set_admin_code_card("0511CA2 ", 2); },
       Card(80).at(0, "0511").line() + Card(80).at(0, "CA2").line()},
      {"parm022", [] { States s("CA"); return set_tax_report_card(0, s.bytes, kBuffer, 'D', 'A', 'I'); },
       Card(135).at(0, "TAX022").at(6, "DAA").at(133, "I").str()},
      {"parm022", [] { States s("06NY"); return set_tax_report_card(2, s.bytes, kBuffer, ' ', 'Z', 'E'); },
       Card(135).at(0, "TAX022").at(7, "Z").at(9, "ALAKAZCAFLCNMXABBC").at(133, "E").str()},
      {"parm030",
       [] {
         States s("CA");
         // The first flag goes in front of the dates and the other ten behind them, which gives
         // "Y", the two dates and then "IYD CSU V " ahead of the company.
         const AuditReportFlags f{'Y', 'I', 'Y', 'D', ' ', 'C', 'S', 'U', ' ', 'V', ' '};
         return set_audit_report_card(f, "20240101", "20241231", "ACME", 1, s.bytes, kBuffer, 'I');
       },
       Card(180).at(0, "TAX030Y2024010120241231IYD CSU V ACME").at(53, "CA").at(177, "I").line()},
      {"parm030",
       [] {
         States s;
         // With both dates empty their columns stay blank, and the later fields do not move up:
         // the fourth flag, 'E', is still at column 25.
         const AuditReportFlags f{' ', ' ', ' ', 'E', 'Y', ' ', ' ', ' ', 'R', ' ', 'C'};
         return set_audit_report_card(f, "", "", "ACME", 0, s.bytes, kBuffer, 'I');
       },
       Card(180).at(0, "TAX030").at(25, "EY").at(30, "R").at(32, "C").at(33, "ACME").at(177, "I").line()},
      {"parm032", [] { std::string c = tax032().at(135, "00100").str(); return set_audit_query_card(c.data()); },
       tax032().at(135, "00100").at(143, "CONY").str()},
      {"parm999",
       [] {
         // The caller's record has 191 characters, one more than the card in the file: the set
         // call puts a line feed into the last one, so a shorter buffer would be overrun.
         std::string c = Card(191).at(0, "AUD999").at(6, "20240101").at(14, "20240131").at(56, "T").at(64, "A")
                             .at(189, "I").str();
         return set_audit999_card(c.data()) && c[190] == '\n';
       },
       Card(190).at(0, "AUD999").at(6, "20240101").at(14, "20240131").at(56, "T").at(64, "A").at(189, "I").str()},
  };
  for (const auto& c : cases) {
    // A file left by an earlier case could add to the result, since the update card keeps what
    // stands behind it.
    std::filesystem::remove(in_path(c.file));
    ASSERT_TRUE(c.set()) << c.expected << "\n" << tax_error();
    EXPECT_EQ(in_file(c.file), c.expected) << c.file;
  }
  // None of the successful sets may leave an error behind.
  EXPECT_EQ(tax_error(), "No I/O Error");
}

// A SET then a GET hands back the user's list (abbreviations in table order where the card
// stores a complement or a normalized list) and the flag.
struct RoundTrip {
  // The file name also selects the rules by which the test below works out what must come back, so
  // a new card needs its name in those conditions too.
  const char* card;
  std::function<bool(std::int32_t, char*, char)> set;
  std::function<bool(std::int32_t*, char*, char*)> get;
};

// Fits the product card calls to the common form: no "ALL", no range and no codes go in, and what
// comes back for them is dropped.
RoundTrip product(ProductCard card, const char* name) {
  return {name,
          [card](std::int32_t n, char* s, char f) { return set_product_card(card, 'N', ' ', 0, "", n, s, kBuffer, f); },
          [card](std::int32_t* n, char* s, char* f) {
            // Thirty characters for six codes of five, and a NUL.
            char all, range, codes[31];
            std::int32_t code_count;
            return get_product_card(card, &all, &range, &code_count, codes, n, s, kBuffer, f);
          }};
}

TEST_F(TaxCards, SetThenGetGivesTheUsersListBack) {
  const RoundTrip cards[] = {
      product(ProductCard::load, "parm006"),
      product(ProductCard::report, "parm008"),
      {"parm021", [](std::int32_t n, char* s, char f) { return set_tax_load_card(n, s, kBuffer, f); },
       [](std::int32_t* n, char* s, char* f) { return get_tax_load_card(n, s, kBuffer, f); }},
      {"taxupdt", [](std::int32_t n, char* s, char f) { return set_tax_update_card(n, s, kBuffer, f); },
       [](std::int32_t* n, char* s, char* f) { return get_tax_update_card(n, s, kBuffer, f); }},
      {"parm022", [](std::int32_t n, char* s, char f) { return set_tax_report_card(n, s, kBuffer, 'D', 'A', f); },
       [](std::int32_t* n, char* s, char* f) {
         char detail, sort;
         return get_tax_report_card(n, s, kBuffer, &detail, &sort, f);
       }},
      {"parm030",
       [](std::int32_t n, char* s, char f) {
         const AuditReportFlags flags{' ', ' ', ' ', 'D', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
         return set_audit_report_card(flags, "", "", "", n, s, kBuffer, f);
       },
       [](std::int32_t* n, char* s, char* f) {
         AuditReportFlags flags{};
         // Eight digits and a NUL for each date.
         char from[9], to[9], company[20];
         return get_audit_report_card(flags, from, to, company, n, s, kBuffer, f);
       }},
      {"parmz010",
       [](std::int32_t n, char* s, char f) { return set_zip_master_card(ZipMasterCard::load, n, s, kBuffer, f); },
       [](std::int32_t* n, char* s, char* f) { return get_zip_master_card(ZipMasterCard::load, n, s, kBuffer, f); }},
      {"parmz050",
       [](std::int32_t n, char* s, char f) { return set_zip_code_report_card(n, s, kBuffer, 'Z', ' ', f); },
       [](std::int32_t* n, char* s, char* f) {
         char sort, part;
         return get_zip_code_report_card(n, s, kBuffer, &sort, &part, f);
       }},
      {"parmz055", [](std::int32_t n, char* s, char f) { return set_zip_range_report_card(n, s, kBuffer, f); },
       [](std::int32_t* n, char* s, char* f) { return get_zip_range_report_card(n, s, kBuffer, f); }},
  };
  // The list given, its flag, and what comes back: "=" the list as given, else the text shown.
  const struct {
    // "0533" and "CANY" name the same two states, once by number and once by abbreviation, while
    // "NYCA" is out of table order. Together they show whether a card keeps the entries,
    // translates them or sorts them.
    std::string list;
    char flag;
    const char* normalized;  // lists in abbreviations (complements, normalized cards)
    const char* as_stored;   // cards that keep the user's entries as given
  } lists[] = {
      {"CANY", 'I', "CANY", "CANY"},
      {"NYCA", 'E', "CANY", "NYCA"},
      {"0533", 'I', "CANY", "0533"},
      {"0533", 'E', "CANY", "0533"},
      {"", 'I', "", ""},
      {"", 'E', "", ""},
  };
  for (const RoundTrip& card : cards) {
    for (const auto& l : lists) {
      const std::string name = std::string(card.card) + " " + l.list + " " + l.flag;
      // The number-form cards take numbers only for what they complement.
      const std::string card_name = card.card;
      const bool number_form = card_name == "parm021" || card_name == "taxupdt";
      // An empty list has no character that is not a digit, so it is still tried on these two
      // cards.
      if (number_form && l.list.find_first_not_of("0123456789") != std::string::npos) continue;
      States given(l.list);
      ASSERT_TRUE(card.set(count_of(l.list), given.bytes, l.flag)) << name << "\n" << tax_error() << zip_error();
      // The buffer, the count and the flag start with values that no expected result has, so
      // anything the get call leaves alone shows up.
      States back("garbage");
      std::int32_t count = -1;
      char flag = '?';
      ASSERT_TRUE(card.get(&count, back.bytes, &flag)) << name << "\n" << tax_error() << zip_error();
      // The load and audit report cards store an include list as given and complement an exclude
      // list; parm021 and parmz010 do the reverse. A complement taken twice comes back in table
      // order: "NYCA" excluded on parm006 returns as "CANY", but excluded on parmz010 it returns
      // as "NYCA".
      const bool keeps_given =
          (card_name == "parm006" || card_name == "parm030") ? l.flag == 'I'
          : card_name == "parm021" || card_name == "parmz010" ? l.flag == 'E'
          : card_name == "taxupdt";
      std::string expected = keeps_given ? l.as_stored : l.normalized;
      if (number_form) expected = l.list;  // numbers back in table order, as given here
      EXPECT_EQ(back.str(), States(expected).str()) << name;
      // The NUL belongs at the end of the full 124-character field and not behind the last state.
      EXPECT_EQ(back.bytes[124], '\0') << name;
      EXPECT_EQ(count, count_of(expected)) << name;
      // The normalized cards hand their flag back as it stands.
      const bool normalized = card_name == "parm008" || card_name == "parm022" || card_name == "parmz050" ||
                              card_name == "parmz055";
      // Excluding no state means the same as including all of them, and such a card reads back as
      // 'I' even when 'E' was given. The normalized cards return the 'E'.
      EXPECT_EQ(flag, l.list.empty() && !normalized ? 'I' : l.flag) << name;
    }
  }
}

TEST_F(TaxCards, SixtyTwoStatesComeBackWhereTheCardKeepsThem) {
  // CA and CO 31 times over: 62 entries that fill the field completely. The repeats have to
  // survive, so the cards must not merge equal states.
  const std::string list = repeat("CACO", 31);
  States s(list);
  // With 'E' this card keeps the entries as they stand; with 'I' it would store the complement.
  ASSERT_TRUE(set_tax_load_card(62, s.bytes, kBuffer, 'E'));
  EXPECT_EQ(s.bytes[124], '\0');
  States back;
  std::int32_t count = 0;
  char flag = ' ';
  ASSERT_TRUE(get_tax_load_card(&count, back.bytes, kBuffer, &flag));
  EXPECT_EQ(back.str(), list);
  EXPECT_EQ(count, 62);
  EXPECT_EQ(flag, 'E');

  States report(list);
  ASSERT_TRUE(set_zip_code_report_card(62, report.bytes, kBuffer, 'A', ' ', 'I'));
  char sort, part;
  ASSERT_TRUE(get_zip_code_report_card(&count, back.bytes, kBuffer, &sort, &part, &flag));
  EXPECT_EQ(back.str(), list);
  EXPECT_EQ(count, 62);

  // The product cards store no list of 62: every state.
  States product(list);
  ASSERT_TRUE(set_product_card(ProductCard::load, 'N', ' ', 0, "", 62, product.bytes, kBuffer, 'I'));
  char all, range, codes[31];
  std::int32_t code_count;
  ASSERT_TRUE(get_product_card(ProductCard::load, &all, &range, &code_count, codes, &count, back.bytes, kBuffer, &flag));
  // No states and all = 'N': the long list is lost, but the card does not turn into an
  // all-products card.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(all, 'N');
}

TEST_F(TaxCards, AnAllProductsCardComesBackWithNoCodesAndNoStates) {
  ASSERT_TRUE(set_load('Y', ' ', "", "CA", 'I'));
  // The values set here differ from those expected, so the checks show that the get call fills in
  // every field, down to blanking the "XX" in the state list.
  char all = ' ', range = '?', codes[31];
  std::int32_t code_count = -1, count = -1;
  States states("XX");
  char flag = ' ';
  ASSERT_TRUE(get_product_card(ProductCard::load, &all, &range, &code_count, codes, &count, states.bytes, kBuffer, &flag));
  EXPECT_EQ(all, 'Y');
  EXPECT_EQ(code_count, 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(std::string(codes), std::string(30, ' '));
  EXPECT_EQ(states.str(), std::string(124, ' '));
  EXPECT_EQ(flag, 'I');
  // Codes behind "ALL" make the card invalid.
  put_in("parm006", Card(165).at(0, "TAX006ALL").at(10, "00100").line());
  EXPECT_FALSE(get_product_card(ProductCard::load, &all, &range, &code_count, codes, &count, states.bytes, kBuffer, &flag));
  EXPECT_EQ(tax_error(), "*** Error (line N - taxtools) when Reading file parm006 - Invalid data");
}

TEST_F(TaxCards, RangesAreCheckedPairByPair) {
  // The pair runs backwards, from 00200 to 00100.
  EXPECT_FALSE(set_load('N', 'R', "0020000100", "", 'I'));
  EXPECT_EQ(tax_error(), "*** Error (line N - taxtools) when Writing file parm006 - Invalid data");
  // A single code is half a pair and is refused as a range.
  EXPECT_FALSE(set_load('N', 'R', "00100", "", 'I'));
  // The load card checks only its last pair, the report card every pair.
  EXPECT_TRUE(set_load('N', 'R', "00200001000030000400", "", 'I'));
  // The same codes the load card has just taken: the first pair, 00200 to 00100, is backwards, and
  // the last, 00300 to 00400, is in order.
  EXPECT_FALSE(set_report('N', 'R', "00200001000030000400", "", 'I'));
  EXPECT_TRUE(set_report('N', 'R', "00100002000030000400", "", 'I'));
  const struct {
    char all, range;
    std::string codes;
    char flag;
  } refused[] = {{'X', ' ', "", 'I'}, {'N', 'Q', "00100", 'I'}, {'N', ' ', "00100     ", 'I'},
                 {'N', ' ', std::string(35, '1'), 'I'}, {'N', ' ', "", 'X'}};
  for (const auto& r : refused) EXPECT_FALSE(set_load(r.all, r.range, r.codes, "", r.flag)) << r.codes;
}

TEST_F(TaxCards, TheUpdateCardComplementsMoreThanThirtyOneStatesInNumbers) {
  // Makes a table of 50 numbered states with unique letters, 01 AB up to 50 BY, and a list of the
  // first 40. The standard test table is too short for an include list of more than 31 different
  // states.
  std::string table, list;
  for (int n = 1; n <= 50; ++n) {
    const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
    table += number + char('A' + n / 26) + char('A' + n % 26) + "STATE\n";
    if (n <= 40) list += number;
  }
  put_in("taxstapd", table);
  States s(list);
  ASSERT_TRUE(set_tax_update_card(40, s.bytes, kBuffer, 'I'));
  // The 40 states included are stored as the ten left out, 41 to 50. The flag stays the user's
  // 'I', and the 'R' behind it tells the get call to reverse the list again.
  EXPECT_EQ(in_file("taxupdt"), Card(80).at(0, "TAXUPDATE").at(9, "41424344454647484950").at(78, "IR").str());
  States back;
  std::int32_t count = 0;
  char flag = ' ';
  ASSERT_TRUE(get_tax_update_card(&count, back.bytes, kBuffer, &flag));
  EXPECT_EQ(back.str(), States(list).str());
  EXPECT_EQ(count, 40);
  EXPECT_EQ(flag, 'I');

  // 31 numbers and one abbreviation make 32 entries, enough for the complement. "AB" is in the
  // table as state 01, but here the complement is taken in numbers and an abbreviation is refused.
  States mixed(list.substr(0, 62) + "AB");
  EXPECT_FALSE(set_tax_update_card(32, mixed.bytes, kBuffer, 'I'));
  EXPECT_EQ(tax_error(), "*** Error (line N - toolkit) when Positioning File Pointer file  - Invalid state code");
}

TEST_F(TaxCards, TheUpdateCardKeepsTheUpdateDataBehindIt) {
  const std::string data = "\r\n1 05 some update data\r\n2 06 more\r\n";
  // The data starts right behind the 80 characters of the card, so a card written at any other
  // length would shift or cut it.
  put_in("taxupdt", Card(80).at(0, "TAXUPDATE").at(9, "10").at(78, "E").str() + data);
  States s("CANY");
  ASSERT_TRUE(set_tax_update_card(2, s.bytes, kBuffer, 'I'));
  // The old "10" and 'E' are gone, while the data behind the card is the same byte for byte.
  EXPECT_EQ(in_file("taxupdt"), Card(80).at(0, "TAXUPDATE").at(9, "CANY").at(78, "I").str() + data);
}

TEST_F(TaxCards, TheAdministrationCodesAreReadUpToTheFirstBadLine) {
  put_in("parm025", "0511\r\nCA2\r\n063\n0542\r\n1031\r\n");
  // Four characters for each entry, without a NUL between them, and room for eight entries.
  char entries[4 * 8];
  std::int32_t count = -1;
  EXPECT_FALSE(get_admin_code_card(entries, &count, 8));
  // The entries before the bad line, "0542", are still handed over, and the count covers just
  // these. The good line after it is not read.
  EXPECT_EQ(count, 3);
  // Shorter entries are filled up with blanks to four characters.
  EXPECT_EQ(std::string(entries, 12), "0511CA2 063 ");
  EXPECT_EQ(tax_error(), "*** Error (line N - taxtools) when Reading file parm025 - Invalid data");
  // The caller's capacity ends the reading.
  put_in("parm025", "0511\r\nCA2\r\n063\r\n");
  // Two entries fit and a third line follows, so the call fails but still returns the two. A
  // capacity of exactly three, below, succeeds.
  EXPECT_FALSE(get_admin_code_card(entries, &count, 2));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(tax_error(), "*** Error (line N - taxtools) when Reading file parm025 - Array bounds exceeded");
  EXPECT_TRUE(get_admin_code_card(entries, &count, 3));
  EXPECT_EQ(count, 3);

  for (const char* bad : {"0541", "0525", "ZZ1 ", "054 ", "05"}) {
    EXPECT_FALSE(set_admin_code_card(bad, 1)) << bad;
    EXPECT_EQ(tax_error(), "*** Error (line N - taxtools) when Writing file parm025 - Invalid data");
  }
  // None of the refused entries has touched the card file.
  EXPECT_EQ(in_file("parm025"), "0511\r\nCA2\r\n063\r\n");
}

TEST_F(TaxCards, TheAuditQueryCardsAreCheckedAsTheyStand) {
  const struct {
    Card card;
    const char* why;
  } refused[] = {
      {tax032().at(56, "CUSTOMER").at(135, "00100"), "two selection fields"},
      {tax032().at(14, "20240101"), "equal dates"},
      {tax032().at(22, "X"), "date type"},
      {tax032().at(33, "X"), "rental flag"},
      {tax032().at(267, " "), "state flag"},
      {tax032().at(143, "ZZ"), "state"},
  };
  for (const auto& r : refused) {
    std::string text = r.card.str();
    // data() gives the call a writable record, since a set may rewrite the state list in it.
    EXPECT_FALSE(set_audit_query_card(text.data())) << r.why;
  }
  // All the refusals come before the write: the file was never created.
  EXPECT_FALSE(std::filesystem::exists(in_path("parm032")));
  // A wrong card name is reported without a file or a reason, so the detail number is checked as
  // well.
  std::string wrong = tax032().at(0, "TAX033").str();
  EXPECT_FALSE(set_audit_query_card(wrong.data()));
  EXPECT_EQ(tax_error(), "Unknown I/O Error");
  EXPECT_EQ(taxdata::taxio_last_error().detail(), 13u);

  // All dates: no date type, both dates blank.
  std::string all_dates = tax032().at(6, "        ").at(14, "        ").at(22, " ").str();
  EXPECT_TRUE(set_audit_query_card(all_dates.data()));

  std::string good = tax032().at(140, "ALL").at(143, "ZZ").str();  // "ALL" passes over the list
  ASSERT_TRUE(set_audit_query_card(good.data()));
  // The get call fills the 268 characters of the card, and the string already has that length.
  std::string back(268, '?');
  ASSERT_TRUE(get_audit_query_card(back.data()));
  EXPECT_EQ(back, good);

  std::string query = Card(191).at(0, "AUD99X").at(6, "20240101").at(14, "20240101").at(65, "05").at(189, "E").str();
  ASSERT_TRUE(set_audit999_card(query.data()));  // no date type: the dates may be equal
  // The set call has rewritten the list in the caller's own record: excluding 05 becomes the ten
  // other states, filled up with blanks to 124 characters.
  EXPECT_EQ(query.substr(65, 124), States("ALAKAZCOFLNYCNMXABBC").str());
  // The same record with this one field changed to 'B' is refused.
  query[56] = 'B';
  EXPECT_FALSE(set_audit999_card(query.data()));
}

TEST_F(TaxCards, AnEmptyCardFileIsAnError) {
  const struct {
    const char* file;
    std::function<bool()> get;
    const char* text;
  } cases[] = {
      {"parm021",
       [] {
         States s;
         std::int32_t n;
         char f;
         return get_tax_load_card(&n, s.bytes, kBuffer, &f);
       },
       "*** Error (line N - taxtools) when Reading file parm021 - Invalid data"},
      {"parm030",
       [] {
         AuditReportFlags flags{};
         char from[9], to[9], company[20];
         States s;
         std::int32_t n;
         char f;
         return get_audit_report_card(flags, from, to, company, &n, s.bytes, kBuffer, &f);
       },
       "*** Error (line N - taxtools) when Reading file parm030 - Invalid data"},
      {"parm032", [] { std::string c(268, ' '); return get_audit_query_card(c.data()); }, "Unknown I/O Error"},
  };
  for (const auto& c : cases) {
    // The file exists but holds nothing, so the open succeeds and the failure comes from reading
    // the card.
    put_in(c.file, "");
    EXPECT_FALSE(c.get()) << c.file;
    EXPECT_EQ(tax_error(), c.text);
  }
  // A missing file fails one step earlier, at the open, and gives a different message from the
  // empty one.
  std::filesystem::remove(in_path("parm021"));
  States s;
  std::int32_t n;
  char f;
  EXPECT_FALSE(get_tax_load_card(&n, s.bytes, kBuffer, &f));
  EXPECT_EQ(tax_error(), "*** Error (line N - toolkit) when Opening file " + in_path("parm021").string() +
                             " - Possibly missing file");
}

TEST_F(TaxCards, AFailedWriteLeavesTheOldCardWhole) {
  States s("CA");
  ASSERT_TRUE(set_tax_load_card(1, s.bytes, kBuffer, 'E'));
  const std::string old_card = in_file("parm021");
  {
    // Puts the system calls back at the end of the block, so the checks after it work with the
    // real ones.
    platform::OsOverride saved;
    platform::os().write = [](int, const void*, size_t) -> ssize_t {
      // A full disk: nothing of the new card gets written.
      errno = ENOSPC;
      return -1;
    };
    States other("NY");
    EXPECT_FALSE(set_tax_load_card(1, other.bytes, kBuffer, 'E'));
  }
  EXPECT_EQ(tax_error(), "*** Error (line N - toolkit) when Writing file parm021 - ");
  EXPECT_EQ(in_file("parm021"), old_card);
  // The new card is written under this name first and then renamed over the old one, so a failure
  // must remove it again.
  EXPECT_FALSE(std::filesystem::exists(in_path("parm021.new")));
  {
    platform::OsOverride saved;
    // Here the new card is written in full and just the last step fails; the old card must still
    // stand and the .new file must go.
    platform::os().rename = [](const char*, const char*) {
      errno = EXDEV;
      return -1;
    };
    States other("NY");
    EXPECT_FALSE(set_tax_load_card(1, other.bytes, kBuffer, 'E'));
  }
  EXPECT_EQ(in_file("parm021"), old_card);
  EXPECT_FALSE(std::filesystem::exists(in_path("parm021.new")));
}

TEST_F(TaxCards, AReadOnlyCardIsRefusedBeforeAnythingIsWritten) {
  States s("CA");
  ASSERT_TRUE(set_tax_load_card(1, s.bytes, kBuffer, 'E'));
  const std::string old_card = in_file("parm021");
  // A rename needs write permission on the directory and not on the file it replaces, so without a
  // check of its own the set call could replace a read-only card.
  ASSERT_EQ(chmod(in_path("parm021").c_str(), 0444), 0);
  States other("NY");
  EXPECT_FALSE(set_tax_load_card(1, other.bytes, kBuffer, 'E'));
  EXPECT_EQ(tax_error(), "*** Error (line N - toolkit) when Opening file " + in_path("parm021").string() +
                             " - Possibly missing file");
  EXPECT_EQ(in_file("parm021"), old_card);
  EXPECT_FALSE(std::filesystem::exists(in_path("parm021.new")));
  // A card that may be written keeps its mode.
  ASSERT_EQ(chmod(in_path("parm021").c_str(), 0640), 0);
  ASSERT_TRUE(set_tax_load_card(1, other.bytes, kBuffer, 'E'));
  struct stat st;
  ASSERT_EQ(stat(in_path("parm021").c_str(), &st), 0);
  // The card is replaced by a new file, which would get a default mode unless the old one is
  // carried over. The mask leaves out the file type bits.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(TaxCards, StateBuffersAreWrittenOnlyWithinTheirSize) {
  // The NUL after the caller's entries, none for a count past the field.
  States s(repeat("CA", 3));
  // Stands right behind the three states; the set call must overwrite it with the NUL that ends
  // the list.
  s.bytes[6] = 'X';
  ASSERT_TRUE(set_product_card(ProductCard::load, 'N', ' ', 0, "", 3, s.bytes, kBuffer, 'I'));
  EXPECT_EQ(s.bytes[6], '\0');
  // Exactly 62 states and no byte to spare: a NUL behind the list would land outside the array.
  char exact[124];
  std::memset(exact, 'C', sizeof exact);
  for (int i = 1; i < 124; i += 2) exact[i] = 'A';
  EXPECT_TRUE(set_product_card(ProductCard::load, 'N', ' ', 0, "", 62, exact, sizeof exact, 'I'));
  // A GET needs 125 bytes, an in-place list 124.
  char small[124];
  std::int32_t n;
  char f;
  EXPECT_FALSE(get_tax_load_card(&n, small, sizeof small, &f));
  EXPECT_EQ(tax_error(), "*** Error (line N - taxtools) when Reading file parm021 - Invalid buffer size");
  char d = 'D', o = 'A';
  // 100 bytes are fewer than the 124 of the list field, so the call is refused although the single
  // state would fit.
  EXPECT_FALSE(set_tax_report_card(1, small, 100, d, o, 'I'));
  EXPECT_EQ(tax_error(), "*** Error (line N - taxtools) when Writing file parm022 - Invalid buffer size");
  // A count that needs more than the buffer holds fails the list check.
  States four("CACO");
  // Two states take four characters and the buffer is given as three.
  EXPECT_FALSE(set_zip_master_card(ZipMasterCard::load, 2, four.bytes, 3, 'E'));
}

}  // namespace
}  // namespace adminlib
