// ZIP040: the fill of the work file with its checks and hash totals, the apply in key order, and
// the listing "zip040.out" (golden listings written from its formats).
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "load_jobs.h"
#include "load_test_data.h"
#include "update_listing.h"

namespace postload::testing {
namespace {

using zipio::testing::load_card;

constexpr const char* kCaption = "ZIP040 - Zip Code File Update Information";

// An update line: code, state, ZIP, geo, city and county at their columns.
std::string update(const std::string& code, const std::string& state, const std::string& zip, const std::string& geo,
                   const std::string& city = "", const std::string& county = "") {
  // City and county may be left out, as in the "T" records, and their columns then stay blank. No
  // newline is added here, unlike the lines in the listing of the file: callers join the lines
  // themselves.
  return Line(80).at(0, code).at(1, state).at(3, zip).at(8, geo).at(18, city).at(44, county).str();
}

// The listing's record line, from its columns: code 8, state 13, ZIP 17, geo 24, city 40, county
// 68, part-of-city ZIP 84 and geo 90, transaction text 111.
std::string listed(const std::string& code, const std::string& state, const std::string& zip, const std::string& geo,
                   const std::string& city, const std::string& county, const std::string& text,
                   const std::string& part_zip = "", const std::string& part_geo = "") {
  // The line ends without a newline because what follows differs: two newlines after a plain
  // result, or "**" directly behind the 128 columns when a message is attached.
  return Line(128).at(8, code).at(13, state).at(17, zip).at(24, geo).at(40, city).at(68, county).at(84, part_zip)
             .at(90, part_geo).at(111, text).str();
}

// The title line comes to 128 columns like the record lines: 6 for ZIP040, 44 blanks, 26 for the
// title, 44 blanks, 5 for "PAGE " and 3 for the number. The form feed in front is not counted.
std::string page_header(int page) {
  char number[8];
  std::snprintf(number, sizeof number, "%3d", page);
  return "\fZIP040" + std::string(44, ' ') + "P O S T I V A  U P D A T E" + std::string(44, ' ') + "PAGE " + number +
         "\n03/05/2024\n"
         "                   ZIP      ---ZIP----                                    MULTI PART OF CITY    OUTSIDE\n"
         "            STATE CODE GEO  EXT1  EXT2  CITY                       COUNTY  CNTY CODE ZIP GEO  CITY LIMITS   "
         "TRANSACTION\n\n";
}

class Zip040 : public zipio::testing::ZipJobTest {
 protected:
  void SetUp() override {
    ZipJobTest::SetUp();
    put("zipstapd", kStates);
    // The master is written directly, without a ZIP010 run, so these tests do not depend on that
    // job. No county lines are needed.
    ASSERT_TRUE(zipio::testing::write_zip_record_files(
        {zipio::testing::zip_line("34 07102 01 013 NEWARK"), zipio::testing::zip_line("36 10001 01 061 NEW YORK"),
         zipio::testing::zip_line("36 10002 01 061 NEW YORK"), zipio::testing::zip_line("36 10003 01 061 NEW YORK")},
        {}));
    // California is excluded by the default card; the state table gives it the number 06 that the
    // update lines use.
    put("parmz040", load_card("ZIP040", "CA"));
  }

  // The update lines, then an "H" record with the sums the script written apart works out.
  std::string hash_sums(const std::vector<std::string>& lines) {
    // The script reads the file from disk, so the lines are put there first, still without an "H"
    // record.
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    put("zipupdt", text);
    // Taking the sums from a separate script means that an error in the job's own adding shows up
    // as totals that do not balance.
    const std::string command = "python3 " TEST_SOURCE_DIR "/tax/zip/load/tests/hash_totals.py " +
                                (in_dir() / "zipupdt").string() + " " + (in_dir() / "zipstapd").string();
    std::FILE* pipe = popen(command.c_str(), "r");
    // The zeroed buffer gives an empty string if nothing is read. ADD_FAILURE marks the test as
    // failed but does not leave the function.
    char out[128] = {};
    if (pipe == nullptr || std::fgets(out, sizeof out, pipe) == nullptr) ADD_FAILURE() << "hash_totals.py gave nothing";
    if (pipe != nullptr) pclose(pipe);
    return out;
  }

