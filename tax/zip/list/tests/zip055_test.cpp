// ZIP055: rows of consecutive ZIPs of one city and county with the county's name (a golden
// listing written from the formats), and the card's selection.
#include <gtest/gtest.h>

#include "list_jobs.h"
#include "zip/io/testing/zip_fixture.h"
#include "zip/io/testing/zip_job_env.h"

namespace postlist::testing {
namespace {

using zipio::testing::Line;
using zipio::testing::report_card;

// Runs the job run_zip055 on a small set of states, ZIPs and counties and checks how it joins ZIPs
// into ranges, lays the ranges out in two columns and refuses bad cards. SetUp writes the data
// through ZipFixture, each test puts its card in parmz055, and the job's listing is read back from
// zip055.out. The helper row builds one column of a line, and the expected text is made by joining
// such rows. The recording window keeps the boxes and the progress text for comparison.
std::string blanks(std::size_t n) { return std::string(n, ' '); }

// A row as the left or right column shows it: city, from, separator, to, county name.
std::string row(const std::string& city, const std::string& from, char separator, const std::string& to,
                const std::string& county, bool right) {
  // The to field is padded to five columns even when empty, so a single ZIP, with a blank
  // separator, leaves the county name at the same column as a range does. Only the right column
  // ends the line; after a left column standing alone, the caller adds the newline.
  return " " + Line(25).at(0, city).str() + " " + from + " " + std::string(1, separator) + " " +
         Line(5).at(0, to).str() + " " + Line(24).at(0, county).str() + (right ? " \n" : "  ");
}

class Zip055 : public zipio::testing::ZipJobTest {
 protected:
  void SetUp() override {
    ZipJobTest::SetUp();
    // The data holds one example of each reason to end a range: the county changes between 10003
    // and 10004, 10006 is absent between 10005 and 10007, and 11201 belongs to another city.
    // County 099 is left out of the county records on purpose.
    ASSERT_TRUE(zipio::testing::ZipFixture()
                    .state("34NJNEW JERSEY")
                    .state("36NYNEW YORK")
                    .zip("36 10001 01 061 NEW YORK")
                    .zip("36 10002 01 061 NEW YORK")
                    .zip("36 10003 01 061 NEW YORK")
                    .zip("36 10004 01 047 NEW YORK")
                    .zip("36 10005 01 047 NEW YORK")
                    .zip("36 10007 01 047 NEW YORK")
                    .zip("36 11201 01 099 BROOKLYN")
                    .county("36 061 NEW YORK")
                    .county("36 047 KINGS")
                    .write());
  }
};

TEST_F(Zip055, RangesAcrossTwoCountiesAndACountyTheFileLacks) {
  // With no state on the card, the states are all taken. New Jersey has no ZIPs here and so gets
  // no page, and the rows come in order of city, which puts BROOKLYN first despite its higher ZIP.
  put("parmz055", report_card("ZIP055", "", ""));
  EXPECT_EQ(run_zip055(&window_), 1u);
  const std::string expected =
      "\fZIP055" + blanks(46) + "P O S T I V A" + blanks(38) + "PAGE  36.00001\n" + blanks(51) +
      "CITY NAME SEQUENCE\n" + blanks(45) + "RUN ON 03/05/2024 AT 07:08:09\n" + "\n STATE   NEW YORK            \n\n" +
      " CITY                       ZIP RANGE    COUNTY                      " +
      " CITY                       ZIP RANGE    COUNTY \n\n" +
      row("BROOKLYN", "11201", ' ', "", "County Unknown", false) + "\n" +
      row("NEW YORK", "10001", '-', "10003", "NEW YORK", false) + "\n" +
      row("NEW YORK", "10004", '-', "10005", "KINGS", false) + "\n" +
      row("NEW YORK", "10007", ' ', "", "KINGS", false) + "\n" + "\f";
  EXPECT_EQ(listing("zip055.out"), expected);
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text,
            "ZIP055 - Zip Code Range Report Completed Execution.\nSee File ZIP055.OUT for Full Update Information.");
  EXPECT_EQ(window_.text_at(170, 80), "ZIP055 - Zip Code Range Report Started");
}

TEST_F(Zip055, RowsPastFiftyFillTheRightColumn) {
  // This data replaces that of SetUp, where BROOKLYN would sort before CITY 10 and shift the rows
  // by one.
  zipio::testing::ZipFixture fixture;
  fixture.state("36NYNEW YORK").county("36 061 NEW YORK");
  // Steps of two in the ZIP and a new city each time keep any two records from joining, so 60
  // records give 60 rows. City numbers 10 to 69 have two digits, so text order is also number
  // order.
  for (int i = 0; i < 60; ++i)
    fixture.zip("36 " + std::to_string(10000 + 2 * i) + " 01 061 CITY " + std::to_string(10 + i));
  ASSERT_TRUE(fixture.write());
  put("parmz055", report_card("ZIP055", "", "NY"));
  EXPECT_EQ(run_zip055(&window_), 1u);
  const std::string text = listing("zip055.out");
  // Row 51, CITY 60 with ZIP 10000 + 2 * 50 = 10100, stands to the right of row 1.
  EXPECT_NE(text.find(row("CITY 10", "10000", ' ', "", "NEW YORK", false) +
                      row("CITY 60", "10100", ' ', "", "NEW YORK", true)),
            std::string::npos)
      << text;
  // Row 50 is the last of the left column; only 10 rows are on the right, so its line ends after
  // the left part.
  EXPECT_NE(text.find(row("CITY 59", "10098", ' ', "", "NEW YORK", false) + "\n"), std::string::npos);
}

TEST_F(Zip055, CardsThatCannotBeUsedListNothing) {
  struct Case {
    const char* name;
    std::string card;
    const char* text;
  };
  // The first case puts its state at column 100, forty two-character codes past column 20, so a
  // state far along the card must be noticed too.
  const Case cases[] = {
      {"ALL with a state", Line(146).at(0, "ZIP055").at(17, "ALL").at(100, "36"),
       "STATE SELECTION IS ALL AND SEVERAL STATES ARE SELECTED\n"},
      {"another selection", Line(146).at(0, "ZIP055").at(17, "SOM").at(20, "36"), "STATE SELECTION NOT ALL OR BLANK\n"},
      {"another program", report_card("ZIP050", "", "36"), "INVALID PROGRAM NAME IN PARM FILE\n"},
      {"an unknown state", report_card("ZIP055", "", "QQ"), "INVALID STATE SELECTED \n"},
      {"an empty card", "", "Error Reading the Parameter File"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The box count is checked per case, so the window must not carry boxes over.
    platform::RecordingWindow window;
    put("parmz055", c.card);
    EXPECT_EQ(run_zip055(&window), 0u);
    ASSERT_EQ(window.boxes().size(), 1u);
    EXPECT_EQ(window.boxes()[0].text, c.text);
  }
}

}  // namespace
}  // namespace postlist::testing
