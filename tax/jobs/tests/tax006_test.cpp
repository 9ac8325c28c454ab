// TAX006, the product file installation: the card, the validation and order texts, selection,
// the count line, the completion box, and the failures that stop the job.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "job_test_env.h"
#include "jobs.h"
#include "keyed_records.h"
#include "taxdata/testing/fixture_builder.h"

namespace jobtests {
namespace {

// box_texts compares this with the caption of each box, so a test that reads its boxes through
// that helper checks the caption as well.
constexpr const char* kTitle = "TAX006 - Product File Installation Information";

// The result is a whole parameter file: one 166-column line and its newline. The text lands at
// column 6, right behind the job name, so the default fills columns 6 to 8 with ALL.
std::string card(const std::string& after_name = "ALL") {
  return Line(166).at(0, "TAX006").at(6, after_name).str() + "\n";
}

// A valid prodseq record; location is the county code or the city name.
Line prod(const std::string& code, const std::string& state, char type, const std::string& location = "",
          const std::string& flags = "NNNTTTT", const std::string& description = "GROCERIES") {
  // Columns count from 0: product 1 to 5, state 6 and 7, record type 8, location 9 to 22, the two
  // rates from 23 and 28, the date from 33, the description 101 to 112 and the seven flags from
  // 113. The tests overwrite single fields by these positions.
  Line l(121);
  l.at(1, code).at(6, state).at(8, std::string(1, type)).at(9, location).at(23, "06250").at(28, "06000");
  // The 52 zeros fill columns 39 to 90, all of which must be numeric. Columns 91 to 100, the
  // maximum date and its two codes, are not set, so a default record passes the rule that ties
  // them together.
  l.at(33, "240101").at(39, std::string(52, '0')).at(101, description).at(113, flags);
  return l;
}

std::string lines(const std::vector<Line>& records) {
  std::string text;
  for (const Line& l : records) text += l.str() + "\n";
  return text;
}

// The location is padded to the 14 characters of its field, because the job shows the whole field
// between the slashes: "037" is followed by eleven blanks. The uneven blanks and tabs are part of
// the expected text.
std::string detail(const std::string& code, const std::string& state, char type, const std::string& location) {
  std::string loc = location;
  loc.resize(14, ' ');
  return "\n         Product Code = /" + code + "/ \n\tState Code   = /" + state + "/ \n \tRecord Type  = /" +
         std::string(1, type) + "/\n \tLocation     = /" + loc + "/ \n";
}

// The four counts are printed without padding. The time is a constant, so the comparison holds
// only while the job sees a fixed clock.
std::string completion(int read, int written, int skipped, int invalid) {
  return "07:08:09 TAX006 R3.1-9805-1 Completed Successfully\n\t\tPRODSEQ Records Read    = " + std::to_string(read) +
         "\n\t\tPRODSEQ Records Written = " + std::to_string(written) +
         "\n\t\tPRODSEQ Records Skipped = " + std::to_string(skipped) +
         "\n\t\tPRODSEQ Invalid Records = " + std::to_string(invalid) + "\n";
}

// Each test starts from a table of three states and a card that selects everything. prodseq is
// left to the test, which may also replace the card before the run.
class Tax006 : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    put("taxstapd", "05CACALIFORNIA\n06COCOLORADO\n33NYNEW YORK\n");
    put("parm006", card());
  }

  std::uint32_t run() { return qltinstl::run_tax006(&window_); }

  // Besides collecting the texts it checks caption and style of every box. These are EXPECT
  // checks, so a wrong caption fails the test but the texts still come back for comparison.
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& box : window_.boxes()) {
      EXPECT_EQ(box.caption, kTitle);
      EXPECT_EQ(box.style, platform::MB_OK);
      texts.push_back(box.text);
    }
    return texts;
  }

  std::vector<std::string> records(const char* file) { return keyed_records((out_dir() / file).string()); }

  // Product files as an earlier run left them: one state record.
  void earlier_files() {
    taxdata::testing::TaxFixture fixture;
    fixture.add(taxdata::testing::state_product("00999", "05"));
    // A failed ASSERT leaves only this helper. The calling test is marked as failed but goes on
    // with its next statement.
    ASSERT_TRUE(fixture.write_tax_files(out_dir().string()));
  }
};

