// TAX020, the tax master update, over tax master files that TAX021 loaded: golden listings with
// boxes and without, the transaction and "M" rules as tables of marker columns, zip-code ranges,
// hash totals, excluded states, duplicates, a failed read, and master files left untouched by a
// refused update; TAX022 reads back what a change did.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <regex>
#include <string>
#include <vector>

#include "job_test_env.h"
#include "jobs.h"
#include "keyed_records.h"
#include "master_lines.h"
#include "platform/os.h"
#include "report_jobs.h"
#include "taxdata/tl_tax_mst.h"

namespace jobtests {
namespace {

// Caption expected on the job's message boxes; the golden run with boxes compares it with the
// first box.
constexpr const char* kTitle = "TAX020 - Tax File Update Information";
const std::string kCompletion =
    "07:08:09 TAX020 R3.1-9805-1 Tax File Update Completed Execution.\nSee File TAX020.OUT for Full Update "
    "Information.\n";
// Text that a refused record must bring and a good record must not; the rule tables look for it
// both ways.
const std::string kBadRecord = "ERROR: Bad input record found in Update File\n";

// Builds the 80-column parameter line: state list from column 9, list mark in column 78 and a
// second mark in column 79. The defaults leave all three blank, which excludes no state.
// ExcludedStates gives 'E' and 'I' as the mark; ParameterLine gives the combinations that are
// refused.
std::string card(const std::string& states = "", char mark = ' ', char reversed = ' ') {
  return Line(80).at(0, "TAXUPDATE").at(9, states).at(78, std::string(1, mark)).at(79, std::string(1, reversed)).str();
}

// Lays down the fields common to every transaction, so that a case need override just the column
// it is about. Rates are five digits without a point: 07000 in column 25 is listed as .07000. The
// date is YYMMDD, and 240101 is listed as 2024/01/01.
Line update(char code, const std::string& state, char type) {
  Line l(181);
  l.at(0, std::string(1, code)).at(1, state).at(3, std::string(1, type)).at(4, "00000").at(9, "00");
  l.at(11, "0000").at(15, "0000").at(19, "240101").at(25, "07000").at(30, "07000").at(35, "00000");
  return l;
}
// A state record that passes the rules. The "11" fills columns 43 and 44 together, and column 72
// holds the maximum rate here, where a local record has its tax code.
Line state_update(char code, const std::string& state, const std::string& name) {
  return update(code, state, '1').at(40, "000").at(43, "11").at(45, name).at(71, "2").at(72, "10000");
}
// A county record keeps zip 00000 and geo 00 from update() and carries its county code in column
// 40. Columns 43 and 44 stay blank; the rules table shows that a "1" in column 44 is refused.
Line county_update(char code, const std::string& state, const std::string& county, const std::string& name) {
  return update(code, state, '2').at(25, "01500").at(30, "01500").at(40, county).at(45, name).at(71, "1");
}
// A local record is known by zip and geo together. Column 43 may hold "1" because a county is
// given; with county 000 the same indicator is refused.
Line local_update(char code, const std::string& state, const std::string& zip, const std::string& geo,
                  const std::string& name) {
  Line l = update(code, state, '3').at(4, zip).at(9, geo).at(25, "00600").at(30, "00600").at(40, "037").at(43, "1");
  l.at(45, name).at(71, "1").at(72, "LOC002").at(78, "L");
  // A geo other than 00 needs the duplicate mark in column 44. Without this line the calls for
  // 90002/01 would be flagged in the geo and DUP columns instead of reaching the step they test.
  if (geo != "00") l.at(44, "D");
  return l;
}
// An "M" record, which changes the administration code in column 71. Its rates must be zero, so
// those set by update() are cleared, while the date stays because it is checked as well. A local
// record also needs its zip put in by the caller.
Line administration(const std::string& state, char type, const std::string& county, char code) {
  Line l = update('M', state, type).at(25, "00000").at(30, "00000").at(71, std::string(1, code));
  // The five zeros cover columns 40 to 44, that is the county and both indicators. The maximum
  // rate has to be exactly 99999; the rules table refuses 99998.
  if (type == '1') l.at(40, "00000").at(72, "99999");
  else l.at(40, county);
  return l;
}

// The hash-total record of the records that are summed: each field's total kept to its width.
Line hash_of(const std::vector<Line>& records) {
  // One summed field: its place in the record, its width, and the record type it is summed for,
  // with 0 standing for all types.
  struct Field {
    std::size_t column, width;
    char level;
  };
  // Zip, geo and extensions are summed over local records alone and column 72 over state records
  // alone, since that column holds a tax code such as LOC002 at the local level.
  const Field fields[] = {{1, 2, 0},  {3, 1, 0},  {4, 5, '3'}, {9, 2, '3'},  {11, 4, '3'}, {15, 4, '3'}, {19, 6, 0},
                          {25, 5, 0}, {30, 5, 0}, {35, 5, 0},  {72, 5, '1'}, {40, 3, 0},   {43, 1, 0},   {71, 1, 0}};
  Line h(181);
  h.at(0, "H");
  for (const Field& f : fields) {
    // The modulus is ten to the power of the width, so a total loses its high digits instead of
    // spilling into the next field. Two states 99 and 02 give 101, kept as 01.
    long total = 0, modulus = 1;
    for (std::size_t i = 0; i < f.width; ++i) modulus *= 10;
    for (const Line& l : records) {
      const std::string& r = l.str();
      // "M" records take no part in the totals, whatever their level.
      if (r[0] == 'M' || (f.level != 0 && r[3] != f.level)) continue;
      const std::string field = r.substr(f.column, f.width);
      // A field with one character that is not a digit adds nothing at all: county 03A or a blank
      // date counts as zero. This also keeps std::stol from throwing on a blank field.
      if (field.find_first_not_of("0123456789") == std::string::npos) total = (total + std::stol(field)) % modulus;
    }
    char text[8];
    // Leading zeros fill the field to its width, so a total of 4 in the geo field becomes 04.
    std::snprintf(text, sizeof text, "%0*ld", static_cast<int>(f.width), total);
    h.at(f.column, text);
  }
  return h;
}

// The heading takes five lines, the blank one included. The form feed stands in front of page 2
// and later ones but not page 1, which is what lets AnEntryNeverCrossesAPage split the listing
// into pages.
std::string header(int page) {
  char number[8];
  std::snprintf(number, sizeof number, "%3d", page);
  return std::string(page > 1 ? "\f" : "") + "TAX020 R3.1-9805-1" + std::string(15, ' ') +
         "S A L E S   A N D   U S E   T A X   U P D A T E" + std::string(40, ' ') + "PAGE " + number +
         "\n03/05/2024\n"
         "                 FIRST  LAST YYYY/MM/DD                    \t MAX %   CHAIN TAX TAX    ADM   NAME         "
         "           EXCEP\n"
         "ST TYPE ZIP/GEO  Z/EXT Z/EXT  EFFECTIVE  SALES %   USE %   SPEC %   STATE JUR CTY CTY LOC  DUP  STATE/CTY "
         "          TAXCODE  TRANS\n\n";
}

// A marker line with "*" over the listing columns given.
std::string marks(const std::vector<std::pair<std::size_t, std::size_t>>& columns) {
  // Columns count from 0 in the 128-column listing, so {0, 2} gives "**" and {4, 1} gives four
  // blanks and a star.
  std::string line(128, ' ');
  for (const auto& [column, width] : columns) line.replace(column, width, width, '*');
  // Trailing blanks are cut off, so the line ends with its last star and can be compared up to the
  // newline. With no columns at all, npos + 1 wraps round to 0 and the result is empty.
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

// Gives each test a state table and freshly loaded master files, runs the job through apply(), and
// reads back its listing, boxes and files.
class Tax020 : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    // State 07 is missing from this table, so the rules use it as an unknown state. States 02 and
    // 99 are in the table but get no master record, so updates for them pass the rules and then
    // find nothing to change.
    put("taxstapd", "02AKALASKA\n05CACALIFORNIA\n14ILILLINOIS\n99  RESERVED\n");
    load();
  }

