// TAX911 and TAX931, the code file reports: golden listings of small files, descriptions in
// pieces, pages, the completion switch and missing files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "job_test_env.h"
#include "report_jobs.h"

namespace jobtests {
namespace {

// Runs the two reports on small input files written by the fixture and checks the listing, the
// return value, the message boxes and the busy state. A recording window stands in for the screen
// and keeps the boxes for comparison. The expected listings are spelled out here with fixed
// release text and run date instead of being built from the report's constants, so a change to the
// layout has to be made in both places.
const std::string kTax911Header =
    "\f\nTAX911 R3.1-9805-1                                   JURISDICTION FILE LISTING      \t\t\t\t\tPAGE: 0001"
    "\n                                                                  \t\t\t\t     RUN ON:  03/05/2024"
    "\n\n                              NUMERIC      ALPHA            \nSTATE NAME                   STATE CODE  STATE CODE";
const std::string kIndent = "\t\t\t\t\t\t\t\t      ";

// Fills with blanks up to width but never shortens, because resize() would otherwise cut a text
// longer than width.
std::string padded(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

class CodeReports : public JobTest {
 protected:
  // Keeps the order in which the boxes appeared, so comparing the whole vector also proves that no
  // other box was shown.
  std::vector<std::string> box_texts(const platform::RecordingWindow& window) const {
    std::vector<std::string> texts;
    for (const auto& box : window.boxes()) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(CodeReports, Tax911GoldenListing) {
  // New York comes first in the file but last in the listing, which shows the sorting by name.
  put("taxstapd", "33NYNEW YORK\n05CACALIFORNIA\n06COCOLORADO\n");
  // After the state number come five codes of two digits. State 05 has 01 to 04 and a blank fifth,
  // which prints as 00; state 06 has a zero first code and gets the no-data line; state 33 has 99,
  // a code without a description.
  put("taxjurpd", "0501020304  \n0600000000  \n33010199    \n");
  // The first two digits are the kind, counted from 0, and the next two the code. In the text @
  // becomes a blank, ~ ends the description and [return] becomes a line break. There is no 0304
  // line, so transit code 04 of state 05 prints the missing-description text.
  put("taxjurcd",
      "0001DESTINATION@STATE@~ not part of it\n"
      "0101COUNTY RULES ONE\n"
      "0102CITY LEVEL[return]SECOND LINE\n"
      "0203CITY CODE THREE\n"
      "0303TRANSIT THREE\n");
  ASSERT_EQ(qltreprt::run_tax911(&window_), 1u);
  const std::string none = padded("*** No corresponding description found for code ***", 60);
  const std::string want =
      kTax911Header +
      "\nCALIFORNIA                      5           CA"
      "\n                                     INTRA/INTER STATE CODE - 01      " + padded("DESTINATION STATE", 60) +
      "\n                                     SPECIAL COUNTY RULES CODE - 02   " + padded("CITY LEVEL", 60) + "\n" +
      kIndent + padded("SECOND LINE", 60) +
      "\n                                     SPECIAL CITY RULES CODE - 03     " + padded("CITY CODE THREE", 60) +
      "\n                                     SPECIAL TRANSIT RULES CODE - 04  " + none +
      "\n                                     TAXING JURISDICTION CODE - 00    " + none +
      "\n"
      "\nCOLORADO                        6           CO"
      "\n                                     NO JURISDICTION DATA FOUND\n"
      "\nNEW YORK                       33           NY"
      "\n                                     INTRA/INTER STATE CODE - 01      " + padded("DESTINATION STATE", 60) +
      "\n                                     SPECIAL COUNTY RULES CODE - 01   " + padded("COUNTY RULES ONE", 60) +
      "\n                                     SPECIAL CITY RULES CODE - 99     " + none +
      "\n                                     SPECIAL TRANSIT RULES CODE - 00  " + none +
      "\n                                     TAXING JURISDICTION CODE - 00    " + none +
      "\n";
  EXPECT_EQ(read_file(work_dir() / "tax911.out"), want);
  EXPECT_EQ(box_texts(window_),
            std::vector<std::string>{"Done Generating Tax911 R3.1-9805-1 Report.\nSee File TAX911.OUT for Full Report Information."});
  EXPECT_FALSE(window_.busy());
}

// A long description in pieces of 60, cut at blanks and line breaks; a word of more than 60
// characters is cut at 60.
TEST_F(CodeReports, Tax911DescriptionPieces) {
  // The first window of 60 ends in the blank at 59, so the first piece has 59 characters. The
  // second starts at 60 and is cut at its blank at 54, before the word of L. The last starts at
  // 115 and holds the remaining 15 characters.
  const std::string words = "AAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDDDD EEEEEEEEEE FFFFFFFFFF GGGGGGGGGG HHHHHHHHHH "
                            "IIIIIIIIII JJJJJJJJJJ KKKKKKKKKK LLLLLLLLLL MMMM";  // 130 characters
  ASSERT_EQ(words.size(), 130u);
  put("taxstapd", "05CACALIFORNIA\n");
  put("taxjurpd", "0501010101  \n");
  put("taxjurcd", "0001" + words + "\n0101BEFORE[return]AFTER THE BREAK\n0201" + std::string(70, 'X') + "\n");
  ASSERT_EQ(qltreprt::run_tax911(&window_), 1u);
  const std::string text = read_file(work_dir() / "tax911.out");
  EXPECT_NE(text.find("CODE - 01      " + padded("AAAA BBBBBBBBBB CCCCCCCCCC DDDDDDDDDD EEEEEEEEEE FFFFFFFFFF", 60) + "\n" +
                      kIndent + padded("GGGGGGGGGG HHHHHHHHHH IIIIIIIIII JJJJJJJJJJ KKKKKKKKKK", 60) + "\n" + kIndent +
                      padded("LLLLLLLLLL MMMM", 60)),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("CODE - 01   " + padded("BEFORE", 60) + "\n" + kIndent + padded("AFTER THE BREAK", 60)),
            std::string::npos);
  // No blank to cut at, so 70 letters split into 60 and 10.
  EXPECT_NE(text.find("CODE - 01     " + std::string(60, 'X') + "\n" + kIndent + padded(std::string(10, 'X'), 60)),
            std::string::npos);
}

// Pages of at most 47 lines with the header's own; two runs lay them out alike.
TEST_F(CodeReports, Tax911Pages) {
  std::string stapd, jurpd;
  char line[64];
  for (int n = 1; n <= 99; ++n) {
    // Two-digit numbers in the names make name order and number order the same, and the two
    // letters differ for each state.
    std::snprintf(line, sizeof line, "%02d%c%cSTATE %02d\n", n, 'A' + n % 26, 'A' + n / 26, n);
    stapd += line;
    // Each fourth state gets a zero first code, so 24 of the 99 take the short no-data form and 75
    // print all five codes.
    std::snprintf(line, sizeof line, "%02d0%d01010101\n", n, n % 4 == 0 ? 0 : 1);
    jurpd += line;
  }
  put("taxstapd", stapd);
  put("taxjurpd", jurpd);
  // 100 letters without a blank need two pieces, which adds a line to each full state. That makes
  // 75 states of 8 lines and 24 of 3, 672 in all; with 41 lines under a heading this fills at
  // least 17 pages.
  put("taxjurcd", "0001" + std::string(100, 'W') + "\n0101SHORT\n");
  std::string first;
  // A fresh window for each run; the second listing must replace the first and not be added to it.
  for (int run = 0; run < 2; ++run) {
    platform::RecordingWindow window;
    ASSERT_EQ(qltreprt::run_tax911(&window), 1u);
    const std::string text = read_file(work_dir() / "tax911.out");
    if (run == 0) first = text;
    EXPECT_EQ(text, first);
  }
  std::size_t pages = 0;
  for (std::size_t from = 0; from < first.size();) {
    ASSERT_EQ(first[from], '\f');
    // The search starts one past the form feed that opens this page; the last page has none after
    // it and runs to the end of the text.
    std::size_t end = first.find('\f', from + 1);
    if (end == std::string::npos) end = first.size();
    const std::string page = first.substr(from, end - from);
    EXPECT_EQ(page.rfind("\f\nTAX911 R3.1-9805-1", 0), 0u);
    // The added 1 is the page's first line, counted as header() counts it.
    EXPECT_LE(1 + std::count(page.begin(), page.end(), '\n'), 47) << "page " << pages + 1;
    ++pages;
    from = end;
  }
  EXPECT_GT(pages, 10u);
  // The number of pages found by their form feeds must also appear as a printed page number.
  char number[16];
  std::snprintf(number, sizeof number, "PAGE: %04zu", pages);
  EXPECT_NE(first.find(number), std::string::npos);
}

TEST_F(CodeReports, Tax911LoadFailuresShowNoCompletion) {
  put("taxstapd", "05CACALIFORNIA\n");
  put("taxjurcd", "0001TEXT\n");
  // The state table loads and the next step fails, so the result is 0 and the single box comes
  // from that step.
  ASSERT_EQ(qltreprt::run_tax911(&window_), 0u);  // no taxjurpd
  std::vector<std::string> texts = box_texts(window_);
  ASSERT_EQ(texts.size(), 1u);
  // Finding the text at position 0 means the box begins with it; what follows comes from the
  // last-error record.
  EXPECT_EQ(texts[0].rfind("Error retrieving jurisdiction \t     code information: \n*** Error", 0), 0u) << texts[0];
  EXPECT_NE(texts[0].find("taxjurpd - Possibly missing file"), std::string::npos);

  put("taxjurpd", "0501010101  \n");
  // The file now exists but is empty, which the report treats as a failure to load the
  // descriptions.
  put("taxjurcd", "");
  platform::RecordingWindow window;
  ASSERT_EQ(qltreprt::run_tax911(&window), 0u);
  texts = box_texts(window);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rfind("Error retrieving jurisdiction \t     descriptions: \n", 0), 0u) << texts[0];
}

// Builds a line in the report's columns: a blank at 0, the code at 1, ten characters of filler
// from 3 and the description at 13.
std::string tax931_line(const std::string& code, const std::string& description) {
  return " " + code + "SHORTDESC " + description + "\n";
}

TEST_F(CodeReports, Tax931GoldenListingAndItsPages) {
  std::string reasons;
  char code[3];
  // 52 records are one more than a page holds, the smallest number that gives a second page.
  for (int i = 0; i < 52; ++i) {
    std::snprintf(code, sizeof code, "%02d", i);
    reasons += tax931_line(code, "REASON " + std::string(code));
  }
  put("taxsrcpd", reasons);
  ASSERT_EQ(qltreprt::run_tax931(&window_), 1u);
  const std::string header =
      " TAX931 R3.1-9805-1  03/05/2024                 REASON CODE FILE LISTING                                      PAGE ";
  std::string want = "\f" + header + "1  \n\n CODE        DESCRIPTION\n\n";
  for (int i = 0; i < 52; ++i) {
    std::snprintf(code, sizeof code, "%02d", i);
    // Record 51, counted from 0, is the first on page 2: the heading takes 4 lines and 51 records
    // bring the count past 54.
    if (i == 51) want += "\f" + header + "2  \n\n CODE        DESCRIPTION\n\n";
    want += " " + std::string(code) + "         " + padded("REASON " + std::string(code), 70) + "\n";
  }
  EXPECT_EQ(read_file(work_dir() / "tax931.out"), want);
  EXPECT_EQ(box_texts(window_),
            std::vector<std::string>{"TAX931 R3.1-9805-1 Report Complete.\nSee File TAX931.OUT for Full Report Information."});
  EXPECT_FALSE(window_.busy());
}

TEST_F(CodeReports, Tax931CompletionSwitchAndMissingFile) {
  put("taxsrcpd", tax931_line("01", "ONE"));
  // Switches off the completion box; the result stays 1 and the listing is still written.
  write_ini("DISPLAY_REASON=no\n");
  ASSERT_EQ(qltreprt::run_tax931(&window_), 1u);
  EXPECT_TRUE(window_.boxes().empty());
  EXPECT_NE(read_file(work_dir() / "tax931.out").find(" 01         ONE"), std::string::npos);

  std::remove((root_ / "in" / "taxsrcpd").c_str());
  platform::RecordingWindow window;
  EXPECT_EQ(qltreprt::run_tax931(&window), 0u);
  // The switch is still set to no, yet the error box appears: it does not depend on the setting.
  EXPECT_EQ(box_texts(window), std::vector<std::string>{"Could not open reason code file.\n"});
  // The early return on a missing file has to end the busy state too.
  EXPECT_FALSE(window.busy());
}

}  // namespace
}  // namespace jobtests