TEST_F(Tax006, LoadsTheThreeLevels) {
  // The state record's flags announce county and city records: the second flag stands for city,
  // the third for county. The two records that follow keep that promise, so nothing is refused.
  put("prodseq", lines({prod("00100", "05", '1', "", "NYYTTTT"), prod("00100", "05", '2', "037"),
                        prod("00100", "05", '3', "LOS ANGELES")}));
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(box_texts(), std::vector<std::string>{completion(3, 3, 0, 0)});
  EXPECT_EQ(window_.texts()[0].x, 160);
  EXPECT_EQ(window_.texts()[0].y, 80);
  EXPECT_EQ(window_.texts()[0].text, "07:08:09 TAX006 R3.1-9805-1  Product File Load Started");
  EXPECT_FALSE(window_.busy());
  ASSERT_EQ(records("prdstpf").size(), 1u);
  ASSERT_EQ(records("prdcnpf").size(), 1u);
  ASSERT_EQ(records("prdlopf").size(), 1u);
  // The key begins the stored record: five characters of product, two of state, then three of
  // county. The city key below has the full 14-character name instead, which makes 21 characters.
  EXPECT_EQ(records("prdcnpf")[0].substr(0, 10), "0010005037");
  EXPECT_EQ(records("prdlopf")[0].substr(0, 21), "0010005LOS ANGELES   ");
}

// A card error stops the job before the product files are touched.
TEST_F(Tax006, CardErrorsLeaveTheProductFilesAsTheyWere) {
  struct Case {
    std::string card;
    std::string message;
  };
  const std::string range = "TAX006 - Product range not valid in parameter file - Correct and Rerun \n";
  // The range cases fail for different reasons: "R00100" has no upper end, "R0010000050" runs from
  // 00100 down to 00050, and in "R001000020000300" the second range starts at 00300 and has no
  // end. "AL" fills only two of the three columns of ALL. The empty card stands for an empty
  // parameter file.
  const Case cases[] = {
      {Line(166).at(0, "TAX007").at(6, "ALL"), "TAX006 - Incorrect ParmID in parameter file - Correct and Rerun\n"},
      {Line(166).at(0, "TAX006").at(6, "AL"),
       "TAX006 - Incorrect Product/States Indicator in parameter file - Correct and Rerun \n"},
      {Line(166).at(0, "TAX006").at(9, "X"), "TAX006 - Incorrect Range Selector - Correct and Rerun\n"},
      {Line(166).at(0, "TAX006").at(9, "R00100"), range},
      {Line(166).at(0, "TAX006").at(9, "R0010000050"), range},
      {Line(166).at(0, "TAX006").at(9, "R001000020000300"), range},
      {Line(166).at(0, "TAX006").at(40, "05XX").at(164, "I"),
       "TAX006 - Incorrect State Code in parameter file - Correct and Rerun \n"},
      {"", "*** Error (line 0 - jobcard) when Reading file " + (root_ / "in" / "parm006").string() +
                    " - Invalid record length"},
  };
  // A loadable product record is in place, so the card alone can make the run return 0.
  put("prodseq", lines({prod("00100", "05", '1')}));
  for (const Case& c : cases) {
    earlier_files();
    put("parm006", c.card.empty() ? "" : c.card + "\n");
    // A window of its own for each case, otherwise boxes()[0] would go on showing the first case's
    // message.
    platform::RecordingWindow window;
    EXPECT_EQ(qltinstl::run_tax006(&window), 0u) << c.card;
    ASSERT_EQ(window.boxes().size(), 1u);
    std::string text = window.boxes()[0].text;
    if (c.card.empty()) text.replace(text.find("line ") + 5, text.find(" - ") - text.find("line ") - 5, "0");
    EXPECT_EQ(text, c.message);
    EXPECT_EQ(records("prdstpf").size(), 1u);
    EXPECT_FALSE(window.busy());
  }
}

