// TAX022, the tax master report, over tax master files that TAX021 loaded: a golden listing, the
// three orders against a plain sort of their keys, duplicates, prior-rate lines, the card, and
// pages over many localities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "job_test_env.h"
#include "master_lines.h"
#include "jobs.h"
#include "report_jobs.h"

namespace jobtests {
namespace {

// Loads small tax masters through the TAX021 loader, runs the TAX022 report over them and compares
// the listing, the message boxes and the window texts with expected text. load() writes newmast
// and the loader's card; report() then writes parm022 and runs the job with a new window.
// listing() and box_texts() show the last run alone, so a test reads them before it calls report()
// again. The master stays loaded between runs, which lets one test print the same records in
// several orders. Expected orders come from the system's sort command, not from the code under
// test.
class Tax022 : public JobTest {
 protected:
  // Each line holds the state number, its two letters and its name. The card test selects New York
  // by the letters NY, so it depends on the third line here.
  void SetUp() override {
    JobTest::SetUp();
    put("taxstapd", "05CACALIFORNIA\n06COCOLORADO\n33NYNEW YORK\n");
  }

  // The records are written in the order given, one per line, and the loader then builds the keyed
  // master files from them. An ASSERT in this helper returns from the helper only; the calling
  // test goes on.
  void load(const std::vector<Line>& records) {
    std::string text;
    for (const Line& l : records) text += l.str() + "\n";
    put("newmast", text);
    put("parm021", Line(134).at(0, "TAXLOAD").str() + "\n");
    platform::RecordingWindow loader;
    ASSERT_EQ(qltinstl::run_tax021(&loader), 1u);
  }

  // The argument starts at column 6 of the card, right behind the name: first the "D" for
  // duplicates only, then the order letter (Z, A or blank), one more column, and from column 9 the
  // states in pairs. So "DZ" is duplicates in ZIP order and "   NY05" selects two states.
  std::uint32_t report(const std::string& card_after_name) {
    put("parm022", Line(134).at(0, "TAX022" + card_after_name).str() + "\n");
    window_ = std::make_unique<platform::RecordingWindow>();
    return qltreprt::run_tax022(window_.get());
  }

  std::string listing() { return read_file(work_dir() / "tax022.out"); }
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& box : window_->boxes()) texts.push_back(box.text);
    return texts;
  }

  // Null until the first report() call, so box_texts() may not be called before it. It is replaced
  // for each run, which keeps the boxes of one run out of the next one's checks.
  std::unique_ptr<platform::RecordingWindow> window_;
};

const char* const kDone = "TAX022 R3.1-9805-1 - Tax Report Completed Successfully.\nSee File TAX022.OUT for Full Report Information.\n";

TEST_F(Tax022, GoldenListingInZipOrder) {
  // Both localities lie in county 037, but only the second has the duplicate flag, so only its
  // line shows the geo code and "DUP". Its columns 68 and 73 hold prior sales and use rates as
  // five decimals: "00400" prints as 0.00400 on a line of its own.
  load({state_line("05", "CALIFORNIA"), county_line("05", "037", "LOS ANGELES"),
        local_line("05", "90001", "00", "LOS ANGELES", "037"),
        local_line("05", "90002", "01", "WATTS", "037", true).at(68, "00400").at(73, "00400")});
  ASSERT_EQ(report(" Z"), 1u);
  EXPECT_EQ(box_texts(), std::vector<std::string>{kDone});
  // The text is compared byte for byte, so blanks at line ends, the leading form feed and the date
  // and time all count. The run has to see the clock stand at 03/05/2024 07:08:09.
  const std::string want =
      "\f TAX022Z  R3.1-9805-1                    S A L E S  A N D  U S E  T A X  L I S T                          PAGE      1\n"
      "                                              RUN ON 03/05/2024 AT 07:08:09\n"
      "\n"
      " 05 CALIFORNIA                   SALES   0.06250  USE   0.06250  SPEC   0.00000  MAX   0.10000 EFFECT DATE 01/01/2000\n"
      "                      PRIOR RATES        0.00000        0.00000         0.00000                            01/01/1978\n"
      "   COUNTY IND = 1    LOCAL IND = 1    COUNTY TRANSIT = 0    LOCAL TRANSIT = 0       ADMINISTRATION = 1\n"
      "\n"
      "                             SALES        USE       SPECIAL                                           TAXCODE      EXCEP  ADMIN\n"
      "\n"
      " 037 LOS ANGELES            0.01000     0.01000     0.00000 01/01/2000                                   CNTY01     C      1\n"
      "\n"
      "\n"
      " 037   90001                0.00500     0.00500     0.00000 01/01/2000  1  LOS ANGELES                   LOC001     L      1\n"
      " 037   90002-01 DUP         0.00500     0.00500     0.00000 01/01/2000  1  WATTS                         LOC001     L      1\n"
      "                PRIOR RATES 0.00400     0.00400     0.00000 01/01/1978\n";
  EXPECT_EQ(listing(), want);
  EXPECT_EQ(window_->text_at(170, 80), "07:08:09 TAX022 R3.1-9805-1 Tax File Report Started");
  EXPECT_EQ(window_->texts()[1].text, "TAX022: PROCESSING STATE 05 at 07:08:09 ");
  EXPECT_FALSE(window_->busy());
}