  // The "H" record of the sums "SS ZZZZZ GG LLLL HHHH CCC PPPPP GG".
  static std::string hash_record(const std::string& sums) {
    // Takes the sums apart by position, so the layout must be complete: substr() throws when its
    // start lies past the end. From "36 10010 01 0000 0000 061 00000 01", 36 goes to column 1,
    // 10010 to column 3 and the last 01 to column 54. A newline at the end of the script's answer
    // is never reached.
    return Line(80).at(0, "H").at(1, sums.substr(0, 2)).at(3, sums.substr(3, 5)).at(8, sums.substr(9, 2))
        .at(10, sums.substr(12, 4)).at(14, sums.substr(17, 4)).at(44, sums.substr(22, 3)).at(49, sums.substr(26, 5))
        .at(54, sums.substr(32, 2));
  }
  static std::string hash_listed(const std::string& sums) {
    // The listing shows ZIP+4 totals of zero as blanks, while the other totals keep their zeros,
    // such as 00000 for the part-of-city ZIP.
    const auto plus4 = [](const std::string& s) { return s == "0000" ? std::string("    ") : s; };
    return Line(128).at(8, "H").at(13, sums.substr(0, 2)).at(17, sums.substr(3, 5)).at(24, sums.substr(9, 2))
        .at(28, plus4(sums.substr(12, 4))).at(34, plus4(sums.substr(17, 4))).at(68, sums.substr(22, 3))
        .at(84, sums.substr(26, 5)).at(90, sums.substr(32, 2));
  }

  // Writes the update lines with a balanced "H" record at the end; gives the sums.
  std::string put_balanced(const std::vector<std::string>& lines) {
    const std::string sums = hash_sums(lines);
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    // Replaces the file that hash_sums() left behind with the same lines plus the "H" record. The
    // record has to come last, as the job does not apply what follows it.
    put("zipupdt", text + hash_record(sums) + "\n");
    return sums;
  }

  // Checks the caption of each box on the way, so the tests need to compare the texts alone.
  std::vector<std::string> box_texts() const {
    std::vector<std::string> out;
    for (const auto& box : window_.boxes()) {
      EXPECT_EQ(box.caption, kCaption);
      out.push_back(box.text);
    }
    return out;
  }