// With "ALL" the columns after it do not count; a range whose first code is blank selects all.
TEST_F(Tax006, SelectionByCard) {
  struct Case {
    std::string card;
    int written;
    int skipped;
  };
  // Behind an R the card is read in pairs of five-character codes: "R00100001000025000300" is
  // 00100 to 00100 and 00250 to 00300, which takes the first and third product. With a blank in
  // column 9 the codes are single products, so " 0020000300" takes 00200 and 00300. A state may be
  // given as letters or digits; the mark of the state list is in column 164.
  const Case cases[] = {
      {Line(166).at(0, "TAX006ALLX00100").at(40, "ZZ"), 3, 0},
      {Line(166).at(0, "TAX006").at(9, "R     00300"), 3, 0},
      {Line(166).at(0, "TAX006").at(9, "R0010000150"), 1, 2},
      {Line(166).at(0, "TAX006").at(9, "R00100001000025000300"), 2, 1},
      {Line(166).at(0, "TAX006").at(9, " 0020000300"), 2, 1},
      {Line(166).at(0, "TAX006").at(40, "CA").at(164, "I"), 2, 1},
      {Line(166).at(0, "TAX006").at(40, "06").at(164, "I"), 1, 2},
  };
  // Two products in state 05 and one in 06, so that selecting by product and selecting by state
  // give different counts.
  put("prodseq", lines({prod("00100", "05", '1'), prod("00200", "05", '1'), prod("00300", "06", '1')}));
  for (const Case& c : cases) {
    put("parm006", c.card + "\n");
    platform::RecordingWindow window;
    EXPECT_EQ(qltinstl::run_tax006(&window), 1u) << c.card;
    ASSERT_EQ(window.boxes().size(), 1u);
    EXPECT_EQ(window.boxes()[0].text, completion(3, c.written, c.skipped, 0)) << c.card;
  }
}

// A record of a state that is not selected is skipped before it is validated.
TEST_F(Tax006, AnInvalidRecordOfAnExcludedStateIsNotReported) {
  put("parm006", Line(166).at(0, "TAX006").at(40, "05").at(164, "I").str() + "\n");
  // The blank product code of the second record would be refused as invalid, but state 06 is not
  // on the card. The record must therefore appear among the skipped ones, with the invalid count
  // at 0.
  put("prodseq", lines({prod("00100", "05", '1'), prod("     ", "06", '1')}));
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(box_texts(), std::vector<std::string>{completion(2, 1, 1, 0)});
}

TEST_F(Tax006, ValidationTexts) {
  struct Case {
    Line record;
    std::string message;
  };
  const std::string d = detail("00100", "05", '1', "");
  // Each record breaks one rule and must give exactly one box, in input order. The numeric,
  // maximum code and description texts carry no record detail. Column 90 is the last of the
  // numeric columns, so that case guards the end of the range.
  const Case cases[] = {
      {prod("00100", "00", '1'), "TAX006 - Invalid State Code - " + detail("00100", "00", '1', "") + "\n"},
      {prod("     ", "05", '1'), "TAX006 - Invalid Product Code - " + detail("     ", "05", '1', "") + "\n"},
      {prod("00100", "05", '1', "X"), "TAX006 - Invalid State Key - " + detail("00100", "05", '1', "X") + "\n"},
      {prod("00100", "05", '2', "   LOCAL"), "TAX006 - Missing County Code - " + detail("00100", "05", '2', "   LOCAL") + "\n"},
      {prod("00100", "05", '3'), "TAX006 - Missing City Name   - " + detail("00100", "05", '3', "") + "\n"},
      {prod("00100", "05", '4'), "TAX006 - Invalid Record Type - " + detail("00100", "05", '4', "") + "\n"},
      {prod("00100", "05", '1').at(33, "      "), "TAX006 - Invalid Effective Date - " + d + "\n"},
      {prod("00100", "05", '1').at(23, "0625 "), "TAX006 - Numeric Field Does Not Contain Numeric Value\n"},
      {prod("00100", "05", '1').at(28, "X"), "TAX006 - Numeric Field Does Not Contain Numeric Value\n"},
      {prod("00100", "05", '1').at(90, " "), "TAX006 - Numeric Field Does Not Contain Numeric Value\n"},
      {prod("00100", "05", '1').at(91, "240101"), "TAX006 - Max Code Required With Max Effective Date\n"},
      {prod("00100", "05", '1').at(97, "0102"), "TAX006 - Max Code Not Allowed Without Effective Date\n"},
      {prod("00100", "05", '1', "", "NNNTTTT", "            "), "TAX006 - Invalid Product Description\n"},
  };
  std::vector<Line> input;
  std::vector<std::string> want;
  for (const Case& c : cases) {
    input.push_back(c.record);
    want.push_back(c.message);
  }
  // Either maximum tax code with a maximum date, or one alone without it, passes.
  input.push_back(prod("00200", "05", '1').at(91, "240101").at(99, "01"));
  input.push_back(prod("00300", "05", '1').at(97, "01"));
  put("prodseq", lines(input));
  EXPECT_EQ(run(), 1u);
  // The 13 refused records and the two good ones make 15 read. Refused records do not stop the
  // job, which is why the run above still returns 1.
  want.push_back(completion(static_cast<int>(input.size()), 2, 0, static_cast<int>(std::size(cases))));
  EXPECT_EQ(box_texts(), want);
}

