// TAX008, the product file report, over product files that TAX006 loaded: a golden listing, the
// card checks in their order, every maximum-tax explanation, indicators, the count line and pages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "job_test_env.h"
#include "platform/os.h"
#include "taxdata/prod_cn_pf.h"
#include "jobs.h"
#include "report_jobs.h"

namespace jobtests {
namespace {

// A prodseq record with maximum-tax values: A 123.45 (prior 1.00), B 1000.00 (prior 500.00),
// P 25 % (prior 50 %), rates 6.25 % (prior 6 %).
Line prod(const std::string& code, const std::string& state, char type, const std::string& location = "",
          const std::string& flags = "NNNTTTT") {
  // The positions given to at() count from 0, and the fields sit side by side, so a longer value
  // would run into its neighbour: code 1-5, state 6-7, type 8, location 9-22, then the two rates
  // of five digits each. "06250" comes out as 0.06250 in the listing and as 6.250% in a
  // maximum-tax text.
  Line l(121);
  l.at(1, code).at(6, state).at(8, std::string(1, type)).at(9, location).at(23, "06250").at(28, "06000");
  // The 52 digits fill 39 to 90: A as 0012345 and 0000100, B as 000100000 and 000050000, P as
  // 25000 and 50000, then ten zeros. Tests lay "88888" over the zeros at 81 and a maximum-tax date
  // at 91, just behind them.
  l.at(33, "240101").at(39, "0012345000010000010000000005000025000500000000000000");
  // Seven one-letter flags fill 113 to 119. The fourth to seventh are the state, city, county and
  // transit indicators, yet the report prints county before city. A Y in the first brings the line
  // that standard max tax processing does not apply.
  l.at(101, "GROCERIES").at(113, flags);
  return l;
}

// Runs two jobs in a row: load() has TAX006 build the product files from text records, then
// report() runs TAX008 on them with one parameter card. A test loads once and may report many
// times; listing() and box_texts() show the latest run, so report() has to come first.
class Tax008 : public JobTest {
 protected:
  // Each state line holds number, abbreviation and name, as in 05, CA, CALIFORNIA. The names reach
  // the listing's STATE lines, and a card may pick a state by number or by abbreviation.
  void SetUp() override {
    JobTest::SetUp();
    put("taxstapd", "05CACALIFORNIA\n06COCOLORADO\n33NYNEW YORK\n");
  }

  // Returns void because ASSERT_EQ can only be used in a function that does. Records go into
  // prodseq in the order given, so tests list them by product, state, type and location. One box
  // and a result of 1 mean that TAX006 ran through.
  void load(const std::vector<Line>& records) {
    std::string text;
    for (const Line& l : records) text += l.str() + "\n";
    put("prodseq", text);
    put("parm006", Line(166).at(0, "TAX006ALL").str() + "\n");
    platform::RecordingWindow loader;
    ASSERT_EQ(qltinstl::run_tax006(&loader), 1u);
    ASSERT_EQ(loader.boxes().size(), 1u) << loader.boxes()[0].text;
  }

  // Writes the card, then runs the job with a new window, so boxes and texts of an earlier run in
  // the same test never mix with this one's. The result is 1 for a completed report and 0 for one
  // that stopped.
  std::uint32_t report(const std::string& card) {
    put("parm008", card + "\n");
    window_ = std::make_unique<platform::RecordingWindow>();
    return qltreprt::run_tax008(window_.get());
  }

  std::string listing() { return read_file(work_dir() / "tax008.out"); }
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& box : window_->boxes()) texts.push_back(box.text);
    return texts;
  }

  // Owned here and not by report(), since the tests look at boxes, texts and the busy state after
  // the job has returned. It is null until the first report().
  std::unique_ptr<platform::RecordingWindow> window_;
};

