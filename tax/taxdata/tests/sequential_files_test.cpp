// Loading the state table and the customer-type table from the sequential files of QLTIN.
#include <cstdio>
#include <cstring>
#include <string>

#include "taxdata/state_table.h"
#include "test_env.h"

namespace taxdata {
namespace {

using testing::TaxdataTest;

// Tests the loaders that fill the state table and the customer-type table from text files. SetUp
// writes a complete valid set to a scratch QLTIN; each test replaces or removes some of the files,
// runs a loader and checks the rows or the last-error record. A state's number is its index in the
// table, so state 05 is row 5. The taxio and netio loaders report to separate error records, and
// the tests check the one that belongs to the loader called.
std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

class SequentialFilesTest : public TaxdataTest {
 protected:
  void SetUp() override {
    TaxdataTest::SetUp();
    in_ = dir("in");
    write_ini("[QLTTAX]\nQLTIN=" + in_ + "\nQLTOUT=" + dir("out") + "\n");
    put_all();
  }

  // A complete set of files for two states, each test changing one of them.
  void put_all() {
    put("taxstapd", "05CACalifornia\n06COColorado\n");
    // In this file, taxprizp, taxbyitm and taxrntpd the column is the state number, starting at 1:
    // the fifth letter of ABCDEFG belongs to state 5.
    put("taxfrtpd", "YN1Y\n");
    put("taxprizp", "11111\n");
    put("taxbyitm", "N0Y\n");
    put("taxrntpd", "ABCDEFG\n");
    // A line is the state, the first zip and the last zip: 05, 90000, 96199. Two lines for one
    // state give two ranges.
    put("taxvalzp", "059000096199\n059620096299\n069000098199\n");
    // Here the zip comes first and the state last, after two blanks.
    put("taxexczp", "96162  05\n");
    // After the state come two-digit rules for destination, county, city, secondary and local
    // point. The last pair is blank, which loads as 0.
    put("taxjurpd", "0501020304  \n0610111213  \n");
  }

  void put(const std::string& name, const std::string& bytes) { write_file(in_ + "/" + name, bytes); }

  std::string hint() {
    const std::string text = taxio_error_text();
    // The prefix has a " - " of its own between the line number and the source, so the search runs
    // from the end to reach the hint.
    return text.substr(text.rfind(" - ") + 3);
  }