TEST_F(Tax006, OrderTexts) {
  // A state record is the reference for the records after it until the next state record, even if
  // it was refused itself. Record 00400 shows both sides: it is refused because 00300 announced a
  // city record that never came, and then serves as reference for the county and city records
  // below.
  const std::vector<Line> input = {
      prod("00100", "05", '1', "", "NYYTTTT"),           // announces county and city records
      prod("00200", "05", '1'),                          // No County Found
      prod("00300", "05", '1', "", "NYNTTTT"),           // refers to 00200: passes
      prod("00400", "05", '1'),                          // No City Found
      prod("00500", "05", '2', "037"),                   // refers to 00400: no match
      prod("00400", "05", '2', "037"),                   // matches 00400, which has no county flag
      prod("00400", "05", '3', "DENVER"),                // no city flag
      prod("00400", "06", '3', "DENVER"),                // another state: no match
      prod("00400", "05", '3', "AURORA", "NNNTTTT", "GROCERIES  X"),  // the twelfth character differs: no city flag
  };
  put("prodseq", lines(input));
  EXPECT_EQ(run(), 1u);
  // One box for each refused record. 00100 announced both county and city records and got neither,
  // yet 00200 is refused with the county text alone. The last record, whose description differs,
  // still gets the flag text, so the description takes no part in the match.
  const std::vector<std::string> want = {
      "TAX006 - No County Found - " + detail("00200", "05", '1', "") + "\n",
      "TAX006 - No City Found - " + detail("00400", "05", '1', "") + "\n",
      "TAX006 - Cnty Record Found With No Matching State Record " + detail("00500", "05", '2', "037") + "\n",
      "TAX006 - Cnty Found, No Cnty Flag On State Record" + detail("00400", "05", '2', "037") + "\n",
      "TAX006 - City Found, No City Flag On State Record" + detail("00400", "05", '3', "DENVER") + "\n",
      "TAX006 - City Record Found With No Matching State Record " + detail("00400", "06", '3', "DENVER") + "\n",
      "TAX006 - City Found, No City Flag On State Record" + detail("00400", "05", '3', "AURORA") + "\n",
      completion(9, 2, 0, 7),
  };
  EXPECT_EQ(box_texts(), want);
}

// The second state record refused as "No County Found" is the reference of the records after it;
// the county and city records of a state record pass in either order.
TEST_F(Tax006, ARefusedStateRecordIsTheNextReference) {
  // 00200 is refused because 00100 announced a county record. Its own city and county records are
  // still measured against its flags and pass, and 00300 then finds both promises kept: four
  // written, one invalid.
  put("prodseq", lines({prod("00100", "05", '1', "", "NNYTTTT"), prod("00200", "05", '1', "", "NYYTTTT"),
                        prod("00200", "05", '3', "DENVER"), prod("00200", "05", '2', "037"), prod("00300", "05", '1')}));
  EXPECT_EQ(run(), 1u);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"TAX006 - No County Found - " + detail("00200", "05", '1', "") + "\n",
                                                   completion(5, 4, 0, 1)}));
}