  // The tax master files afresh: California with a county and two localities, and Illinois.
  void load() {
    // Two localities are loaded, 90001/00 and 90002/01; the record counts in the range and
    // duplicate tests start from these two.
    put("newmast", lines_of({state_line("05", "CALIFORNIA"), county_line("05", "037", "LOS ANGELES"),
                             local_line("05", "90001", "00", "LOS ANGELES", "037"),
                             local_line("05", "90002", "01", "WATTS", "037", true), state_line("14", "ILLINOIS")}));
    put("parm021", Line(134).at(0, "TAXLOAD").str() + "\n");
    platform::RecordingWindow loader;
    // ASSERT_EQ can stand only in a function that returns void, so load() cannot hand the result
    // back to its caller.
    ASSERT_EQ(qltinstl::run_tax021(&loader), 1u);
  }

  std::uint32_t apply(const std::string& parameters, const std::vector<Line>& records) {
    // The parameter line and the transactions share one input file, with the parameters first.
    put("taxupdt", parameters + "\n" + lines_of(records));
    // A new window for each run, so that boxes from an earlier run in the same test are not
    // counted again.
    window_ = std::make_unique<platform::RecordingWindow>();
    return qltinstl::run_tax020(window_.get());
  }

  std::string listing() { return read_file(work_dir() / "tax020.out"); }
  // Reads the window of the latest run, so a run must come first: window_ is null until then.
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& box : window_->boxes()) texts.push_back(box.text);
    return texts;
  }
  // Joins the bytes of the data and index files of all three levels. Comparing two such strings
  // shows a change in any of the six, even one that leaves the records equal.
  std::string masters() {
    std::string bytes;
    for (const char* f : {"taxstpf.dt", "taxcnpf.dt", "taxlopf.dt", "taxstpf.nx", "taxcnpf.nx", "taxlopf.nx"})
      bytes += read_file(out_dir() / f);
    return bytes;
  }
  // The work file has to be gone after a completed run and after a refused one alike.
  bool work_file_left() const { return std::filesystem::exists(root_ / "temp" / "ttmpupd.dt"); }

  // Owned by the fixture and replaced by each apply(); ParameterLine replaces it by hand for the
  // run with an empty file.
  std::unique_ptr<platform::RecordingWindow> window_;
};

