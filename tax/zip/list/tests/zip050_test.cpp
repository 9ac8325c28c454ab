// ZIP050: the zip master of the selected states two records a line, its pages (a golden listing
// written from the formats), and the card's selection.
#include <gtest/gtest.h>

#include <cstdio>

#include "list_jobs.h"
#include "zip/io/testing/zip_fixture.h"
#include "zip/io/testing/zip_job_env.h"

namespace postlist::testing {
namespace {

using zipio::testing::Line;
using zipio::testing::report_card;

// Runs the job run_zip050 on a small zip master and compares its listing, return value and message
// box with text built here by hand. SetUp writes the state file, then a test writes the master,
// puts a card in parmz050, runs the job and reads zip050.out back. The helpers header and entry
// rebuild a page heading and one record's columns, so a golden page is a heading, lines of one or
// two entries and the closing note. The recording window window_ holds the boxes and progress text
// that the job produced.
std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The state line is fixed to New York, so the result fits only pages of state 36. The part
// argument must be nine characters wide, or the second column's headings shift.
std::string header(const std::string& id, const std::string& page, const std::string& title, const char* part) {
  return "\f" + id + blanks(46) + "P O S T I V A" + blanks(38) + "PAGE  " + page + "\n" + blanks(44) + title + "\n" +
         blanks(46) + "RUN ON 03/05/2024 AT 07:08:09\n\n" + "STATE NYNEW YORK    \n\n" +
         "   CITY                   ZIP  GEO ZIP EXT   M CNTY " + part + "   CITY                   ZIP  GEO ZIP EXT   M "
         "CNTY " + part + "\n\n";
}

// A record of the test's city as listed: limits flag, city, ZIP, geo, ZIP+4, multi-county flag,
// county, part of city (code, ZIP and geo).
std::string entry(const std::string& zip) {
  // No newline is added, because the same text serves as the left and the right column and the
  // caller ends the line.
  return "   " + Line(22).at(0, "NEW YORK").str() + " " + zip + " 01 " + blanks(4) + " " + blanks(4) + "   061 " +
         "  " + blanks(5) + " " + blanks(2);
}

class Zip050 : public zipio::testing::ZipJobTest {
 protected:
  void SetUp() override {
    ZipJobTest::SetUp();
    // Only the text files are written here; the tests write the master themselves, so that its
    // records can differ.
    ASSERT_TRUE(zipio::testing::ZipFixture().state("34NJNEW JERSEY").state("36NYNEW YORK").write_text_files());
  }
  // Numbers are turned into text without leading zeros, so first_zip must be at least 10000 to
  // give five-digit ZIPs.
  void write_master(int first_zip, int count) {
    std::vector<zipio::ZipLoadLine> lines;
    for (int i = 0; i < count; ++i)
      lines.push_back(zipio::testing::zip_line("36 " + std::to_string(first_zip + i) + " 01 061 NEW YORK"));
    // The New Jersey record shows whether the selection works: with a card for NY alone, it must
    // not turn up in the golden listing.
    lines.push_back(zipio::testing::zip_line("34 07102 01 013 NEWARK"));
    ASSERT_TRUE(zipio::testing::write_zip_record_files(lines, {}));
  }
};

TEST_F(Zip050, OneHundredTwentyRecordsFillAPageOfTwoColumnsThenOneOfTheLeftColumn) {
  // A page holds 48 lines of two records, or 96. Of 120 records, 10001 to 10096 fill the first
  // page and the other 24, 10097 to 10120, go to the second.
  write_master(10001, 120);
  put("parmz050", report_card("ZIP050", "Z", "NY"));
  EXPECT_EQ(run_zip050(&window_), 1u);
  const std::string title = "       ZIP CODE SEQUENCE       ";
  std::string expected = header("ZIP050Z", "36.00001", title, "P ZIP GEO");
  // The columns run downwards: line i pairs record i with record i + 48, so the first line shows
  // 10001 and 10049 and the last 10048 and 10096.
  for (int i = 0; i < 48; ++i)
    expected += entry(std::to_string(10001 + i)) + entry(std::to_string(10049 + i)) + "\n";
  expected += "\nNOTE: * OUTSIDE CITY LIMITS\n" + header("ZIP050Z", "36.00002", title, "P ZIP GEO");
  for (int i = 0; i < 24; ++i) expected += entry(std::to_string(10097 + i)) + "\n";
  // The last page ends in a form feed of its own; between pages the form feed is the one that
  // opens the next heading.
  expected += "\nNOTE: * OUTSIDE CITY LIMITS\n\f";
  EXPECT_EQ(listing("zip050.out"), expected);
  // An assertion that stops the test, since the lines below index the first box.
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text,
            "07:08:09 ZIP050 - Zip Code File Report Completed Execution.\n"
            "See File ZIP050.OUT for Full Update Information.\n");
  EXPECT_EQ(window_.boxes()[0].caption, "ZIP050 - Zip Code File Report Information");
  EXPECT_EQ(window_.text_at(170, 80), "07:08:09 ZIP050 - Zip Code File Report Started");
}

TEST_F(Zip050, PartOfCityColumnsAndTheirSwitch) {
  zipio::ZipLoadLine line = zipio::testing::zip_line("36 10001 01 061 NEW YORK");
  // The record fields are fixed-width characters without a NUL, so exactly the field's width is
  // copied into them.
  line.part_of_city = 'P';
  std::memcpy(line.part_zip, "10002", 5);
  std::memcpy(line.part_geo, "02", 2);
  line.city_limits = '*';
  std::memcpy(line.plus4_low, "0001", 4);
  std::memcpy(line.plus4_high, "0099", 4);
  ASSERT_TRUE(zipio::testing::write_zip_record_files({line}, {}));
  put("parmz050", report_card("ZIP050", "A", "36"));
  EXPECT_EQ(run_zip050(&window_), 1u);
  const std::string shown = " * " + Line(22).at(0, "NEW YORK").str() + " 10001 01 0001 0099   061 P 10002 02\n";
  EXPECT_NE(listing("zip050.out").find(shown), std::string::npos) << listing("zip050.out");
  EXPECT_NE(listing("zip050.out").find("ZIP050A"), std::string::npos);

  // The second letter N turns the part of city columns off. The master is unchanged, so the two
  // listings differ through the card alone.
  put("parmz050", report_card("ZIP050", "AN", "36"));
  EXPECT_EQ(run_zip050(&window_), 1u);
  const std::string text = listing("zip050.out");
  // The switched-off columns are filled with blanks, so the line keeps its width, and the heading
  // below likewise has nine blanks in their place.
  EXPECT_NE(text.find(" * " + Line(22).at(0, "NEW YORK").str() + " 10001 01 0001 0099   061   " + blanks(5) + " " +
                      blanks(2) + "\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("M CNTY " + blanks(9) + "   CITY"), std::string::npos);
}

TEST_F(Zip050, AStateInAnyOfTheSixtyTwoSlotsIsListed) {
  write_master(10001, 1);
  std::string states;
  // Forty copies of state 34 push 36 into the 41st slot. The repeats are accepted, and both states
  // get a page numbered from 00001.
  for (int i = 0; i < 40; ++i) states += "34";
  put("parmz050", report_card("ZIP050", "Z", states + "36"));
  EXPECT_EQ(run_zip050(&window_), 1u);
  EXPECT_NE(listing("zip050.out").find("PAGE  36.00001"), std::string::npos);
  EXPECT_NE(listing("zip050.out").find("PAGE  34.00001"), std::string::npos);
}

// A refused card must give a return of 0, exactly one box with the reason, and an empty listing.
// In the case 36QQ the valid first state does not save the card, and the message names the code
// that failed.
TEST_F(Zip050, CardsThatCannotBeUsedListNothing) {
  write_master(10001, 1);
  struct Case {
    const char* name;
    std::string card;
    const char* text;
  };
  const Case cases[] = {
      {"ALL with a state", Line(146).at(0, "ZIP050Z").at(17, "ALL").at(20, "36"),
       "ZIP050: STATE SELECTION NOT ALL OR BLANK \n"},
      {"another selection", Line(146).at(0, "ZIP050Z").at(17, "ONE").at(20, "36"),
       "ZIP050: STATE SELECTION NOT ALL OR BLANK \n"},
      {"no report selection", report_card("ZIP050", " ", "36"), "ZIP050: NO REPORT SELECTION IN PARM FILE \n"},
      {"report selection X", report_card("ZIP050", "X", "36"), "ZIP050: INVALID REPORT SELECTION CODE \n"},
      {"another program", report_card("ZIP055", "Z", "36"), "ZIP050: INVALID PROGRAM NAME IN PARM FILE \n"},
      {"an unknown state", report_card("ZIP050", "Z", "36QQ"), "ZIP050: INVALID STATE SELECTED QQ \n"},
      {"an empty card", "", "ZIP050: ERROR VALIDATING PARAMETER FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each case keeps the count of one box from including those of earlier cases.
    platform::RecordingWindow window;
    put("parmz050", c.card);
    EXPECT_EQ(run_zip050(&window), 0u);
    ASSERT_EQ(window.boxes().size(), 1u);
    EXPECT_EQ(window.boxes()[0].text, c.text);
    EXPECT_EQ(listing("zip050.out"), "");
  }
}

TEST_F(Zip050, AListingThatCannotBeOpenedStopsTheReport) {
  write_master(10001, 1);
  put("parmz050", report_card("ZIP050", "Z", ""));
  // A directory under the listing's name makes opening it for writing fail, while the card and the
  // master are still good.
  std::filesystem::create_directory(work_dir() / "zip050.out");
  EXPECT_EQ(run_zip050(&window_), 0u);
  EXPECT_TRUE(window_.boxes().empty()) << "the box has no owner";
}

}  // namespace
}  // namespace postlist::testing