  std::string in_;
  StateTable table_;
};

TEST_F(SequentialFilesTest, LoadsEveryFileIntoTheRows) {
  ASSERT_TRUE(taxioseq_load_state_table(table_)) << taxio_error_text();
  const StateRow& ca = table_[5];
  EXPECT_EQ(ca.state_number, 5u);
  EXPECT_EQ(std::string(ca.alpha_code, 2), "CA");
  EXPECT_EQ(std::string(ca.name, 26), pad("California", 26));
  EXPECT_EQ(ca.present, 1);
  EXPECT_EQ(table_[6].present, 1);
  EXPECT_EQ(table_[7].present, 0);

  // Y, N, 1 set states 1 and 3 and clear state 2.
  EXPECT_EQ(table_[1].freight_taxable, 1);
  EXPECT_EQ(table_[2].freight_taxable, 0);
  EXPECT_EQ(table_[3].freight_taxable, 1);
  EXPECT_EQ(table_[5].freight_taxable, 0);  // beyond the line: a blank
  EXPECT_EQ(table_[5].prizp_flag, 1);
  // State 6 lies beyond the five columns of taxprizp and so gets 0, while a rental letter with no
  // column is a blank and not 0.
  EXPECT_EQ(table_[6].prizp_flag, 0);
  EXPECT_EQ(table_[3].per_item, 1);
  EXPECT_EQ(table_[5].rental_letter, 'E');
  EXPECT_EQ(table_[99].rental_letter, ' ');

  // Two ranges for state 5 in file order.
  ASSERT_EQ(ca.zip_ranges.size(), 2u);
  EXPECT_EQ(std::string(ca.zip_ranges[0].from, 5), "90000");
  EXPECT_EQ(std::string(ca.zip_ranges[0].to, 5), "96199");
  EXPECT_EQ(std::string(ca.zip_ranges[1].from, 5), "96200");
  EXPECT_EQ(table_[6].zip_ranges.size(), 1u);
  ASSERT_EQ(ca.zip_exceptions.size(), 1u);
  EXPECT_EQ(std::string(ca.zip_exceptions[0].zip, 5), "96162");

  EXPECT_EQ(ca.dest_rule, 1);
  EXPECT_EQ(ca.county_rule, 2);
  EXPECT_EQ(ca.city_rule, 3);
  EXPECT_EQ(ca.secondary_rule, 4);
  EXPECT_EQ(ca.local_point_rule, 0);  // blank column
  EXPECT_EQ(table_[6].secondary_rule, 13);
}

TEST_F(SequentialFilesTest, ReloadingReplacesTheZipListsAndKeepsOtherFields) {
  ASSERT_TRUE(taxioseq_load_state_table(table_));
  table_[5].max_rate = 0.0725f;  // set by the engine from the state tax master
  ASSERT_TRUE(taxioseq_load_state_table(table_));
  // If the loader appended without emptying the lists, a second load would give four ranges and
  // two exceptions.
  EXPECT_EQ(table_[5].zip_ranges.size(), 2u);
  EXPECT_EQ(table_[5].zip_exceptions.size(), 1u);
  EXPECT_FLOAT_EQ(table_[5].max_rate, 0.0725f);
  // Freeing is checked on the zip lists, the part of a row that grows with the files.
  taxioseq_free_state_table(table_);
  EXPECT_TRUE(table_[5].zip_ranges.empty());
  EXPECT_TRUE(table_[5].zip_exceptions.empty());
}

TEST_F(SequentialFilesTest, AMalformedLineInEveryLineFileFailsTheLoad) {
  const struct {
    const char* file;
    const char* bytes;
    const char* hint;
  } cases[] = {
      {"taxstapd", "05CACalifornia\nXXNevada\n", "Invalid state code"},
      {"taxstapd", "5 CA\n", "Invalid state code"},
      {"taxvalzp", "A59000096199\n", "Invalid state code"},
      {"taxvalzp", "A9000096199\n", "Invalid state code"},
      {"taxexczp", "96162  5\n", "Invalid state code"},
      {"taxjurpd", "0501020304  \n??01020304  \n", "Invalid state code"},
      {"taxjurpd", "050102030X  \n", "Invalid data"},
  };
  for (const auto& c : cases) {
    // The previous case left its broken file behind, so the full set is restored before the next
    // one is damaged.
    put_all();
    put(c.file, c.bytes);
    EXPECT_FALSE(taxioseq_load_state_table(table_)) << c.file << ": " << c.bytes;
    EXPECT_EQ(hint(), c.hint) << c.file << ": " << c.bytes;
    EXPECT_NE(std::string(taxio_error_text()).find("when Reading file " + in_ + "/" + c.file), std::string::npos)
        << taxio_error_text();
    EXPECT_STREQ(taxio_last_error().source(), "taxioseq");
  }
}

TEST_F(SequentialFilesTest, MissingAndEmptyFiles) {
  // An empty file opens but has no line to read, so for the column-per-state files it fails as
  // "Reading", while a missing file fails as "Opening". Both have the kind io_kind::file.
  const struct {
    const char* file;
    bool remove;
    const char* operation;
  } cases[] = {
      {"taxstapd", true, "Opening"},  {"taxjurpd", true, "Opening"}, {"taxprizp", true, "Opening"},
      {"taxprizp", false, "Reading"}, {"taxfrtpd", false, "Reading"}, {"taxrntpd", false, "Reading"},
  };
  for (const auto& c : cases) {
    put_all();
    if (c.remove)
      std::filesystem::remove(in_ + "/" + c.file);
    else
      put(c.file, "");
    EXPECT_FALSE(taxioseq_load_state_table(table_)) << c.file;
    EXPECT_EQ(taxio_last_error().kind(), io_kind::file) << c.file;
    EXPECT_NE(std::string(taxio_error_text()).find(std::string(c.operation) + " file " + in_ + "/" + c.file),
              std::string::npos)
        << taxio_error_text();
  }
}

TEST_F(SequentialFilesTest, EmptyLineFilesLoadNothing) {
  // The zip files hold any number of lines, including none, so an empty one is no error, unlike
  // the column-per-state files.
  put("taxvalzp", "");
  put("taxexczp", "");
  ASSERT_TRUE(taxioseq_load_state_table(table_)) << taxio_error_text();
  EXPECT_TRUE(table_[5].zip_ranges.empty());
}

TEST_F(SequentialFilesTest, CrLfLinesLoadLikeLfLines) {
  // The first line is padded well past the name and the second ends right after it, so the
  // carriage return is met both far from the data and directly behind it.
  put("taxstapd", pad("05CACalifornia", 80) + "\r\n" + "06COColorado\r\n");
  put("taxfrtpd", pad("YN1", 100) + "\r\n");
  ASSERT_TRUE(taxioseq_load_state_table(table_)) << taxio_error_text();
  EXPECT_EQ(std::string(table_[5].name, 26), pad("California", 26));
  EXPECT_EQ(table_[6].present, 1);
  EXPECT_EQ(table_[3].freight_taxable, 1);
}

TEST_F(SequentialFilesTest, CustomerTypes) {
  // The second line stops after the state; its missing customer-type columns are expected as
  // blanks.
  put("taxcuspd", "05ABCDEF\n06\n");
  CustomerTypeTable types;
  for (auto& row : types) std::memset(&row, ' ', sizeof row);
  ASSERT_TRUE(taxioseq_load_taxcuspd(types)) << taxio_error_text();
  EXPECT_EQ(std::string(types[5].state, 8), "05ABCDEF");
  EXPECT_EQ(std::string(types[6].state, 8), "06      ");

  put("taxcuspd", "05ABCDEF\nX5\n");
  EXPECT_FALSE(taxioseq_load_taxcuspd(types));
  EXPECT_EQ(hint(), "Invalid state code");
}

TEST_F(SequentialFilesTest, NexusSideLoadsStatesIntoItsOwnRecord) {
  write_ini("[QLTTAX]\nQLTIN=" + in_ + "\nQLTOUT=" + root_.string() + "\n");
  StateTable states;
  ASSERT_TRUE(netioseq_load_states(states));
  EXPECT_EQ(std::string(states[6].alpha_code, 2), "CO");
  // taxvalzp has a range for state 6, so the empty list shows that this loader reads the states
  // without the zip files.
  EXPECT_TRUE(states[6].zip_ranges.empty());

  put("taxstapd", "0XBad\n");
  EXPECT_FALSE(netioseq_load_states(states));
  EXPECT_STREQ(netio_last_error().source(), "netioseq");
  EXPECT_EQ(netio_last_error().detail(), data_detail::invalid_state);
  // The failure must not show up on the taxio side.
  EXPECT_EQ(taxio_last_error().kind(), 0u);
}

// The jobs' loaders read taxstapd and taxjurpd alone: the other files may be missing.
TEST_F(SequentialFilesTest, StatesAndRulesAlone) {
  for (const char* name : {"taxfrtpd", "taxprizp", "taxbyitm", "taxrntpd", "taxvalzp", "taxexczp"})
    std::remove((in_ + "/" + name).c_str());
  StateTable states;
  ASSERT_TRUE(taxioseq_load_states(states)) << taxio_error_text();
  EXPECT_EQ(states[5].present, 1);
  EXPECT_EQ(state_code_index(states, "CO"), 6);
  EXPECT_EQ(state_code_index(states, "NY"), -1);

  put("taxjurpd", "0501020304  \n");
  // The rules go into the table already loaded by taxioseq_load_states; the two calls together
  // fill what these jobs need.
  ASSERT_TRUE(taxioseq_load_taxjurpd(states)) << taxio_error_text();
  EXPECT_EQ(states[5].dest_rule, 1);
  EXPECT_EQ(states[5].local_point_rule, 0);

  // Removing the file after a good load shows that a table already filled does not hide the
  // failure.
  std::remove((in_ + "/taxstapd").c_str());
  EXPECT_FALSE(taxioseq_load_states(states));
  EXPECT_STREQ(taxio_last_error().source(), "taxioseq");
  EXPECT_EQ(hint(), "Possibly missing file");
}

}  // namespace
}  // namespace taxdata