  // The same four records that SetUp() writes, in key order; the two have to be changed together.
  const std::vector<std::string> old_master_ = {"340710201 NEWARK", "361000101 NEW YORK", "361000201 NEW YORK",
                                                "361000301 NEW YORK"};
};

TEST_F(Zip040, AnUpdateThatBalancesIsAppliedInKeyOrder) {
  write_ini("DISPLAYMSGBOX=No\n");
  // The lines are out of key order on purpose, while the listing expected below runs from state 06
  // to ZIP 10099. The "T" line extends the "A" before it, so ZIPs 10010, 10011 and 10012 are added
  // with the same city and county.
  const std::string sums = put_balanced({
      update("A", "36", "10010", "01", "NEW YORK", "061"),
      update("T", "36", "10012", "01"),
      update("C", "36", "10001", "01", "NEW YORK", "047"),
      update("C", "36", "10002", "01", "MANHATTAN", "061"),
      update("D", "34", "07102", "01", "NEWARK", "013"),
      update("D", "36", "10099", "01", "NEW YORK", "061"),
      update("A", "36", "10003", "01", "NEW YORK", "061"),
      update("A", "06", "90001", "01", "LOS ANGELES", "037"),
  });
  // Two records are ignored, one adding a ZIP that exists and one deleting a ZIP that does not.
  // Neither makes the job fail.
  EXPECT_EQ(run_zip040(&window_), 1u);
  // With the boxes off, the completion text stands at the end of the listing instead.
  EXPECT_TRUE(window_.boxes().empty());
  EXPECT_EQ(window_.texts().front().text, "07:08:09 ZIP040 Zip Code File Update Started");
  EXPECT_EQ(window_.texts().front().x, 170);
  EXPECT_EQ(window_.texts().front().y, 80);
  std::vector<std::string> notes;
  // Other texts may be drawn at the same place, so the notes are picked by position and by how
  // they begin.
  for (const auto& t : window_.texts())
    if (t.x == 100 && t.y == 120 && t.text.rfind("NOTE", 0) == 0) notes.push_back(t.text);
  EXPECT_EQ(notes, (std::vector<std::string>{"NOTE: Reading from update file into temporary database.",
                                             "NOTE: Updating Zip Master Databases from temporary database."}));
  // These texts hold key and city but no county, so the county change of 10001 can be seen in the
  // listing alone. 07102 is gone, and 90001 never came in because its state is excluded.
  EXPECT_EQ(master_records(),
            (std::vector<std::string>{"361000101 NEW YORK", "361000201 MANHATTAN", "361000301 NEW YORK",
                                      "361001001 NEW YORK", "361001101 NEW YORK", "361001201 NEW YORK"}));
  // The hash totals take page 1 and the applied records start on page 2. The final counts follow
  // from the lines above: 3 additions from the range, 1 deletion, 1 city change, 1 other change, 1
  // exclusion and 2 errors.
  const std::string expected =
      page_header(1) + "HASH INPUT CARD:\n" + hash_listed(sums) + "\n\n" + "HASH COMPUTED TOTALS:\n" +
      hash_listed(sums) + "\n\n" + "HASH TOTALS BALANCE\n\n" + page_header(2) +
      listed("A", "06", "90001", "01", "LOS ANGELES", "037", "STATE EXCLUDED") + "\n\n" +
      listed("D", "34", "07102", "01", "NEWARK", "013", "DELETED") + "\n\n" +
      listed("C", "36", "10001", "01", "NEW YORK", "047", "CHANGED") + "\n\n" +
      listed("C", "36", "10002", "01", "MANHATTAN", "061", "ALTKEY CHANGED") + "\n\n" +
      listed("A", "36", "10003", "01", "NEW YORK", "061", "") +
      "**\nZIP RECORD ALREADY EXISTS: Update record ignored.\n\n" +
      listed("A", "36", "10010", "01", "NEW YORK", "061", "ADDED") + "\n\n" +
      listed("A", "36", "10011", "01", "NEW YORK", "061", "ADDED") + "\n\n" +
      listed("A", "36", "10012", "01", "NEW YORK", "061", "ADDED") + "\n\n" +
      listed("D", "36", "10099", "01", "NEW YORK", "061", "") +
      "**\nZIP RECORD DOES NOT EXIST: Update record ignored.\n\n"
      "THE FOLLOWING STATES WERE NOT UPDATED TO YOUR FILE\n"
      "BECAUSE THEY WERE EXCLUDED BY YOUR PARAMETER CARD\n"
      "          06   CA   CALIFORNIA                \n"
      "\n     TOTAL EXCLUSIONS  000001     TOTAL ALT KEY CHNGS  000001\n"
      "     TOTAL ADDITIONS   000003     TOTAL OTHER CHANGES  000001\n"
      "     TOTAL DELETIONS   000001     TOTAL ERRORS         000002\n"
      "07:08:09 ZIP040 Zip Code File Update Completed Execution.\nSee File ZIP040.OUT for Full Update Information.\n";
  EXPECT_EQ(listing("zip040.out"), expected);
  // The work file must not outlive the job.
  EXPECT_FALSE(std::filesystem::exists(out_dir() / "ziptind.dt"));
}

// Records that pass are not listed while the file is filled; the invalid one is, with its marks.
TEST_F(Zip040, AnInvalidLineRejectsTheWholeUpdate) {
  // One record with four faults: geo 99, a blank city, a county that is not numeric and, set
  // below, a wrong multi-county code. Its four groups of asterisks must stand in one marks line.
  std::string bad = update("A", "36", "10020", "99", "", "06X");
  bad[47] = 'Q';  // multi-county
  // The sums include the bad record, so the totals balance and the bad record is the reason for
  // the rejection.
  const std::string sums = put_balanced({update("A", "36", "10010", "01", "NEW YORK", "061"),
                                         update("T", "36", "10012", "01"),
                                         update("C", "36", "10001", "01", "NEW YORK", "047"), bad,
                                         update("D", "34", "07102", "01", "NEWARK", "013")});
  EXPECT_EQ(run_zip040(&window_), 0u);
  EXPECT_EQ(master_records(), old_master_);
  const std::string invalid = Line(128).at(8, "A").at(13, "36").at(17, "10020").at(24, "99").at(68, "06X")
                                  .at(76, "Q").at(111, "INVALID").str();
  // Each mark is as wide as its field: 2 for geo, 26 for city, 3 for county and 1 for
  // multi-county.
  const std::string marks = Line(128).at(24, "**").at(40, std::string(26, '*')).at(68, "***").at(76, "*").str();
  // The whole listing is compared, which shows that the four good records are not in it and that
  // the totals are still worked out after a bad record.
  EXPECT_EQ(listing("zip040.out"), page_header(1) + invalid + "\n" + marks + "\n\n" + "HASH INPUT CARD:\n" +
                                       hash_listed(sums) + "\n\n" + "HASH COMPUTED TOTALS:\n" + hash_listed(sums) +
                                       "\n\n" + "HASH TOTALS BALANCE\n\n");
  const auto boxes = box_texts();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0], "ERROR: Bad input record found in Update File\n");
  // The number in parentheses is matched as any digits, so the test does not depend on its value.
  // The boxes come from the innermost step outwards: the record, the writing of the file, then the
  // fill as a whole.
  EXPECT_TRUE(std::regex_match(boxes[1], std::regex("ERROR: zip040\\(\\d+\\):Failure while writing update file to temp db.\n")));
  EXPECT_TRUE(std::regex_match(boxes[2], std::regex("ERROR: zip040\\(\\d+\\):Failure while filling temporary database.\n")));
}