// The golden run: a change of the state's rates, a new locality and a new county code.
const std::vector<Line> kGolden = {state_update('C', "05", "CALIFORNIA"),
                                   local_update('A', "05", "90003", "00", "NEWTOWN").at(78, "L"),
                                   administration("05", '2', "037", '4')};

// Builds the whole listing expected for kGolden. The records are listed as state, county, local,
// although the input has the local record before the county one.
std::string golden_listing() {
  const Line hash = hash_of(kGolden);
  // The given and the computed totals are equal in a run that balances, so their two lines differ
  // in the last column alone: 'H' or '#'.
  const auto hash_line = [&](char code) {
    // Sums of the state and the local record, without the "M" record: states 05 + 05 = 10, types 1
    // + 3 = 4, rates 07000 + 00600 = .07600, administration codes 2 + 1 = 3. The dates add up as
    // plain numbers, 240101 + 240101 = 480202, and are listed as 48/02/02 with no century.
    return Line(128).at(0, "10").at(4, "4").at(8, "90003").at(13, "00").at(18, "0000").at(24, "0000")
               .at(29, "  48/02/02").at(42, ".07600").at(50, ".07600").at(58, ".00000").at(66, ".10000")
               .at(77, "037").at(82, "2").at(93, "3").at(126, std::string(1, code)).str() + "\n\n";
  };
  const std::string state = Line(128).at(0, "05").at(4, "1").at(8, "00000").at(13, "00").at(29, "2024/01/01")
                                .at(42, ".07000").at(50, ".07000").at(58, ".00000").at(66, ".10000").at(77, "000")
                                .at(82, "1").at(86, "1").at(91, "1").at(93, "2").at(95, "CALIFORNIA").at(126, "C").str();
  // County 037 of an "M" record shows as 37 in the geo column, and column 77 stays blank. Name,
  // indicators and maximum rate are blank too.
  const std::string county = Line(128).at(0, "05").at(4, "2").at(8, "00000").at(13, "37").at(29, "2024/01/01")
                                 .at(42, ".00000").at(50, ".00000").at(58, ".00000").at(93, "4").at(126, "M").str();
  // The local entry has no maximum rate; its tax code and exception code stand in columns 116 and
  // 123.
  const std::string local = Line(128).at(0, "05").at(4, "3").at(8, "90003").at(13, "00").at(18, "0000")
                                .at(24, "0000").at(29, "2024/01/01").at(42, ".00600").at(50, ".00600")
                                .at(58, ".00000").at(77, "037").at(82, "1").at(93, "1").at(95, "NEWTOWN")
                                .at(116, "LOC002").at(123, "L").at(126, "A").str();
  // The hash section has page 1 to itself and the records start on page 2. The change with code
  // 'C' is counted under RPCS, not REPS.
  return header(1) + "HASH INPUT CARD:\n" + hash_line('H') + "HASH COMPUTED TOTALS:\n" + hash_line('#') +
         "HASH TOTALS BALANCE\n\nNO. OF ADDS =    1\nNO. OF DELS =    0\nNO. OF REPS =    0\nNO. OF RPCS =    1\n"
         "NO. OF ADMS =    1\n" +
         header(2) + state + "\n\n" + county + "\n\n" + local + "\n\n";
}

TEST_F(Tax020, GoldenListingWithBoxes) {
  std::vector<Line> records = kGolden;
  // The hash record comes after all the records it sums.
  records.push_back(hash_of(kGolden));
  ASSERT_EQ(apply(card(), records), 1u);
  EXPECT_EQ(listing(), golden_listing());
  // With boxes on, the completion text goes to a box and is missing from the listing; the test
  // without boxes expects it at the end of the listing instead.
  EXPECT_EQ(box_texts(), std::vector<std::string>{kCompletion});
  EXPECT_EQ(window_->boxes()[0].caption, kTitle);
  EXPECT_EQ(window_->text_at(170, 80), "07:08:09 TAX020 R3.1-9805-1 Tax File Update Started");
  EXPECT_FALSE(work_file_left());
  EXPECT_FALSE(window_->busy());
}

