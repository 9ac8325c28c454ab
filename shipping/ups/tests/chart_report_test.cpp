// Both chart reports against golden pages (a form feed line between pages).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "chart_fixture.h"
#include "memory_resources.h"
#include "ups/chart_loader.h"
#include "ups/generic_chart.h"
#include "ups/rate_chart_report.h"
#include "ups/zone_chart_report.h"
#include "ups/zone_chart_text.h"

namespace {

using ups_test::RecordingLog;

// Collects a report in memory. page_lengths starts with one zero entry because the first page
// begins without a new_page call; line() always counts towards the last entry. The form feed line
// goes into the text but not into a count. Both methods return true, so a report never sees a
// failed write.
struct TextPages : ups::ReportWriter {
  std::string text;
  std::vector<size_t> page_lengths{0};
  bool line(const std::string& t) override {
    text += t + "\n";
    ++page_lengths.back();
    return true;
  }
  bool new_page() override {
    text += "\f\n";
    page_lengths.push_back(0);
    return true;
  }
};

// A file that cannot be opened yields an empty string, so the comparison fails and prints the
// whole report.
std::string golden(const char* name) {
  std::ifstream in(std::string(UPS_TEST_DIR) + "/golden/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every row with an equals sign gives two values, one for each name on the columns line. The
// sections differ in form (ranges, exact values, postal codes, cities, not served, countries) so
// that one chart leads the report through many of its branches.
const char* kZones = R"(service GND
chart 1 000-999
name Ground from Atlanta
date 01/05/1998
zones 002 003 004 !X
columns Package Letter
section 998 224 34
prefix range required 3 16
000|299 = 004 003
300|399 = 002 002
prefix exact optional all 32 PR
901 = 003 -
default = - -
section 999
postal 1
K0A 0A0|K9Z 9Z9 = 004 004
default = 002 -
section 746
postal 2
SW1A 0AA|SW1A 9ZZ = 003 003
default = - -
section 40
cities
Beijing = 004 !X
default = - -
section 50 51
notserved
section 60
zone 003 004
section *
countries
105 = 004 004
default = 002 002
)";

TEST(ZoneChartReport, GoldenPages) {
  ups::ZoneChartSet set;
  std::string message;
  ASSERT_TRUE(ups::zone_charts_parse(kZones, &set, &message)) << message;
  // A reference, so the additions below change the parsed chart itself; a copy would leave the set
  // unchanged.
  ups::ZoneChart& chart = set.charts[0].chart;
  // Enough countries to wrap their line, and enough entries to take a second page.
  for (int16_t id = 101; id < 140; ++id) chart.sections[0].countries.push_back(id);
  // Block 1 is the second prefix block of the first section, the one with exact values. It gains
  // 40 entries, 1000 to 1039.
  for (uint32_t v = 1000; v < 1040; ++v) chart.sections[0].blocks[1].entries.push_back({v, 0, {0, 1}});
  ups_test::FakeNameAddress na;
  TextPages pages;
  ASSERT_TRUE(ups::zone_chart_report(chart, &na, pages));
  EXPECT_EQ(pages.text, golden("zone_report.txt")) << pages.text;
  ASSERT_EQ(pages.page_lengths.size(), 2u);
  EXPECT_EQ(pages.page_lengths[0], 60u);
  for (const char* line : {"Effective Date: 01/05/1998", "Ground from Atlanta -- Page 2", "All Other Countries",
                                  "  Not Served", "  Prefix:  (Required)", "  Prefix: PR (Optional)",
                                  "  ZIP/Postal/City Interpreted as a Canadian Postal Code",
                                  "  ZIP/Postal/City Interpreted as a U.K. Postal Code"})
    EXPECT_NE(pages.text.find(line), std::string::npos) << line;
  // No line may be wider than 131 characters, whatever the golden file holds.
  std::istringstream lines(pages.text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 131u) << line;
}

// The chart goes the whole way from source text through the compiler into a stored resource and
// back through the reader, so the report prints what was stored and not what was typed.
TEST(RateChartReport, GoldenPages) {
  std::string source = "[start] express\n[name]\n[date] 01/05/1998\n[zones]";
  for (int z = 1; z <= 13; ++z) source += " Z" + std::to_string(z);
  source += "\n";
  for (int pounds = 1; pounds <= 30; ++pounds) {
    // Only the last row has a fractional weight, 30.5; the others are whole pounds.
    source += std::to_string(pounds) + (pounds == 30 ? ".5" : "");
    // Every cell of a row differs: 2 pounds in zone 3 gives 2 * 2 + 3, written as 7.25, so a
    // shifted column changes the page.
    for (int z = 1; z <= 13; ++z) source += " " + std::to_string(pounds * 2 + z) + ".25";
    source += "\n";
  }
  source += "[addl]";
  for (int z = 1; z <= 13; ++z) source += " 1.10";
  source += "\n[letter]";
  for (int z = 1; z <= 13; ++z) source += " 9.99";
  source += "\n[maxwt] 150\n[ratemethod] 2\n[ins] 100 100 0.35 50000\n[cod] 5.00 1000\n[metro] 0.10 0.20 3.00\n[end]\n";
  ups_test::MemoryResources resources;
  // The null name ends the list. The source says "express" in lower case and still has to reach
  // resource 300, where the chart is read below.
  const ups::GenericService services[] = {{"EXPRESS", 300}, {nullptr, 0}};
  ups::GenericChartCompiler compiler(resources, services);
  RecordingLog log;
  // std::ref makes the parser work on this compiler object instead of a copy. The message is
  // evaluated only when the check fails, so front() is not called on an empty list after success.
  ASSERT_EQ(ups::rate_parse_chart_text(std::ref(compiler), source, log.writer()), 0) << log.errors().front();
  std::optional<ups::GenericChart> chart = ups::generic_chart_read(resources.items.at(300));
  ASSERT_TRUE(chart.has_value());
  TextPages pages;
  ASSERT_TRUE(ups::rate_chart_report(*chart, "Caller's Express Rates", pages));

  EXPECT_EQ(pages.text, golden("rate_report.txt")) << pages.text;
  EXPECT_EQ(pages.page_lengths.size(), 2u);
  EXPECT_EQ(pages.page_lengths[0], 58u);
  char maximum[64];
  // The expected line is built with the same widths as the page: 150 is padded to ten places and
  // followed by .000.
  snprintf(maximum, sizeof maximum, "Maximum weight (lb.)      %10ld.%03ld", 150L, 0L);
  for (const char* line : std::initializer_list<const char*>{maximum, "Page 2", "Effective 01/05/1998", "Weight (lbs.)          Z1",
                           "Rating method              2", "COD Fee                            5.00"})
    EXPECT_NE(pages.text.find(line), std::string::npos) << line;
  std::istringstream lines(pages.text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 132u) << line;
}

}  // namespace