TEST_F(Zip040, APageHoldsFifteenListedRecordsUnderItsHeader) {
  std::vector<std::string> lines;
  // Geo 99 makes each record invalid, because the fill lists no others. The ZIPs run from 10100 to
  // 10115, one more than a page holds.
  for (int i = 0; i < 16; ++i) lines.push_back(update("A", "36", std::to_string(10100 + i), "99", "NEW YORK", "061"));
  put_balanced(lines);
  EXPECT_EQ(run_zip040(&window_), 0u);
  const std::string text = listing("zip040.out");
  const std::size_t second_page = text.find(page_header(2));
  ASSERT_NE(second_page, std::string::npos) << text;
  // Searching backwards from the second header finds the fifteenth record, 10114, on the first
  // page.
  EXPECT_NE(text.rfind("10114", second_page), std::string::npos);
  // The first place where 10115 occurs must be column 17, the ZIP column, of the line right after
  // the header, so the sixteenth record opens page 2.
  EXPECT_EQ(text.find("10115"), second_page + page_header(2).size() + 17);
}

TEST_F(Zip040, AFileWithoutHashTotalsIsNotApplied) {
  // Written with put() and not with put_balanced(), so there is no "H" record.
  put("zipupdt", update("A", "36", "10010", "01", "NEW YORK", "061") + "\n");
  EXPECT_EQ(run_zip040(&window_), 0u);
  EXPECT_EQ(master_records(), old_master_);
  const std::string text = listing("zip040.out");
  EXPECT_NE(text.find("**********   HASH TOTALS RECORD NOT FOUND  *********\n"
                      "**********    UPDATE WILL NOT TAKE PLACE   *********\n"),
            std::string::npos)
      << text;
  const auto boxes = box_texts();
  // Stops the test before boxes[0] is used on an empty list.
  ASSERT_FALSE(boxes.empty());
  EXPECT_TRUE(std::regex_match(boxes[0], std::regex("ERROR: zip040\\(\\d+\\):Hash totals record not found.\n"
                                                    "\\*{10}    UPDATE WILL NOT TAKE PLACE   \\*{9}\\.\n")));
}