TEST_F(Tax020, GoldenListingWithoutBoxesAndTheChangeSeenByTax022) {
  // With boxes off, messages are written to the listing, so the tests that search it for error
  // texts begin with this setting.
  write_ini("DISPLAYMSGBOX=NO\n");
  std::vector<Line> records = kGolden;
  records.push_back(hash_of(kGolden));
  ASSERT_EQ(apply(card(), records), 1u);
  EXPECT_EQ(listing(), golden_listing() + kCompletion);
  EXPECT_TRUE(window_->boxes().empty());

  put("parm022", Line(134).at(0, "TAX022 Z").str() + "\n");
  platform::RecordingWindow reporter;
  ASSERT_EQ(qltreprt::run_tax022(&reporter), 1u);
  const std::string report = read_file(work_dir() / "tax022.out");
  // The new rate of 0.07000 is current, and the loaded rate of 0.06250 with its date 01/01/2000
  // has moved down to the prior rates.
  EXPECT_NE(report.find(" 05 CALIFORNIA                   SALES   0.07000  USE   0.07000  SPEC   0.00000  MAX   0.10000 "
                        "EFFECT DATE 01/01/2024\n"
                        "                      PRIOR RATES        0.06250        0.06250         0.00000          "
                        "                  01/01/2000\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("ADMINISTRATION = 2"), std::string::npos);
  // The "M" record leaves the county's rates and date as loaded; its new code 4 is looked for in
  // the next check.
  EXPECT_NE(report.find(" 037 LOS ANGELES            0.01000     0.01000     0.00000 01/01/2000"), std::string::npos);
  EXPECT_NE(report.find("CNTY01     C      4"), std::string::npos) << report;
  EXPECT_NE(report.find(" 037   90003                0.00600     0.00600     0.00000 01/01/2024  1  NEWTOWN"),
            std::string::npos);
}

// One row of a rules table: a record and the listing columns that must be starred for it.
struct RuleCase {
  const char* name;
  // Columns set in the record are not those in flagged. The administration code, for one, is
  // column 71 here and column 93 in the listing, and a rate is starred over its five digits but
  // not over the point in front.
  Line record;
  std::vector<std::pair<std::size_t, std::size_t>> flagged;  // listing columns; none: the record is good
};

class Tax020Rules : public Tax020 {
 protected:
  // Runs each record as a file of its own, so a marker line can come from that record alone.
  void check(const std::vector<RuleCase>& cases) {
    write_ini("DISPLAYMSGBOX=NO\n");
    for (const RuleCase& c : cases) {
      SCOPED_TRACE(c.name);
      // Taken anew for each case, because a good case before it may have changed the master files.
      const std::string before = masters();
      std::vector<Line> records = {c.record};
      // A file of nothing but "M" records needs no hash totals; any other record would be refused
      // for lack of them.
      if (c.record.str()[0] != 'M') records.push_back(hash_of(records));
      const std::uint32_t result = apply(card(), records);
      const std::string text = listing();
      // For a good record the test asks just that the rules raise no complaint; whether the update
      // then finds its master record is left to other tests.
      if (c.flagged.empty()) {
        EXPECT_EQ(text.find(kBadRecord), std::string::npos) << text;
        continue;
      }
      EXPECT_EQ(result, 0u);
      // The newlines on both sides make this a match of the whole line, so a missing star and an
      // extra one both fail.
      EXPECT_NE(text.find("\n" + marks(c.flagged) + "\n"), std::string::npos) << text;
      EXPECT_NE(text.find(kBadRecord), std::string::npos);
      EXPECT_NE(text.find("Failure while filling temporary database."), std::string::npos);
      // Comparing inside EXPECT_TRUE keeps a mismatch from printing the raw bytes of six files.
      EXPECT_TRUE(masters() == before);
      EXPECT_FALSE(work_file_left());
    }
  }
};

// Most rows spoil one column of a record that is otherwise good. 29 February passes for year 00
// and is refused for 01. A local delete may go without both its date and its duplicate mark,
// though a change with geo 01 may not lack the mark.
TEST_F(Tax020Rules, TransactionRules) {
  check({
      {"good state change", state_update('C', "05", "CALIFORNIA"), {}},
      {"state not in the list", state_update('C', "07", "X"), {{0, 2}}},
      {"record type", state_update('C', "05", "X").at(3, "4"), {{4, 1}}},
      {"state zip", state_update('C', "05", "X").at(4, "00001"), {{8, 5}}},
      {"state extension", state_update('C', "05", "X").at(15, "0001"), {{24, 4}}},
      {"state column 44", state_update('C', "05", "X").at(44, "2"), {{86, 1}}},
      {"state column 43", state_update('C', "05", "X").at(43, "2"), {{82, 1}}},
      {"state transit", state_update('C', "05", "X").at(41, "3"), {{77, 3}}},
      {"state administration code", state_update('C', "05", "X").at(71, "C"), {{93, 1}}},
      {"state maximum rate", state_update('C', "05", "X").at(72, "1000 "), {{67, 5}}},
      {"30 February", state_update('C', "05", "X").at(19, "240230"), {{29, 10}}},
      {"29 February 2001", state_update('C', "05", "X").at(19, "010229"), {{29, 10}}},
      {"29 February 2000", state_update('C', "05", "X").at(19, "000229"), {}},
      {"29 February 1952", state_update('C', "05", "X").at(19, "520229"), {}},
      {"day 00", state_update('C', "05", "X").at(19, "240100"), {{29, 10}}},
      {"sales rate", state_update('C', "05", "X").at(25, "07A00"), {{43, 5}}},
      {"special rate", state_update('C', "05", "X").at(35, "     "), {{59, 5}}},
      {"exception code", state_update('C', "05", "X").at(78, "#"), {{123, 1}}},
      {"transaction code", state_update('X', "05", "X"), {{126, 1}}},
      {"county code", county_update('R', "05", "03A", "X"), {{77, 3}}},
      {"county column 44", county_update('R', "05", "037", "X").at(44, "1"), {{86, 1}}},
      {"county administration code", county_update('R', "05", "037", "X").at(71, "5"), {{93, 1}}},
      {"local zip", local_update('C', "05", "9000A", "00", "X"), {{8, 5}}},
      {"local geo without duplicate mark", local_update('C', "05", "90001", "01", "X").at(44, " "), {{13, 2}, {91, 1}}},
      {"local duplicate mark", local_update('C', "05", "90002", "01", "X").at(44, "X"), {{86, 1}, {91, 1}}},
      {"local geo above 74", local_update('C', "05", "90002", "75", "X"), {{13, 2}, {91, 1}}},
      {"local delete with geo", local_update('D', "05", "90002", "01", "X").at(44, " ").at(19, "      "), {}},
      {"local indicator without county", local_update('C', "05", "90001", "00", "X").at(40, "000"), {{82, 1}}},
      {"local administration code", local_update('C', "05", "90001", "00", "X").at(71, "5"), {{93, 1}}},
  });
}

// The codes allowed depend on the level: 5 is good for a state but not for a county, and A is good
// for a county while B is refused for a state. A local record must have county 000. Anything from
// column 79 on is reported under the transaction column, 126.
TEST_F(Tax020Rules, AdministrationRules) {
  check({
      {"good state", administration("05", '1', "", '5'), {}},
      {"good county", administration("05", '2', "037", 'A'), {}},
      {"good local", administration("05", '3', "000", '9').at(4, "90001"), {}},
      {"state not in the list", administration("07", '1', "", '1'), {{0, 2}}},
      {"record type", administration("05", '5', "", '1'), {{4, 1}}},
      {"state code B", administration("05", '1', "", 'B'), {{93, 1}}},
      {"state maximum rate", administration("05", '1', "", '1').at(72, "99998"), {{67, 5}}},
      {"state column 43", administration("05", '1', "", '1').at(43, "1"), {{82, 1}}},
      {"state column 77", administration("05", '1', "", '1').at(77, "X"), {{116, 6}}},
      {"rates", administration("05", '1', "", '1').at(30, "00001"), {{51, 5}}},
      {"date", administration("05", '1', "", '1').at(19, "241301"), {{29, 10}}},
      {"county code", administration("05", '2', "0A7", '1'), {{77, 3}}},
      {"county code 5", administration("05", '2', "037", '5'), {{93, 1}}},
      {"county tax code", administration("05", '2', "037", '1').at(72, "X"), {{116, 6}}},
      {"local geo above 74", administration("05", '3', "000", '1').at(4, "90001").at(9, "75"), {{13, 2}}},
      {"local county", administration("05", '3', "037", '1').at(4, "90001"), {{77, 3}}},
      {"local column 44", administration("05", '3', "000", '1').at(4, "90001").at(44, "D"), {{86, 1}}},
      {"column 79", administration("05", '1', "", '1').at(79, "X"), {{126, 1}}},
      {"tail", administration("05", '1', "", '1').at(150, "X"), {{126, 1}}},
  });
}

TEST_F(Tax020, HashTotalRecordRequiredUnlessOnlyAdministration) {
  write_ini("DISPLAYMSGBOX=NO\n");
  // The number in brackets is matched as any digits, so the pattern does not depend on its value.
  const std::regex missing("ERROR: tax020\\(\\d+\\):Hash totals record not found\\.\n");
  ASSERT_EQ(apply(card(), {administration("05", '1', "", '4'), administration("05", '2', "037", '3')}), 1u);
  EXPECT_FALSE(std::regex_search(listing(), missing));
  // Taken after the first run, which succeeds and changes administration codes; the two refused
  // runs below must leave this state alone.
  const std::string before = masters();
  EXPECT_EQ(apply(card(), {administration("05", '1', "", '5'), state_update('C', "05", "CALIFORNIA")}), 0u);
  EXPECT_TRUE(std::regex_search(listing(), missing)) << listing();
  // A file that ends with an "M" record after an add needs its hash totals all the same.
  EXPECT_EQ(apply(card(), {state_update('C', "05", "CALIFORNIA"), administration("05", '1', "", '5')}), 0u);
  EXPECT_TRUE(std::regex_search(listing(), missing)) << listing();
  EXPECT_TRUE(masters() == before);
}

TEST_F(Tax020, HashTotalsThatDoNotBalance) {
  write_ini("DISPLAYMSGBOX=NO\n");
  const std::vector<Line> records = {state_update('C', "05", "CALIFORNIA")};
  const std::string before = masters();
  // Two totals are falsified: the sales rate is 07001 where the records give 07000, and the
  // administration code is 9 instead of 2. Both must be starred on one marker line.
  EXPECT_EQ(apply(card(), {records[0], hash_of(records).at(25, "07001").at(71, "9")}), 0u);
  const std::string text = listing();
  EXPECT_NE(text.find("\n" + marks({{43, 5}, {93, 1}}) + "\n\nHASH TOTALS DO NOT BALANCE\n\n"), std::string::npos)
      << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("ERROR: tax020\\(\\d+\\):Hash totals do not match\\.\n")));
  EXPECT_TRUE(masters() == before);
}