// The count line before records 1001 and 2001: 999 records more draw none.
TEST_F(Tax006, CountLineEveryThousandRecords) {
  std::string input;
  char code[6];
  // Five digits with leading zeros give each record its own key, so none is refused as a
  // duplicate. The buffer holds the digits and the terminating null.
  for (int i = 1; i <= 2001; ++i) {
    std::snprintf(code, sizeof code, "%05d", i);
    input += prod(code, "05", '1').str() + "\n";
  }
  put("prodseq", input);
  EXPECT_EQ(run(), 1u);
  std::vector<std::string> counts;
  for (const auto& t : window_.texts())
    if (t.x == 185 && t.y == 120) counts.push_back(t.text);
  // Each count is drawn as two texts at the same position, 499 blanks and then the line itself.
  // The outer parentheses are needed because the macro would otherwise split its arguments at the
  // commas inside the braces.
  EXPECT_EQ(counts, (std::vector<std::string>{std::string(499, ' '), "07:08:09 1000 records processed",
                                              std::string(499, ' '), "07:08:09 2000 records processed"}));
  EXPECT_EQ(box_texts(), std::vector<std::string>{completion(2001, 2001, 0, 0)});
}

// A duplicate key stops the job with its own last error; so does a date without year digits.
TEST_F(Tax006, WriteFailuresStopTheJob) {
  struct Case {
    std::vector<Line> input;
    std::string file;
    std::string hint;
  };
  // A blank date only makes a record invalid, as ValidationTexts shows, but "X40101" passes
  // validation and fails when the record is written. The third case needs the county flag on its
  // state record and a maximum code beside the bad date, so that the county record gets as far as
  // the write.
  const Case cases[] = {
      {{prod("00100", "05", '1'), prod("00100", "05", '1')}, "prdstpf", "duplicate record found"},
      {{prod("00100", "05", '1').at(33, "X40101")}, "prdstpf", "Invalid Date"},
      {{prod("00100", "05", '1', "", "NNYTTTT"), prod("00100", "05", '2', "037").at(91, "X40101").at(97, "01")},
       "prdcnpf", "Invalid Date"},
  };
  for (const Case& c : cases) {
    put("prodseq", lines(c.input));
    platform::RecordingWindow window;
    EXPECT_EQ(qltinstl::run_tax006(&window), 0u);
    ASSERT_EQ(window.boxes().size(), 1u);
    const std::string text = window.boxes()[0].text;
    // rfind with position 0 tests the beginning of the text only. The line number that follows is
    // left out of the check.
    EXPECT_EQ(text.rfind("TAX006 - Fatal error: *** Error (line ", 0), 0u) << text;
    EXPECT_NE(text.find("when Writing file " + (out_dir() / c.file).string() + " - " + c.hint + "\n"),
              std::string::npos)
        << text;
  }
}

// A missing state table: its text, then the same text as the fatal error; nothing created.
TEST_F(Tax006, AnInputThatCannotBeOpenedShowsItsTextTwice) {
  earlier_files();
  // SetUp has written this table, so it must be taken away again before the run.
  std::filesystem::remove(root_ / "in" / "taxstapd");
  EXPECT_EQ(run(), 0u);
  const std::vector<std::string> texts = box_texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("taxstapd - Possibly missing file"), std::string::npos) << texts[0];
  EXPECT_EQ(texts[1], "TAX006 - Fatal error: " + texts[0] + "\n");
  // The one record from earlier_files is still readable, so the job gave up before it created its
  // product files.
  EXPECT_EQ(records("prdstpf").size(), 1u);
  EXPECT_FALSE(window_.busy());
}

// prodseq that cannot be read (a directory) stops the job after the files were made.
TEST_F(Tax006, AReadErrorStopsTheJob) {
  // On Linux a directory can be opened for reading, and only the read itself fails. That reaches
  // the read error and not the open error of the test above, so a single box is expected.
  std::filesystem::create_directory(root_ / "in" / "prodseq");
  EXPECT_EQ(run(), 0u);
  const std::vector<std::string> texts = box_texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("when Reading file " + (root_ / "in" / "prodseq").string()), std::string::npos) << texts[0];
  EXPECT_EQ(texts[0].rfind("TAX006 - Fatal error: ", 0), 0u);
}

}  // namespace
}  // namespace jobtests