// The count is of records read, not of records listed. The time is fixed text, so the job must run
// under a clock that stands at 07:08:09. Two blanks follow the release number here, while the
// started text has one.
std::string completion(long read) {
  return "07:08:09 TAX008 R3.1-9805-1  Product File Report Completed Execution.\n Records Read:            " +
         std::to_string(read) + ".\nSee File TAX008.OUT for Full Report Information.\n";
}

TEST_F(Tax008, GoldenListing) {
  // The first record has current code 03 and a blank prior code, so only the EFFECTIVE line
  // appears and no PRIOR TO line. Its flags NYYTTET give T for state and city, E for county, and
  // the two EXCEPT lines. The county and city records carry U, which points to the tax file
  // instead.
  load({prod("00100", "05", '1', "", "NYYTTET").at(91, "240101").at(97, "03  "),
        prod("00100", "05", '2', "037", "NNNTTUT"), prod("00100", "05", '3', "LOS ANGELES", "NNNTUTT"),
        prod("00200", "06", '1', "", "NNNEPXT").at(81, "88888")});
  ASSERT_EQ(report(Line(166).at(0, "TAX008ALL")), 1u);
  EXPECT_EQ(box_texts(), std::vector<std::string>{completion(4)});
  // Text lines are " %-53.53s\n": a blank, then the text padded to 53 characters.
  const std::string want =
      "\f TAX008  DETAIL\n"
      " TAX008 R3.1-9805-1 RUN DATE 03/05/2024             PRODUCT FILE                   PAGE 001\n"
      "\n"
      " PRODUCT   00100   GROCERIES   \n"
      "\n"
      " STATE  CALIFORNIA                CURRENT RATE     CURRENT DATE     PRIOR RATE\n"
      "                                   0.06250          01/01/2024       0.06000\n"
      "          MAX TAX CODE 03 EFFECTIVE 01/01/2024    MAX TAX IS $    123.45  for STATE \n"
      "           USE RATE ON PRODUCT FILE FOR STATE          \n"  // after code 3's "\n "
      "           THIS PRODUCT IS EXEMPT FROM COUNTY TAX     \n"
      "             EXCEPT FOR THE COUNTIES LISTED BELOW     \n"
      "           USE RATE ON PROD FILE FOR CITY RATE        \n"
      "             EXCEPT FOR THE CITIES LISTED BELOW       \n"
      "\n"
      "       COUNTY CODE            CURRENT RATE     CURRENT DATE     PRIOR RATE\n"
      "         037                   0.06250          01/01/2024       0.06000\n"
      "           USE RATE ON TAX FILE FOR COUNTY RATE       \n"
      "\n"
      "       CITY NAME              CURRENT RATE     CURRENT DATE     PRIOR RATE\n"
      "        LOS ANGELES            0.06250          01/01/2024         0.06000\n"
      "           USE RATE ON TAX FILE FOR CITY RATE         \n"
      "\n"
      " PRODUCT   00200   GROCERIES   \n"
      "\n"
      " STATE  COLORADO                  CURRENT RATE     CURRENT DATE     PRIOR RATE\n"
      "                                   0.06250          01/01/2024       0.06000\n"
      "           THIS PRODUCT NOT VALID FOR CONSUMER USE TAX\n"
      "           THIS PRODUCT IS EXEMPT FROM STATE TAX      \n"  // the county indicator X ends the list
      "\n";
  EXPECT_EQ(listing(), want);
  // The started text is found by its position in the window, and busy() must be false again once
  // the job is done.
  EXPECT_EQ(window_->text_at(160, 80), "07:08:09 TAX008 R3.1-9805-1 Product File Report Started");
  EXPECT_FALSE(window_->busy());
}