TEST_F(Zip040, HashTotalsThatDoNotBalanceMarkTheirFields) {
  // The "H" record agrees with the one update line except for its last sum: it claims 01 for the
  // part-of-city geo, where the computed total is 00.
  put("zipupdt", update("A", "36", "10010", "01", "NEW YORK", "061") + "\n" +
                     hash_record("36 10010 01 0000 0000 061 00000 01") + "\n");
  EXPECT_EQ(run_zip040(&window_), 0u);
  const std::string text = listing("zip040.out");
  // The asterisks stand in a line of their own under the computed totals, at column 90, and no
  // other field is marked.
  const std::string computed = "HASH COMPUTED TOTALS:\n" + hash_listed("36 10010 01 0000 0000 061 00000 00") + "\n" +
                               Line(128).at(90, "**").str() + "\n\nHASH TOTALS DO NOT BALANCE\n\n";
  EXPECT_NE(text.find(computed), std::string::npos) << text;
  EXPECT_EQ(master_records(), old_master_);
}

TEST_F(Zip040, ARangeReachesEveryZipAndItsHashTotals) {
  // The result of 1 needs totals that balance, so the job and the script have to agree on what a
  // range adds to the sums.
  put_balanced({update("A", "36", "20001", "01", "RANGE CITY", "061"), update("T", "36", "20005", "01")});
  EXPECT_EQ(run_zip040(&window_), 1u);
  const auto records = master_records();
  for (const char* zip : {"20001", "20002", "20003", "20004", "20005"})
    EXPECT_NE(std::find(records.begin(), records.end(), std::string("36") + zip + "01 RANGE CITY"), records.end())
        << zip;
  // The range from 20001 to 20005 adds five records to the four old ones, with none lost and none
  // extra.
  EXPECT_EQ(records.size(), old_master_.size() + 5);
}

TEST_F(Zip040, RangesThatCannotBeTakenRejectTheUpdate) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string listed_line;  // the line listed as the reason, "T" record first
    std::string message;      // after "**", or the marks line
  };
  const std::string a = update("A", "36", "10001", "01", "RANGE CITY", "061");
  const std::string far = update("T", "36", "10600", "01");  // 599 above: more than 500
  // This ZIP is only 4 above the first, so the differing geo is the one fault.
  const std::string other_geo = update("T", "36", "10005", "02");
  // A "T" record that breaks a range rule is listed as INVALID with its field marked. One with no
  // record before it has nothing to be compared with and gets a message instead.
  const Case cases[] = {
      {"599 ZIPs past the first", {a, far}, listed("T", "36", "10600", "01", "", "", "INVALID"),
       Line(128).at(17, "*****").str() + "\n\n"},
      {"another geo", {a, other_geo}, listed("T", "36", "10005", "02", "", "", "INVALID"),
       Line(128).at(24, "**").str() + "\n\n"},
      {"no transaction before", {update("T", "36", "10005", "01")}, listed("T", "36", "10005", "01", "", "", ""),
       "**\nNo previous update record for zip-code range execution.\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put_balanced(c.lines);
    EXPECT_EQ(run_zip040(&window_), 0u);
    const std::string text = listing("zip040.out");
    // A message starts with "**" directly behind the record line. A marks line starts with blanks,
    // so it needs a newline in between; the test for a leading "**" tells the two apart.
    const std::string line = c.listed_line + (c.message.rfind("**", 0) == 0 ? "" : "\n") + c.message;
    EXPECT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(master_records(), old_master_);
  }
}