// The locality lines of each order, in the order of a plain byte sort of the order's key.
TEST_F(Tax022, ThreeOrdersFollowTheirKeys) {
  std::vector<Line> records = {state_line("05", "CALIFORNIA"), county_line("05", "001", "ALAMEDA"),
                               county_line("05", "037", "LOS ANGELES")};
  struct Place {
    const char* zip;
    const char* geo;
    const char* city;
    const char* county;
  };
  // The places are listed out of order for all three keys, so a listing in load order would fail
  // each case. ZIP 90001 occurs twice with different geo codes, cities and counties.
  const Place places[] = {{"94501", "00", "ALAMEDA", "001"}, {"90001", "00", "LOS ANGELES", "037"},
                          {"90002", "00", "ALHAMBRA", "037"}, {"94502", "01", "BERKELEY", "001"},
                          {"90210", "00", "BEVERLY HILLS", "037"}, {"90001", "01", "ZEBRA", "001"}};
  for (const Place& p : places) records.push_back(local_line("05", p.zip, p.geo, p.city, p.county));
  load(records);
  struct Case {
    const char* card;
    // A plain function pointer is enough because the lambdas below capture nothing. Each one
    // builds the key as fixed-width text, so comparing bytes compares field by field; this is why
    // the city is padded to 26 before the ZIP follows it.
    std::string (*key)(const Place&);
  };
  const Case cases[] = {
      {" Z", [](const Place& p) { return std::string(p.zip) + p.geo; }},
      {" A", [](const Place& p) { std::string city = p.city; city.resize(26, ' '); return city + p.zip + p.geo; }},
      {"  ", [](const Place& p) { return std::string(p.county) + p.zip + p.geo; }},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(report(c.card), 1u) << c.card;
    // Expected: the keys through LC_ALL=C sort, an oracle apart from the record file's trees.
    std::string keys;
    // The sort key stands before the bar and the seven characters of ZIP and geo code behind it,
    // so the sorted lines still tell which place they came from. For ZIP order the first place
    // gives "9450100|9450100".
    for (const Place& p : places) keys += c.key(p) + "|" + p.zip + p.geo + "\n";
    write_file(root_ / "keys", keys);
    FILE* sorted = popen(("LC_ALL=C sort " + (root_ / "keys").string()).c_str(), "r");
    ASSERT_NE(sorted, nullptr);
    std::vector<std::string> want;
    char line[256];
    while (std::fgets(line, sizeof line, sorted) != nullptr) {
      const std::string s(line);
      want.push_back(s.substr(s.find('|') + 1, 7));
    }
    pclose(sorted);
    std::vector<std::string> got;
    const std::string text = listing();
    // A locality line is a blank, the three-digit county, three blanks and the ZIP. With the line
    // end at position p, the county is at p+2, the blanks at p+5, the ZIP at p+8 and the geo code
    // at p+14. State and county lines also begin with " 0", but have part of a name within p+5 to
    // p+7, so the test for blanks drops them.
    for (std::size_t at = 0; (at = text.find("\n 0", at)) != std::string::npos; ++at)
      if (text.compare(at + 5, 3, "   ") == 0) got.push_back(text.substr(at + 8, 5) + text.substr(at + 14, 2));
    // Geo codes print only for duplicates, so the geo digits of the line are the local record's key only
    // in the oracle: compare the ZIP codes.
    ASSERT_EQ(got.size(), want.size()) << c.card;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].substr(0, 5), want[i].substr(0, 5)) << c.card << " " << i;
  }
}