TEST_F(Tax008, CardChecksInTheirOrder) {
  load({prod("00100", "05", '1')});
  const std::string range = "TAX008 - Product range not valid in parameter file - Correct and Rerun \n";
  struct Case {
    std::string card;
    std::string message;
  };
  // Most cards carry a later mistake too, or pass all earlier checks, so the message shows which
  // check comes first. "AL X" has a bad indicator and a bad selector and reports the indicator;
  // 00100 to 00050 with state ZZ reports the range. Three products after R are also a range error,
  // as a range takes two. In 05ZZ the valid 05 does not save the second entry.
  const Case cases[] = {
      {Line(166).at(0, "TAX006ALL"), "TAX008 - Incorrect ParmID in parameter file - Correct and Rerun\n"},
      {Line(166).at(0, "TAX008AL X"), "TAX008 - Incorrect Product/States Indicator in parameter file - Correct and Rerun \n"},
      {Line(166).at(0, "TAX008   X"), "TAX008 - Incorrect Range Selector - Correct and Rerun\n"},
      {Line(166).at(0, "TAX008   R0010000050").at(40, "ZZ"), range},
      {Line(166).at(0, "TAX008   R001000020000300"), range},
      {Line(166).at(0, "TAX008    00100").at(40, "05ZZ"), "TAX008 - Incorrect State Code in parameter file - Correct and Rerun \n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(report(c.card), 0u) << c.card;
    EXPECT_EQ(box_texts(), std::vector<std::string>{c.message}) << c.card;
    EXPECT_FALSE(window_->busy());
  }
}

TEST_F(Tax008, SelectionByCard) {
  load({prod("00100", "05", '1'), prod("00100", "06", '1'), prod("00200", "05", '1'), prod("00300", "33", '1')});
  struct Case {
    std::string card;
    long read;
    std::vector<std::string> listed;  // product and state
  };
  // Every case reads all 4 records, however few it lists. An R with no products selects
  // everything. The range 00150 to 00300 needs no record at its lower end and includes its upper
  // one. In the last card twenty codes without 05 and 06 fill 40 to 79, 33 is the twenty-first,
  // and the blank after it ends the list, so the 05 behind it selects nothing.
  const Case cases[] = {
      {Line(166).at(0, "TAX008   R"), 4, {"00100CALIFORNIA", "00100COLORADO", "00200CALIFORNIA", "00300NEW YORK"}},
      {Line(166).at(0, "TAX008    00100"), 4, {"00100CALIFORNIA", "00100COLORADO"}},  // no states: every state
      {Line(166).at(0, "TAX008   R0015000300").at(40, "NY05"), 4, {"00200CALIFORNIA", "00300NEW YORK"}},
      // More than twenty states are read, up to the first blank entry.
      {Line(166).at(0, "TAX008").at(40, std::string(40, '0').replace(0, 40, "0102030407080910111213141516171819202122")).at(80, "33  05"),
       4, {"00300NEW YORK"}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(report(c.card), 1u) << c.card;
    EXPECT_EQ(box_texts(), std::vector<std::string>{completion(c.read)});
    const std::string text = listing();
    std::vector<std::string> listed;
    std::string product;
    // Walks from line break to line break and looks at the start of the line that follows. The
    // product number is remembered because a STATE line does not carry it, and one product can
    // have several states.
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at) {
      if (text.compare(at + 1, 11, " PRODUCT   ") == 0) product = text.substr(at + 12, 5);
      if (text.compare(at + 1, 8, " STATE  ") == 0) {
        // The name stands in a 20-character column; the padding is cut so that it compares equal
        // to the plain name.
        std::string name = text.substr(at + 9, 20);
        listed.push_back(product + name.erase(name.find_last_not_of(' ') + 1));
      }
    }
    EXPECT_EQ(listed, c.listed) << c.card;
  }
}

TEST_F(Tax008, EveryMaximumTaxExplanation) {
  struct Case {
    const char* code;
    std::string current;
    std::string prior;
  };
  // The amounts follow from prod(): codes 01, 02, 04, 08 and 12 print B, codes 03 and 07 print A.
  // Code 06 prints what P leaves over, 100 - 25 = 75.000%, whereas codes 07 and 10 print P itself,
  // 25.000%. Code 03 ends in a line break and a blank, which pushes the next line one place to the
  // right.
  const Case cases[] = {
      {"01", "   PRODUCT IS TAXED ON THE TAXABLE AMOUNT IN EXCESS OF $    1000.00 \n",
       "   PRODUCT IS TAXED ON THE TAXABLE AMOUNT IN EXCESS OF $     500.00 \n"},
      {"02", "   PRODUCTS WITH TAXABLE GREATER THAN $   1000.00 ARE EXEMPT\n",
       "   PRODUCTS WITH TAXABLE GREATER THAN $    500.00 ARE EXEMPT\n"},
      {"03", "   MAX TAX IS $    123.45  for STATE \n ", "   MAX TAX IS $      1.00  for STATE \n "},
      {"04", "   TRANSACTIONS ARE EXEMPT BELOW $   1000.00, ABOVE THAT TAX AT FULL RATE\n",
       "   TRANSACTIONS ARE EXEMPT BELOW $    500.00, ABOVE THAT TAX AT FULL RATE\n"},
      {"05", "   TRANSACTIONS WITH AN EXEMPT CERTIFICATE ARE EXEMPT AT THIS LEVEL\n",
       "   TRANSACTIONS WITH AN EXEMPT CERTIFICATE ARE EXEMPT AT THIS LEVEL\n"},
      {"06", "   TAX IS CALCULATED ON 75.000% OF THE TAXABLE USING A RATE OF 6.250%\n",
       "   TAX IS CALCULATED ON 50.000% OF THE TAXABLE USING A RATE OF 6.000%\n"},
      {"07", "   IF TAXABLE GREATER THAN $ 123.45   , TAX AT 25.000% OTHERWISE TAX AT 6.250%\n",
       "   IF TAXABLE GREATER THAN $ 1.00     , TAX AT 50.000% OTHERWISE TAX AT 6.000%\n"},
      {"08", "   THE MAXIMUM TAXABLE IS $   1000.00\n", "   THE MAXIMUM TAXABLE IS $    500.00\n"},
      {"09", "   TRANSACTIONS WITH AN EXEMPT CERTIFICATE ARE EXEMPT AT ALL LEVELS\n",
       "   TRANSACTIONS WITH AN EXEMPT CERTIFICATE ARE EXEMPT AT ALL LEVELS\n"},
      {"10", "   TAX IS CALCULATED ON 25.000% OF THE TAXABLE USING THE RATE INDICATED\n",
       "   TAX IS CALCULATED ON 50.000% OF THE TAXABLE USING THE RATE INDICATED\n"},
      {"11", "   SEC STATE TAX CALCULATED USING RATE OF 6.250% OF THE TAXABLE USING THE RATE INDICATED\n",
       "   SEC STATE TAX CALCULATED USING RATE OF 6.000% OF THE TAXABLE USING THE RATE INDICATED\n"},
      {"12", "   SEC STATE TAX CALCULATED USING ( $   1000.00 * NUMBER DAYS )\n",
       "   SEC STATE TAX CALCULATED USING ( $    500.00 * NUMBER DAYS )\n"},
      {"13", "   TAX CALCULATED USING THE RATE OF 6.250% IF NOT USE TRANSACTION\n",
       "   TAX CALCULATED USING THE RATE OF 6.000% IF NOT USE TRANSACTION\n"},
      {"14", "   TAX CALCULATED USING THE RATE OF 6.250% IF NOT SALES TRANSACTION\n",
       "   TAX CALCULATED USING THE RATE OF 6.000% IF NOT SALES TRANSACTION\n"},
      {"15", "", ""},  // no explanation: the heading alone
  };
  for (const Case& c : cases) {
    // The code is written twice, as current and as prior code, so one record yields both headings.
    // It belongs to the record and not to the card, hence a new load for each case.
    load({prod("00100", "05", '1').at(91, "240101").at(97, std::string(c.code) + c.code)});
    ASSERT_EQ(report(Line(166).at(0, "TAX008ALL")), 1u);
    const std::string current = "          MAX TAX CODE " + std::string(c.code) + " EFFECTIVE 01/01/2024 " + c.current;
    const std::string prior = "          MAX TAX CODE " + std::string(c.code) + " PRIOR TO  01/01/2024 " + c.prior;
    // Code 15's two headings stand on the line of the first indicator.
    const std::string after = c.current.empty() ? std::string(" ") + "         USE RATE ON PRODUCT FILE FOR STATE" : "";
    // Joined into one string, the pieces must stand directly behind one another, which also checks
    // their order and that nothing is printed between them.
    EXPECT_NE(listing().find(current + prior + after), std::string::npos) << c.code << "\n" << listing();
  }
}

// 0.88888 marks a product not valid for consumer use tax; 0.88889 does not. An indicator outside
// its table ends the indicator lines.
TEST_F(Tax008, NotValidLineAndIndicators) {
  // The second product has X as its state indicator, the first one looked at. Its T for county and
  // city would give USE RATE lines if the report merely skipped the X, so finding none shows that
  // the whole list ends there.
  load({prod("00100", "05", '1', "", "YYYTTTE").at(81, "88888"), prod("00100", "05", '2', "037"),
        prod("00100", "05", '3', "DENVER"), prod("00200", "05", '1', "", "YNNXTTE").at(81, "88889")});
  ASSERT_EQ(report(Line(166).at(0, "TAX008ALL")), 1u);
  const std::string text = listing();
  const std::size_t second = text.find(" PRODUCT   00200");
  const std::string first_product = text.substr(0, second);
  const std::string second_product = text.substr(second);
  EXPECT_NE(first_product.find("THIS PRODUCT NOT VALID FOR CONSUMER USE TAX"), std::string::npos);
  EXPECT_EQ(second_product.find("THIS PRODUCT NOT VALID FOR CONSUMER USE TAX"), std::string::npos);
  // Only presence is checked, not order. The county and city records have T flags as well, so some
  // of these lines can come from them and not from the state record.
  for (const char* line : {"USE RATE ON PRODUCT FILE FOR STATE", "USE RATE ON PROD FILE FOR COUNTY RATE",
                           "EXCEPT FOR THE COUNTIES LISTED BELOW", "USE RATE ON PROD FILE FOR CITY RATE",
                           "EXCEPT FOR THE CITIES LISTED BELOW", "THIS PRODUCT IS EXEMPT FROM TRANSIT TAX",
                           "STANDARD MAX TAX PROCESSING DOES NOT APPLY"})
    EXPECT_NE(first_product.find(line), std::string::npos) << line;
  EXPECT_EQ(second_product.find("USE RATE"), std::string::npos);
  EXPECT_EQ(second_product.find("EXCEPT"), std::string::npos);
}

// The count line at the 500th record of all levels; pages of at most 54 lines, each later one
// repeating the product line under its header.
TEST_F(Tax008, CountLineAndPages) {
  // One state, 250 counties and 249 cities make exactly 500 records, the first number at which the
  // count line appears.
  std::vector<Line> records = {prod("00100", "05", '1', "", "NYYTTTT")};
  char key[16];
  for (int i = 0; i < 250; ++i) {
    std::snprintf(key, sizeof key, "%03d", i);
    records.push_back(prod("00100", "05", '2', key));
  }
  for (int i = 0; i < 249; ++i) {
    std::snprintf(key, sizeof key, "CITY %03d", i);
    records.push_back(prod("00100", "05", '3', key));
  }
  load(records);
  ASSERT_EQ(report(Line(166).at(0, "TAX008ALL")), 1u);
  std::vector<std::string> counts;
  for (const auto& t : window_->texts())
    if (t.y == 120 && t.x != 100) counts.push_back(std::to_string(t.x) + " " + t.text);
  // The count line is drawn in two steps: 499 blanks at x 185 wipe the old text, then the new text
  // goes to x 195. Texts at x 100 in the same row are left out of the comparison.
  EXPECT_EQ(counts, (std::vector<std::string>{"185 " + std::string(499, ' '), "195 TAX008 - 500 records processed"}));
  EXPECT_EQ(box_texts(), std::vector<std::string>{completion(500)});

  const std::string text = listing();
  std::size_t pages = 0;
  // Each page starts with a form feed, and from always rests on one. The page text runs to the
  // next form feed or, for the last page, to the end of the listing.
  for (std::size_t from = 0; from < text.size();) {
    ASSERT_EQ(text[from], '\f');
    std::size_t end = text.find('\f', from + 1);
    if (end == std::string::npos) end = text.size();
    const std::string page = text.substr(from + 1, end - from - 1);
    ++pages;
    const std::string head = " TAX008 R3.1-9805-1 RUN DATE 03/05/2024             PRODUCT FILE                   PAGE ";
    if (pages == 1) {
      EXPECT_EQ(page.rfind(" TAX008  DETAIL\n" + head + "001\n\n", 0), 0u);
    } else {
      char number[8];
      std::snprintf(number, sizeof number, "%03zu", pages);
      EXPECT_EQ(page.rfind(head + number + "\n\n PRODUCT   00100   GROCERIES   \n\n", 0), 0u) << "page " << pages;
    }
    EXPECT_LE(std::count(page.begin(), page.end(), '\n'), 54) << "page " << pages;
    from = end;
  }
  // Keeps the page checks from passing on a short listing. 500 records at one line each would fill
  // only ten pages of 54 lines.
  EXPECT_GT(pages, 30u);
}

// A county record that cannot be read ends the report with the read's text and 0; what was
// listed before stays in the listing.
TEST_F(Tax008, AFailedReadEndsTheReport) {
  // Loading comes before pread is replaced, so that TAX006 builds the files with the real one.
  load({prod("00100", "05", '1', "", "NNYTTTT"), prod("00100", "05", '2', "037")});
  platform::OsOverride restore;
  // The function gets only a descriptor, so it finds the file's name through the link in
  // /proc/self/fd. readlink adds no end mark, hence the string is built from the returned length.
  // If the link cannot be read the path is empty and the real pread is called.
  platform::os().pread = [](int fd, void* buf, std::size_t n, off_t offset) -> ssize_t {
    char link[64], target[512] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    const std::string path(target, length > 0 ? static_cast<std::size_t>(length) : 0);
    // The slots begin behind the 312-byte header and the 1024-byte key description.
    if (offset >= 312 + 1024 && path.size() > 10 && path.compare(path.size() - 10, 10, "prdcnpf.dt") == 0) {
      errno = EIO;
      return -1;
    }
    return ::pread(fd, buf, n, offset);
  };
  EXPECT_EQ(report(Line(166).at(0, "TAX008ALL")), 0u);
  const std::vector<std::string> texts = box_texts();
  ASSERT_EQ(texts.size(), 1u);
  // The message names the file by its path without the .dt ending.
  EXPECT_NE(texts[0].find("when Reading file " + (out_dir() / "prdcnpf").string()), std::string::npos) << texts[0];
  EXPECT_NE(listing().find(" STATE  CALIFORNIA"), std::string::npos);
  EXPECT_FALSE(window_->busy());
}

TEST_F(Tax008, FilesThatCannotBeOpened) {
  // With no load() there are no product files, only the state table from SetUp. Two boxes follow:
  // one naming prdstpf, then the job's own closing message.
  EXPECT_EQ(report(Line(166).at(0, "TAX008ALL")), 0u);  // no product files
  const std::vector<std::string> texts = box_texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("prdstpf"), std::string::npos) << texts[0];
  EXPECT_EQ(texts[1], "07:08:09 TAX008 - Could Not Open Files, Execution Stopped\n");
  EXPECT_FALSE(window_->busy());
}

}  // namespace
}  // namespace jobtests