TEST_F(Zip040, AKeyMetTwiceNamesTheRecordThatBroughtItAgain) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string named;
  };
  // An exact repeat of the record just before is noted and skipped. A key that returns later stops
  // the fill. In the last case the range from 10010 to 10015 runs into 10013, which is already
  // there, so the "T" record is the one named.
  const Case cases[] = {
      {"the previous record again is passed over",
       {update("A", "36", "10010", "01", "NEW YORK", "061"), update("A", "36", "10010", "01", "NEW YORK", "061")},
       ""},
      {"a later record",
       {update("A", "36", "10010", "01", "NEW YORK", "061"), update("A", "36", "10020", "01", "NEW YORK", "061"),
        update("A", "36", "10010", "01", "NEW YORK", "061")},
       listed("A", "36", "10010", "01", "NEW YORK", "061", "")},
      {"a range running into a later record",
       {update("A", "36", "10013", "01", "NEW YORK", "061"), update("A", "36", "10010", "01", "NEW YORK", "061"),
        update("T", "36", "10015", "01")},
       listed("T", "36", "10015", "01", "", "", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::RecordingWindow window;
    put_balanced(c.lines);
    // Read anew for each case, because the first one succeeds and adds 10010; old_master_ would no
    // longer fit the cases after it.
    const std::vector<std::string> before = master_records();
    const std::uint32_t result = run_zip040(&window);
    const std::string text = listing("zip040.out");
    const std::string duplicate = "**\nDUPLICATE KEY: Update record ignored.\n\n";
    // An empty name stands for the case that is accepted: the repeat is noted in the listing, but
    // the job still returns 1.
    if (c.named.empty()) {
      EXPECT_EQ(result, 1u);
      EXPECT_NE(text.find(listed("A", "36", "10010", "01", "NEW YORK", "061", "") + duplicate), std::string::npos);
      continue;
    }
    EXPECT_EQ(result, 0u);
    EXPECT_NE(text.find(c.named + duplicate), std::string::npos) << text;
    ASSERT_FALSE(window.boxes().empty());
    EXPECT_NE(window.boxes()[0].text.find("Failed to write record to temp db."), std::string::npos);
    EXPECT_EQ(master_records(), before);
  }
}

TEST_F(Zip040, CardsThatCannotBeUnderstoodChangeNothing) {
  struct Case {
    const char* name;
    std::string card;
    const char* reason;
  };
  // State 12 is refused because the table lacks it, not because of its form. The empty card has a
  // message of its own, which speaks of the update file.
  const Case cases[] = {
      {"another program", load_card("ZIP010", ""), "Parameter id not recognized."},
      {"state 52", load_card("ZIP040", "52"), "Parameter State invalid."},
      {"an unknown code", load_card("ZIP040", "XX"), "Parameter State invalid."},
      {"a state the table lacks", load_card("ZIP040", "12"), "Parameter State invalid."},
      {"an empty card", "", "Null update file."},
  };
  // One good, balanced update serves all cases, so the card is the one thing that can stop the
  // job.
  put_balanced({update("A", "36", "10010", "01", "NEW YORK", "061")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::RecordingWindow window;
    put("parmz040", c.card);
    EXPECT_EQ(run_zip040(&window), 0u);
    ASSERT_FALSE(window.boxes().empty());
    EXPECT_NE(window.boxes()[0].text.find(c.reason), std::string::npos) << window.boxes()[0].text;
    EXPECT_EQ(master_records(), old_master_);
  }
}

TEST_F(Zip040, ALineTooLongForAnUpdateRecordStopsTheFill) {
  put_balanced({update("A", "36", "10010", "01", "NEW YORK", "061")});
  put("zipupdt", update("A", "36", "10020", "01", "NEW YORK", "061") + "XY\n" + read_file(in_dir() / "zipupdt"));
  EXPECT_EQ(run_zip040(&window_), 0u);
  const auto boxes = box_texts();
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].find("Invalid record length"), std::string::npos) << boxes[0];
  // Both the cause and the step that failed must be in the first box.
  EXPECT_NE(boxes[0].find("Failed to read all records from update file."), std::string::npos) << boxes[0];
  EXPECT_EQ(master_records(), old_master_);
}

TEST_F(Zip040, RecordsAfterTheHashRecordAreIgnored) {
  put_balanced({update("A", "36", "10010", "01", "NEW YORK", "061")});
  // Puts a deletion of 10001 behind the "H" record; the totals do not include it and must still
  // balance.
  put("zipupdt", read_file(in_dir() / "zipupdt") + update("D", "36", "10001", "01", "NEW YORK", "061") + "\n");
  EXPECT_EQ(run_zip040(&window_), 1u);
  EXPECT_NE(listing("zip040.out").find(listed("D", "36", "10001", "01", "NEW YORK", "061", "") +
                                       "**\nRecord ignored. Hash total record already found.\n\n"),
            std::string::npos);
  // Four old records plus the added 10010 make five; had the late deletion been applied, there
  // would be four.
  EXPECT_EQ(master_records().size(), old_master_.size() + 1);
}

}  // namespace
}  // namespace postload::testing
