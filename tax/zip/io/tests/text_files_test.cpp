// The zip text files: the state table, the valid ranges and exceptions, the validity test, the
// load jobs' lines and the version text.
#include <cstring>
#include <string>

#include "zip_test_env.h"
#include "zip/io/version_text.h"
#include "zip/io/zipioseq.h"

namespace zipio::testing {
namespace {

using TextFilesTest = ZipTest;

TEST_F(TextFilesTest, StateTableTakesEachLineAndStopsAtABadNumber) {
  ZipStateTable table;
  // The first line ends in a carriage return and a line feed, the others in a line feed alone.
  // State 36 comes twice, and the later line replaces the earlier one. The name is filled with
  // blanks to 26 characters.
  write_in("zipstapd", "36NYNEW YORK\r\n06CACALIFORNIA\n36NYNEW YORK STATE\n");
  ASSERT_TRUE(zipioseq_load_states(table)) << error_text();
  EXPECT_EQ(table[36].present, 1);
  EXPECT_EQ(table[36].number, 36);
  EXPECT_EQ(std::string(table[36].name, 26), "NEW YORK STATE            ");
  EXPECT_EQ(std::string(table[6].alpha_code, 2), "CA");
  EXPECT_EQ(table[7].present, 0);

  // "5A" is not a number, so the load fails at the second line. State 52 is already stored by
  // then, and the line for 53 is never read.
  write_in("zipstapd", "52CNCANADA\n5ANBAD\n53XXNEVER\n");
  EXPECT_FALSE(zipioseq_load_states(table));
  EXPECT_EQ(table[52].present, 1);
  EXPECT_EQ(table[53].present, 0);
  EXPECT_NE(error_text().find("when Reading file " + in_ + "/zipstapd - Invalid state code"), std::string::npos)
      << error_text();
  EXPECT_EQ(table[36].present, 1);  // entries no line set keep what they held
}

TEST_F(TextFilesTest, AMissingTextFileIsPossiblyMissing) {
  ZipStateTable table;
  EXPECT_FALSE(zipioseq_load_ranges(table));
  // The text is compared from " when " on, which leaves out the line number.
  EXPECT_EQ(error_text().substr(error_text().find(" when ")),
            " when Opening file " + in_ + "/zipvalzp - Possibly missing file");
}

TEST_F(TextFilesTest, RangesAndExceptionsDecideValidity) {
  ZipStateTable table;
  // A range line is the state, the low ZIP and the high ZIP: "361000114999" is state 36 from 10001
  // to 14999. An exception line has its state last, so "06390XY36" allows 06390 for state 36 and
  // keeps "XY".
  write_in("zipvalzp", "361000114999\n360050100544\n061000010010\n");
  write_in("zpexseq", "06390XY36\n");
  ASSERT_TRUE(zipioseq_load_ranges(table) && zipioseq_load_exceptions(table)) << error_text();
  ASSERT_EQ(table[36].ranges.size(), 2u);
  EXPECT_EQ(std::string(table[36].ranges[1].low, 5), "00501");
  EXPECT_EQ(std::string(table[36].exceptions[0].kept, 2), "XY");
  // Both ends of a range count as inside. 06390 is valid for state 36 through the exception alone,
  // and not for state 6. "1000A" is refused before the lists are searched, and state 5 has none to
  // search.
  const struct {
    int state;
    const char* zip;
    bool valid;
  } cases[] = {
      {36, "10001", true},  {36, "14999", true}, {36, "15000", false}, {36, "00544", true}, {36, "06390", true},
      {36, "1000A", false}, {6, "10005", true},  {6, "06390", false},  {5, "10001", false},
  };
  for (const auto& c : cases) EXPECT_EQ(zip_valid_for_state(table[c.state], c.zip), c.valid) << c.state << " " << c.zip;

  // A second load replaces the lists; a bad line keeps the lines before it.
  write_in("zipvalzp", "361000110099\nX6\n360000099999\n");
  EXPECT_FALSE(zipioseq_load_ranges(table));
  EXPECT_EQ(table[36].ranges.size(), 1u);
  EXPECT_TRUE(table[6].ranges.empty());
  zipioseq_free_ranges(table);
  zipioseq_free_exceptions(table);
  EXPECT_FALSE(zip_valid_for_state(table[36], "10001"));
}

TEST_F(TextFilesTest, UpdateLinesOfMoreThanEightyOneCharactersAreRefused) {
  const std::string line80(80, 'u');
  // The three lines have 70, 81 and 82 characters. The first is filled with blanks to 80, the
  // second loses its 81st character, and the third is refused.
  write_in("zipupdt", line80.substr(0, 70) + "\n" + line80 + "9\n" + line80 + "99\n");
  ZipTextFile file("zipupdt");
  ASSERT_TRUE(file.open());
  ZipUpdateRec r;
  bool end = false;
  ASSERT_TRUE(zipioseq_read_update(file, r, end));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&r), 80), line80.substr(0, 70) + std::string(10, ' '));
  ASSERT_TRUE(zipioseq_read_update(file, r, end));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&r), 80), line80);
  EXPECT_FALSE(zipioseq_read_update(file, r, end));
  // A refused line must not look like the end, or an update run would finish as though it had read
  // everything.
  EXPECT_FALSE(end);
  EXPECT_NE(error_text().find("zipupdt - Invalid record length"), std::string::npos) << error_text();
  EXPECT_TRUE(file.close());
}

TEST_F(TextFilesTest, LoadAndCountyLinesAndCards) {
  write_in("cntyseq", "36061NEW YORK                  XY\n");
  // The card has 6 + 138 = 144 characters before the X, which is therefore the 145th and lies just
  // past the limit.
  write_in("parmz040", "ZIP040" + std::string(138, ' ') + "X\n");
  ZipTextFile counties("cntyseq");
  ASSERT_TRUE(counties.open());
  CountyLine county;
  bool end = false;
  ASSERT_TRUE(zipioseq_read_county_line(counties, county, end));
  EXPECT_EQ(std::string(county.county_name, 8), "NEW YORK");
  // The file holds one line, so the second read must report the end.
  EXPECT_FALSE(zipioseq_read_county_line(counties, county, end));
  EXPECT_TRUE(end);

  ZipTextFile card("parmz040");
  ASSERT_TRUE(card.open());
  char text[143];
  EXPECT_FALSE(zipioseq_read_parmz040(card, text, end));  // 144 characters and one more
  EXPECT_FALSE(end);
}

TEST(VersionText, NamesTheBuild) {
  const std::string text = zip_version_text("Jun 25 1998", "09:44:04");
  EXPECT_EQ(text,
            "Levrant Postiva System information.\n"
            " 1. C Release R3.1 Version -9805-1.\n"
            " 2. Compiled on Jun 25 1998 at 09:44:04.\n"
            " 3. PC 32 bit.       \n"
            " 4. Using multiple file handles - NO. \n"
            " 5. Multi user BTree version. \n\n\n\n");
  // The arguments are 11 and 8 characters long, the widths of the compiler's own date and time
  // texts, so the length measured here is that of a real build.
  EXPECT_LT(text.size(), 209u);  // the callers' buffers
}

}  // namespace
}  // namespace zipio::testing