// State totals keep two digits: 99 + 2 is compared as 01.
TEST_F(Tax020, StateTotalKeepsItsWidth) {
  write_ini("DISPLAYMSGBOX=NO\n");
  // Neither state has a master record, so the deletes are listed and ignored while the run still
  // returns 1. This leaves the totals as the thing under test.
  const std::vector<Line> records = {state_update('D', "99", "X"), state_update('D', "02", "X")};
  const Line hash = hash_of(records);
  ASSERT_EQ(hash.str().substr(1, 2), "01");
  EXPECT_EQ(apply(card(), {records[0], records[1], hash}), 1u);
  const std::string text = listing();
  EXPECT_NE(text.find("HASH TOTALS BALANCE"), std::string::npos) << text;
  EXPECT_NE(text.find("**\nTAX RECORD DOES NOT EXIST: Update record ignored.\n"), std::string::npos);
}

TEST_F(Tax020, ZipCodeRanges) {
  write_ini("DISPLAYMSGBOX=NO\n");
  struct Case {
    const char* last_zip;
    std::uint32_t result;
    std::size_t localities;  // afterwards
  };
  // A range starts at 10000 and may reach 300 zips further. Up to 10003 it adds 4 localities to
  // the 2 loaded, up to 10300 it adds 301; 10301 is one too far and 09999 lies before the start.
  const Case cases[] = {{"10003", 1, 2 + 4}, {"10300", 1, 2 + 301}, {"10301", 0, 2}, {"09999", 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last_zip);
    // Starts again from two localities, since the case before may have added hundreds.
    load();
    const Line first = local_update('A', "05", "10000", "00", "RANGE");
    // The hash totals must cover every record the range stands for, not just the first one, so the
    // loop below adds a copy for each further zip.
    std::vector<Line> summed = {first};
    // std::stoi reads base 10, so the leading zero of "09999" does no harm. The loop then does not
    // run, and the first record alone is summed.
    const int to = std::stoi(c.last_zip);
    for (int zip = 10001; zip <= to; ++zip) {
      char text[16];
      std::snprintf(text, sizeof text, "%05d", zip);
      summed.push_back(Line(first).at(4, text));
    }
    // The "T" record closes the range opened by the local record before it. It is not in the sums
    // itself.
    const Line end = Line(181).at(0, "T").at(1, "05").at(3, "3").at(4, c.last_zip).at(9, "00");
    EXPECT_EQ(apply(card(), {first, end, hash_of(summed)}), c.result) << listing();
    EXPECT_EQ(keyed_records((out_dir() / "taxlopf").string()).size(), c.localities);
    if (c.result == 0) {
      EXPECT_NE(listing().find("\n" + marks({{8, 5}}) + "\n"), std::string::npos) << listing();
    }
  }
}

