// The token name table: its shape, and lookups both ways.
#include "token_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "kmrtoken/token_ids.h"

namespace kmrtoken {
namespace {

// Checks the shape of the name table row by row, then lookups from id to name and back. This
// helper folds case before names are counted, so two names differing only in case would count as
// one; name lookups ignore case and could not tell them apart. The cast to unsigned char is needed
// because toupper is undefined for negative char values other than EOF.
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

TEST(TokenNames, TableHoldsEveryNameOnceInStoredOrder) {
  size_t rows = 0;
  const TokenNameRow* table = tok_name_table(&rows);
  ASSERT_EQ(rows, 410u);
  EXPECT_EQ(table[rows - 1].id, 0);
  std::set<int16_t> ids;
  std::set<std::string> names;
  // Stops before the last row, which has id 0 and only ends the table: 410 rows hold 409 names.
  for (size_t i = 0; i + 1 < rows; ++i) {
    const TokenNameRow& row = table[i];
    std::string name(row.name);
    EXPECT_LE(name.size(), 15u);
    EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"), std::string::npos) << name;
    ids.insert(row.id);
    names.insert(upper(name));
    EXPECT_EQ(row.id > kLastOrdinaryTokenId, i < 3) << name;
    // The table is two sorted runs, three extended rows and then the ordinary ones. Row 3 starts
    // the second run, so it is not compared with row 2.
    if (i > 0 && i != 3) {
      EXPECT_LT(std::strcmp(table[i - 1].name, row.name), 0) << name;
    }
  }
  // A repeated id or name would leave its set smaller than the number of rows walked.
  EXPECT_EQ(ids.size(), 409u);
  EXPECT_EQ(names.size(), 409u);
}

TEST(TokenNames, IdsAndNames) {
  struct Case {
    int16_t id;
    const char* name;
  };
  const Case cases[] = {
      {1, "AIRBILL_NUM"}, {9, "MORE"},       {53, "LENGTH"},       {78, "SERVICE"}, {89, "WIDTH"},
      {117, "STOCK"},     {118, "ID"},       {119, "NAME"},        {151, "FORMAT"}, {152, "CODE"},
      {153, "DATA"},      {154, "PRINTCMD"}, {155, "PRINTER"},     {165, "SCRIPT"}, {166, "VALUE"},
      {177, "SHORTNAME"}, {183, "MESSAGE"},  {186, "DOCUMENT"},    {229, "TYPE"},   {256, "MSN"},
      {287, "100PLUS"},   {304, "BUNDLEID"}, {439, "MAXICODE"},    {32001, "YKOK"}, {32003, "TLREGUSER"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(tok_id_to_name(c.id), nullptr) << c.id;
    EXPECT_STREQ(tok_id_to_name(c.id), c.name);
    EXPECT_EQ(tok_name_to_id(c.name), c.id);
  }
  // Ties the header's constants to the same numbers at compile time.
  static_assert(TOKEN_SERVICE == 78 && TOKEN_100PLUS == 287 && TOKEN_TLOK == 32002);
}

TEST(TokenNames, LookupMisses) {
  EXPECT_EQ(tok_id_to_name(0), nullptr);
  // 41 lies among the ordinary ids but has no name, so gaps must give null as well.
  EXPECT_EQ(tok_id_to_name(41), nullptr);
  EXPECT_EQ(tok_id_to_name(-1), nullptr);
  EXPECT_EQ(tok_name_to_id("NOSUCHTOKEN"), 0);
  EXPECT_EQ(tok_name_to_id(""), 0);
  // A mere prefix of SERVICE is a miss; the whole name has to match.
  EXPECT_EQ(tok_name_to_id("SERVIC"), 0);
  EXPECT_EQ(tok_name_to_id(nullptr), 0);
}

TEST(TokenNames, LettersMatchWithoutRegardToCase) {
  EXPECT_EQ(tok_name_to_id("service"), 78);
  EXPECT_EQ(tok_name_to_id("AirBill_Num"), 1);
  EXPECT_EQ(tok_name_to_id("100plus"), 287);
}

}  // namespace
}  // namespace kmrtoken
