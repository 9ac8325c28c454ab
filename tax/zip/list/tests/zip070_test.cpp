// ZIP070: the county file three counties a line, a page for each state and a new one at 58
// counted lines (a golden listing written from the formats).
#include <gtest/gtest.h>

#include <cstdio>

#include "list_jobs.h"
#include "zip/io/testing/zip_fixture.h"
#include "zip/io/testing/zip_job_env.h"

namespace postlist::testing {
namespace {

using zipio::testing::Line;

// Runs the job run_zip070 on county files made by ZipFixture and compares zip070.out with pages
// built here from a heading and county cells. The job takes no card, so the data written before
// the run alone decides the result. The tests cover the order of counties and states, the break to
// a new page and the failure when there is no county file.
std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The page number is a plain count that runs on from state to state, so the second state's page is
// 2 and not 1.
std::string header(int page, const std::string& state) {
  char number[8];
  std::snprintf(number, sizeof number, "%05d", page);
  return "\fZIP070" + blanks(46) + "P O S T I V A" + blanks(39) + "PAGE  " + number + "\n" + blanks(51) +
         "COUNTY SEQUENCE\n" + blanks(45) + "RUN ON 03/05/2024 AT 07:08:09\n" + "STATE   " + Line(20).at(0, state).str() +
         "\n\n" +
         "COUNTY  COUNTY                                 COUNTY  COUNTY                                 COUNTY  COUNTY\n"
         " CODE    NAME                                   CODE    NAME                                   CODE    NAME\n\n";
}

// A county as the first, second or third of its line.
std::string county(const std::string& code, const std::string& name, int place) {
  // A cell in third place ends the line itself. After a first or second cell the line is still
  // open, and the expected text closes it with two blanks and a newline.
  return " " + code + "  " + Line(26).at(0, name).str() + (place == 3 ? blanks(16) + "\n" : blanks(15));
}

class Zip070 : public zipio::testing::ZipJobTest {};

TEST_F(Zip070, ListsThreeCountiesALineAndAPageForEachStateWithCounties) {
  // The counties are given out of order and must be listed by code: 029, 047, 061, 081. California
  // has no county and must get no page, so New Jersey is on page 1.
  ASSERT_TRUE(zipio::testing::ZipFixture()
                  .state("06CACALIFORNIA")
                  .state("34NJNEW JERSEY")
                  .state("36NYNEW YORK")
                  .county("36 061 NEW YORK")
                  .county("36 047 KINGS")
                  .county("36 029 ERIE")
                  .county("36 081 QUEENS")
                  .county("34 013 ESSEX")
                  .county("34 023 MIDDLESEX")
                  .write());
  EXPECT_EQ(postlist::run_zip070(&window_), 1u);
  const std::string expected = header(1, "NEW JERSEY") + county("013", "ESSEX", 1) + county("023", "MIDDLESEX", 2) +
                               "  \n" + header(2, "NEW YORK") + county("029", "ERIE", 1) + county("047", "KINGS", 2) +
                               county("061", "NEW YORK", 3) + county("081", "QUEENS", 1) + "  \n" + "\f";
  EXPECT_EQ(listing("zip070.out"), expected);
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text,
            "ZIP070 County Directory Report Completed Execution.\nSee File ZIP070.OUT for Full Report Information.");
  EXPECT_EQ(window_.boxes()[0].caption, "ZIP070 - County Directory Report Information");
  EXPECT_EQ(window_.text_at(170, 80), "ZIP070 - County Directory Report Started");
}

TEST_F(Zip070, StartsANewPageAtFiftyEightLines) {
  zipio::testing::ZipFixture fixture;
  fixture.state("36NYNEW YORK");
  // The heading counts 8 lines and 150 counties take 50, which makes 58. The 151st county, code
  // 150, therefore has to open page 2.
  for (int i = 0; i < 151; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%03d", i);
    fixture.county(std::string("36 ") + code + " C" + code);
  }
  ASSERT_TRUE(fixture.write());
  EXPECT_EQ(postlist::run_zip070(&window_), 1u);
  std::string expected = header(1, "NEW YORK");
  for (int i = 0; i < 150; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%03d", i);
    // The place runs 1, 2, 3 with the index: county 149 has 149 % 3 + 1 = 3 and ends its line, so
    // no closing blanks come before the next heading.
    expected += county(code, std::string("C") + code, i % 3 + 1);
  }
  expected += header(2, "NEW YORK") + county("150", "C150", 1) + "  \n\f";
  EXPECT_EQ(listing("zip070.out"), expected);
}

TEST_F(Zip070, WithoutACountyFileFails) {
  // Writing only the text files leaves no county index, so the job must return 0 and say so in its
  // box.
  ASSERT_TRUE(zipio::testing::ZipFixture().state("36NYNEW YORK").write_text_files());
  EXPECT_EQ(postlist::run_zip070(&window_), 0u);
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text, "Error Opening County Index File");
}

}  // namespace
}  // namespace postlist::testing