TEST_F(Tax020, RangeNeedsALocalRecordBefore) {
  write_ini("DISPLAYMSGBOX=NO\n");
  const Line end = Line(181).at(0, "T").at(1, "05").at(3, "3").at(4, "10003").at(9, "00");
  const std::vector<Line> state = {state_update('C', "05", "CALIFORNIA")};
  // No record is summed here, so the hash record holds zeros throughout; the run fails because the
  // range has nothing to start from.
  EXPECT_EQ(apply(card(), {end, hash_of({})}), 0u);
  EXPECT_NE(listing().find("**\nNo previous update record for zip-code range execution.\n"), std::string::npos);
  EXPECT_EQ(apply(card(), {state[0], end, hash_of(state)}), 0u);
  EXPECT_NE(listing().find("**\nZip-code range updates only apply to local records.\n"), std::string::npos);
}

TEST_F(Tax020, ExcludedStates) {
  write_ini("DISPLAYMSGBOX=NO\n");
  // "E": the listed state is left out; its records are summed but neither listed nor applied,
  // while its "M" records are applied.
  const std::vector<Line> summed = {state_update('C', "05", "CALIFORNIA"), state_update('C', "14", "ILLINOIS")};
  // The hash totals include California although it is excluded; leaving it out of the sums would
  // make the totals differ.
  ASSERT_EQ(apply(card("05", 'E'), {summed[0], summed[1], administration("05", '2', "037", '6'), hash_of(summed)}), 1u);
  std::string text = listing();
  EXPECT_NE(text.find("TAX020 EXCLUDED THE FOLLOWING STATE(s):\n 05  \n"), std::string::npos) << text;
  EXPECT_EQ(text.find("CALIFORNIA"), std::string::npos);
  EXPECT_NE(text.find("ILLINOIS"), std::string::npos);
  const std::vector<std::string> counties = keyed_records((out_dir() / "taxcnpf").string());
  ASSERT_EQ(counties.size(), 1u);
  // Byte 72 of the stored county record holds the administration code, here the 6 brought by the
  // "M" record of the excluded state.
  EXPECT_EQ(counties[0][72], '6');
  // "I": the states of the table that the list does not name are left out.
  ASSERT_EQ(apply(card("05", 'I'), {summed[0], summed[1], hash_of(summed)}), 1u);
  text = listing();
  // States 02 and 14 are left out because the list names 05 alone. Entry 99, which has no letter
  // code in the table, is not expected among them.
  EXPECT_NE(text.find("TAX020 EXCLUDED THE FOLLOWING STATE(s):\n 02, 14  \n"), std::string::npos) << text;
  EXPECT_NE(text.find("CALIFORNIA"), std::string::npos);
  EXPECT_EQ(text.find("ILLINOIS"), std::string::npos);
}