// County order: a county line before each county's first locality, only the empty line for a
// county without a record; with "D" neither county lines nor localities that are not duplicates.
TEST_F(Tax022, CountyOrderAndDuplicates) {
  // County 037 has a record and county 001 has none, though the locality 94501 belongs to it. Of
  // the three localities, 94501 and 90002 are flagged as duplicates and 90001 is not.
  load({state_line("05", "CALIFORNIA"), county_line("05", "037", "LOS ANGELES"),
        local_line("05", "90001", "00", "LOS ANGELES", "037"), local_line("05", "94501", "00", "ALAMEDA", "001", true),
        local_line("05", "90002", "00", "WATTS", "037", true)});
  ASSERT_EQ(report("  "), 1u);
  std::string text = listing();
  // The search text is 14 characters long, 12 of heading and two line ends, so body is the first
  // character after the column headings.
  const std::size_t body = text.find("EXCEP  ADMIN\n\n") + 14;
  EXPECT_EQ(text.substr(body, 2), "\n ");  // county 001 has no record: its empty line alone
  EXPECT_EQ(text.substr(body + 2, 4), "001 ");
  EXPECT_NE(text.find("\n\n 037 LOS ANGELES            0.01000"), std::string::npos);
  EXPECT_LT(text.find(" 037 LOS ANGELES            0.01000"), text.find(" 037   90001"));

  // The same master with "D" in the first option column: the county line and the unflagged 90001
  // disappear, and a flagged line prints its geo code even when that is 00.
  ASSERT_EQ(report("D "), 1u);
  text = listing();
  EXPECT_EQ(text.find("LOS ANGELES            0.01000"), std::string::npos);
  EXPECT_EQ(text.find(" 037   90001 "), std::string::npos);
  EXPECT_NE(text.find(" 001   94501-00 DUP"), std::string::npos);
  EXPECT_NE(text.find(" 037   90002-00 DUP"), std::string::npos);

  ASSERT_EQ(report("DZ"), 1u);
  text = listing();
  EXPECT_EQ(text.find("LOS ANGELES            0.01000"), std::string::npos);
  // By ZIP 90002 comes before 94501, while by county 001 would put 94501 first. The comparison
  // therefore shows that the Z still counts when D is set.
  EXPECT_LT(text.find("90002-00 DUP"), text.find("94501-00 DUP"));
}

// The dummy prior group of 1978 prints no line when it repeats the current rates or holds none.
TEST_F(Tax022, PriorRateLines) {
  // County lines carry current rates of 0.01000. Alameda's prior use rate of 0.01000 repeats that,
  // so no line is due; Alpine's 0.00900 differs and prints. Amador's prior rates are zero, but its
  // date 990101 is not the 1978 dummy, so a line with zeros and 01/01/1999 is expected.
  load({state_line("05", "CALIFORNIA").at(41, "780101"), state_line("06", "COLORADO"),
        county_line("05", "001", "ALAMEDA").at(68, "00000").at(73, "01000"),
        county_line("05", "002", "ALPINE").at(68, "00000").at(73, "00900"),
        county_line("05", "003", "AMADOR").at(62, "990101")});
  ASSERT_EQ(report(" Z"), 1u);
  const std::string text = listing();
  const std::size_t ca = text.find(" 05 CALIFORNIA");
  const std::size_t co = text.find(" 06 COLORADO");
  // California's slice also contains its counties, and Alpine and Amador do print prior lines. The
  // long run of blanks in the search text matches only the state's layout, since the county layout
  // is indented less.
  EXPECT_EQ(text.substr(ca, co - ca).find("                      PRIOR RATES"), std::string::npos);  // 01/01/1978
  EXPECT_NE(text.substr(co).find("                      PRIOR RATES"), std::string::npos);
  const std::size_t alameda = text.find(" 001 ALAMEDA");
  const std::size_t alpine = text.find(" 002 ALPINE");
  const std::size_t amador = text.find(" 003 AMADOR");
  EXPECT_EQ(text.substr(alameda, alpine - alameda).find("PRIOR RATES"), std::string::npos);
  EXPECT_NE(text.substr(alpine, amador - alpine).find("PRIOR RATES 0.00000     0.00900"), std::string::npos);
  EXPECT_NE(text.substr(amador).find("PRIOR RATES 0.00000     0.00000     0.00000 01/01/1999"), std::string::npos);
}