TEST_F(Tax020, ParameterLine) {
  struct Case {
    std::string parameters;
    const char* step;
  };
  // In turn: a wrong id, an unknown list mark, a mark in column 79 with column 78 blank, and an
  // unknown mark in column 79.
  const Case cases[] = {{"TAXUPDATX", "Parameter id not recognized."},
                        {card("", 'X'), "Invalid character(s) in TAXUPDT parameter line."},
                        {card("", ' ', 'R'), "Invalid character(s) in TAXUPDT parameter line."},
                        {card("", 'I', 'X'), "Invalid character(s) in TAXUPDT parameter line."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    EXPECT_EQ(apply(c.parameters, {administration("05", '1', "", '4')}), 0u);
    const std::vector<std::string> texts = box_texts();
    // Two boxes are expected, first the exact reason and then the general failure. The assertion
    // also guards the two index reads below.
    ASSERT_EQ(texts.size(), 2u);
    // The expected text holds characters special to a regex, so each point and bracket gets a
    // backslash: "character(s)" becomes "character\(s\)".
    EXPECT_TRUE(std::regex_match(texts[0], std::regex("ERROR: tax020\\(\\d+\\):" +
                                                      std::regex_replace(c.step, std::regex("[.()]"), "\\$&") + "\n")))
        << texts[0];
    EXPECT_TRUE(std::regex_match(texts[1], std::regex("ERROR: tax020\\(\\d+\\):Failed to understand parameters\\.\n")));
  }
  // The id is accepted in lower case and on a line shorter than 80 columns.
  EXPECT_EQ(apply("taxupdate", {administration("05", '1', "", '4')}), 1u);
  // apply() would write at least a newline, so the file with no bytes is written here directly.
  put("taxupdt", "");
  window_ = std::make_unique<platform::RecordingWindow>();
  EXPECT_EQ(qltinstl::run_tax020(window_.get()), 0u);
  EXPECT_TRUE(std::regex_match(box_texts().at(0), std::regex("ERROR: tax020\\(\\d+\\):Null update file\\.\n")));
}

TEST_F(Tax020, DuplicatesAndMissingRecordsAreListedAndIgnored) {
  write_ini("DISPLAYMSGBOX=NO\n");
  // The second change of 90002/01 repeats a key, 90009 does not exist and state 05 exists already:
  // three records ignored. The first change and the delete of 90001 take effect, and the run still
  // counts as successful.
  const std::vector<Line> summed = {local_update('C', "05", "90002", "01", "FIRST"),
                                    local_update('C', "05", "90002", "01", "SECOND"),
                                    local_update('R', "05", "90009", "00", "NOWHERE"),
                                    local_update('D', "05", "90001", "00", "").at(19, "      "),
                                    state_update('A', "05", "CALIFORNIA")};
  std::vector<Line> records = summed;
  records.push_back(hash_of(summed));
  ASSERT_EQ(apply(card(), records), 1u);
  const std::string text = listing();
  EXPECT_NE(text.find("SECOND"), std::string::npos);
  EXPECT_NE(text.find("**\nDUPLICATE TRANSACTION: Update record ignored.\n"), std::string::npos);
  EXPECT_NE(text.find("**\nTAX RECORD DOES NOT EXIST: Update record ignored.\n"), std::string::npos);
  EXPECT_NE(text.find("**\nTAX RECORD ALREADY EXISTS: Update record ignored.\n"), std::string::npos);
  const std::vector<std::string> locals = keyed_records((out_dir() / "taxlopf").string());
  // Of the two localities loaded one is deleted, and the one left has the name from the first
  // change, not from the duplicate.
  ASSERT_EQ(locals.size(), 1u);
  EXPECT_EQ(locals[0].substr(offsetof(taxdata::TLTaxMst, city_name), 5), "FIRST");
}

// A tax master record that cannot be read is listed, the phase goes on, and the run fails.
TEST_F(Tax020, FailedReadFailsTheRun) {
  write_ini("DISPLAYMSGBOX=NO\n");
  const std::vector<Line> summed = {state_update('C', "05", "CALIFORNIA"),
                                    local_update('C', "05", "90002", "01", "WATTS")};
  platform::OsOverride restore;
  // The replacement has no captures, so it can be stored as a plain function pointer. It therefore
  // finds out which file it serves from the descriptor, through the link in /proc/self/fd.
  platform::os().pread = [](int fd, void* buf, std::size_t n, off_t offset) -> ssize_t {
    char link[64], target[512] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    // readlink writes no terminating zero, so the path is built from the length returned. A
    // failure gives an empty path, which matches no file and goes on to the real read.
    const std::string path(target, length > 0 ? static_cast<std::size_t>(length) : 0);
    // The slots begin behind the 312-byte header and the 1024-byte key description.
    if (offset >= 312 + 1024 && path.find("taxlopf.dt") != std::string::npos) {
      errno = EIO;
      return -1;
    }
    return ::pread(fd, buf, n, offset);
  };
  EXPECT_EQ(apply(card(), {summed[0], summed[1], hash_of(summed)}), 0u);
  const std::string text = listing();
  EXPECT_NE(text.find("**\nFAILED TO READ RECORD: Update record ignored.\n"), std::string::npos) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("\nWARNING: tax020\\(\\d+\\):Failed to read from indexed tax master db\\.\n")));
  // The completion text is still written although the run returned 0, so a caller has to go by the
  // result and not by this line.
  EXPECT_NE(text.find(kCompletion), std::string::npos);
}

// A tax master whose changes cannot be written when the update phase closes it (an exclusive
// writer's changes reach the file then): the run fails with the close's text, and the master keeps
// the records it had.
TEST_F(Tax020, FailedWriteAtTheCloseFailsTheRunAndKeepsTheMaster) {
  write_ini("DISPLAYMSGBOX=NO\n");
  const std::vector<Line> summed = {local_update('C', "05", "90002", "01", "WATTS"),
                                    local_update('C', "05", "90003", "00", "LATER")};
  // Records are compared here rather than file bytes, because the claim is about what the master
  // holds.
  const std::vector<std::string> before = keyed_records((out_dir() / "taxlopf").string());
  {
    platform::OsOverride restore;
    platform::os().pwrite = [](int fd, const void* buf, std::size_t n, off_t offset) -> ssize_t {
      char link[64], target[512] = {};
      std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
      const ssize_t length = readlink(link, target, sizeof target - 1);
      const std::string path(target, length > 0 ? static_cast<std::size_t>(length) : 0);
      // The slots begin behind the 312-byte header and the 1024-byte key description.
      if (offset >= 312 + 1024 && path.size() > 10 && path.compare(path.size() - 10, 10, "taxlopf.dt") == 0) {
        // Header and key description are still written through; an error on the slots alone lets
        // the job get as far as closing the file.
        errno = EIO;
        return -1;
      }
      return ::pwrite(fd, buf, n, offset);
    };
    EXPECT_EQ(apply(card(), {summed[0], summed[1], hash_of(summed)}), 0u);
  }
  const std::string text = listing();
  EXPECT_NE(text.find("when Closing file " + (out_dir() / "taxlopf").string()), std::string::npos) << text;
  // The close is reported first and the phase that failed because of it second, as the last two
  // lines of the listing.
  EXPECT_TRUE(std::regex_search(text, std::regex("\nERROR: tax020\\(\\d+\\):Failed to close tax master or temporary database\\.\n"
                                                 "ERROR: tax020\\(\\d+\\):Failure while writing from temp db to tax master\\.\n$")))
      << text;
  EXPECT_EQ(keyed_records((out_dir() / "taxlopf").string()), before);
}

TEST_F(Tax020, BadLastRecordLeavesTheMastersAsTheyWere) {
  const std::string before = masters();
  // The first two records are good and would change a state and delete a locality; the bad county
  // code in the third must keep both from reaching the masters.
  const std::vector<Line> summed = {state_update('C', "05", "CALIFORNIA"), local_update('D', "05", "90001", "00", ""),
                                    county_update('R', "05", "03X", "BAD")};
  EXPECT_EQ(apply(card(), {summed[0], summed[1], summed[2], hash_of(summed)}), 0u);
  EXPECT_TRUE(masters() == before);
  EXPECT_NE(listing().find("\n" + marks({{77, 3}}) + "\n"), std::string::npos) << listing();
  EXPECT_FALSE(work_file_left());
}

// A change dated in 51 lies in 2051 and an add in 1951: each writer keeps its century rule.
TEST_F(Tax020, CenturiesOfChangesAndAdds) {
  // Both records carry the same date, 510101, so the different centuries can come from the
  // transaction code alone.
  const std::vector<Line> summed = {county_update('C', "05", "037", "LOS ANGELES").at(19, "510101"),
                                    county_update('A', "05", "059", "ORANGE").at(19, "510101")};
  ASSERT_EQ(apply(card(), {summed[0], summed[1], hash_of(summed)}), 1u);
  EXPECT_NE(listing().find("2051/01/01"), std::string::npos);
  put("parm022", Line(134).at(0, "TAX022 Z").str() + "\n");
  platform::RecordingWindow reporter;
  ASSERT_EQ(qltreprt::run_tax022(&reporter), 1u);
  const std::string report = read_file(work_dir() / "tax022.out");
  EXPECT_NE(report.find(" 037 LOS ANGELES            0.01500     0.01500     0.00000 01/01/2051"), std::string::npos)
      << report;
  EXPECT_NE(report.find(" 059 ORANGE                 0.01500     0.01500     0.00000 01/01/1951"), std::string::npos);
}

TEST_F(Tax020, AnEntryNeverCrossesAPage) {
  write_ini("DISPLAYMSGBOX=NO\n");
  std::vector<Line> summed;
  // State 02 is in the table but has no master record, so each delete passes the rules and is
  // listed with a message line, which makes an entry of three lines.
  for (int i = 0; i < 40; ++i) summed.push_back(state_update('D', "02", "X"));
  std::vector<Line> records = summed;
  records.push_back(hash_of(summed));
  ASSERT_EQ(apply(card(), records), 1u);
  const std::string text = listing();
  std::size_t pages = 0;
  // Each pass takes the text up to the next form feed; for the last page next is the end of the
  // text, which ends the loop.
  for (std::size_t at = 0, next; at < text.size(); at = next + 1) {
    next = text.find('\f', at);
    if (next == std::string::npos) next = text.size();
    const std::string page = text.substr(at, next - at);
    int lines = 0;
    for (char c : page) lines += c == '\n';
    // Five heading lines and 16 entries of three lines make 53; a 17th entry would bring the page
    // to 56, so it has to move to the next one.
    EXPECT_LE(lines, 54);
    EXPECT_EQ(page.find("**\n\n"), std::string::npos);  // a message line never stands apart from its record
    ++pages;
  }
  EXPECT_EQ(pages, 4u);  // the hash section, then 40 entries of 3 lines, 16 to a page
}

}  // namespace
}  // namespace jobtests