TEST_F(Tax022, CardStatesAndErrors) {
  load({state_line("05", "CALIFORNIA"), state_line("06", "COLORADO"), state_line("33", "NEW YORK")});
  // One state is given by letters and one by number, and not in master order. State 06 is on the
  // master but not on the card, so it is left out and the window says so.
  ASSERT_EQ(report("   NY05"), 1u);
  std::string text = listing();
  EXPECT_NE(text.find(" 05 CALIFORNIA"), std::string::npos);
  EXPECT_EQ(text.find(" 06 COLORADO"), std::string::npos);
  EXPECT_NE(text.find(" 33 NEW YORK"), std::string::npos);
  EXPECT_EQ(window_->text_at(155, 120), "TAX022: EXCLUDING  STATE 06 at 07:08:09 ");

  // 62 entries are read, a 63rd is not (it lies past the card).
  std::string many(124, ' ');
  for (int i = 0; i < 61; ++i) many.replace(static_cast<std::size_t>(i) * 2, 2, "06");
  many.replace(122, 2, "05");
  ASSERT_EQ(report("   " + many), 1u);
  EXPECT_NE(listing().find(" 05 CALIFORNIA"), std::string::npos);
  EXPECT_EQ(listing().find(" 33 NEW YORK"), std::string::npos);

  // Both pairs are invalid, yet a single box is expected and the run returns 0.
  EXPECT_EQ(report("   0XZZ"), 0u);
  EXPECT_EQ(box_texts(), std::vector<std::string>{"TAX022: SELECTED STATE INVALID - CORRECT AND RERUN \n"});
  // report() puts TAX022 on the card by itself, so the wrong name has to be written directly and
  // the job run with a window of its own.
  put("parm022", Line(134).at(0, "TAX023").str() + "\n");
  platform::RecordingWindow window;
  EXPECT_EQ(qltreprt::run_tax022(&window), 0u);
  EXPECT_EQ(window.boxes().at(0).text, "TAX022: FIRST SIX POSITIONS IN THE PARAMETER RECORD SHOULD BE TAX022\n");
}

TEST_F(Tax022, FilesThatCannotBeOpened) {
  platform::RecordingWindow desktop;
  // The second message goes to the desktop window rather than to the job's. The previous desktop
  // window is put back before the first ASSERT, because an early return would otherwise leave the
  // platform pointing at a destroyed local object.
  const platform::HWND before = platform::set_desktop_window(&desktop);
  EXPECT_EQ(report(""), 0u);  // no tax master files
  platform::set_desktop_window(before);
  const std::vector<std::string> texts = box_texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rfind("ERROR: Unable to open tax databases\n*** Error", 0), 0u) << texts[0];
  ASSERT_EQ(desktop.boxes().size(), 1u);
  EXPECT_EQ(desktop.boxes()[0].text, "Cannot open input file, execution terminated");
  EXPECT_EQ(desktop.boxes()[0].caption, "TAX022 - Tax File Report Information");
  EXPECT_EQ(desktop.boxes()[0].style, platform::MB_ICONEXCLAMATION);
}

// Thousands of localities: every page within 54 counted lines, a header after every form feed.
TEST_F(Tax022, PagesOverManyLocalities) {
  std::vector<Line> records = {state_line("05", "CALIFORNIA"), county_line("05", "037", "LOS ANGELES")};
  char zip[6];
  // ZIPs run from 90000 to 92999. Every third locality takes a second line for its prior rate,
  // 1000 in all, so at least 4000 lines are printed. At 54 a page that is 75 pages or more, well
  // above the 60 asked for below.
  for (int i = 0; i < 3000; ++i) {
    std::snprintf(zip, sizeof zip, "%05d", 90000 + i);
    Line l = local_line("05", zip, "00", std::string("CITY ") + zip, "037", i % 7 == 0);
    if (i % 3 == 0) l.at(68, "00100");  // a prior-rates line too
    records.push_back(l);
  }
  load(records);
  for (const char* order : {" Z", " A", "  "}) {
    ASSERT_EQ(report(order), 1u);
    const std::string text = listing();
    std::size_t pages = 0;
    std::size_t from = 0;
    // Walks the listing from form feed to form feed. The first page has to start with one too, and
    // the last page ends with the text.
    while (from < text.size()) {
      ASSERT_EQ(text[from], '\f') << order;
      std::size_t end = text.find('\f', from + 1);
      if (end == std::string::npos) end = text.size();
      const std::string page = text.substr(from + 1, end - from - 1);
      EXPECT_EQ(page.rfind(" TAX022", 0), 0u) << order << " page " << pages + 1;
      // The header's two blank lines after its column headings are counted lines like the others.
      EXPECT_LE(std::count(page.begin(), page.end(), '\n'), 54) << order << " page " << pages + 1;
      ++pages;
      from = end;
    }
    EXPECT_GT(pages, 60u);
  }
}

}  // namespace
}  // namespace jobtests
