// Both chart reports against golden pages (a form feed line between pages).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "chart_fixture.h"
#include "memory_resources.h"
#include "ups/charts/chart_loader.h"
#include "ups/charts/generic_chart.h"
#include "ups/charts/rate_chart_report.h"
#include "ups/charts/zone_chart_report.h"
#include "ups/charts/zone_chart_text.h"

namespace {

using ups_test::RecordingLog;

// Collects a report in memory in the layout of the golden files and counts the lines of each page.
// The count starts with one entry because the first page is begun without a call to new_page.
struct TextPages : ups::ReportWriter {
  std::string text;
  std::vector<size_t> page_lengths{0};
  bool line(const std::string& t) override {
    text += t + "\n";
    ++page_lengths.back();
    return true;
  }
  bool new_page() override {
    // The form feed line is written to the text but not counted, so a page length is the number of
    // lines the report itself wrote.
    text += "\f\n";
    page_lengths.push_back(0);
    return true;
  }
};

std::string golden(const char* name) {
  std::ifstream in(std::string(UPS_TEST_DIR) + "/golden/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Besides the whole text, single lines are looked up so that a failure names the part of the
// report that is missing, such as the page heading, a section that is not served or a required or
// optional prefix.
TEST(ZoneChartReport, GoldenPages) {
  ups::ZoneChartSet set;
  std::string message;
  ASSERT_TRUE(ups::zone_charts_parse(golden("zone_report.zones"), &set, &message)) << message;
  ups_test::FakeNameAddress na;
  TextPages pages;
  ASSERT_TRUE(ups::zone_chart_report(set.charts[0].chart, &na, pages));
  EXPECT_EQ(pages.text, golden("zone_report.txt")) << pages.text;
  ASSERT_EQ(pages.page_lengths.size(), 2u);
  // The first page has to be exactly full; a change in where the report breaks would show here
  // first.
  EXPECT_EQ(pages.page_lengths[0], 60u);
  for (const char* line : {"Effective Date: 01/05/1998", "Ground from Atlanta -- Page 2", "All Other Countries",
                           "  Not Served", "  Prefix:  (Required)", "  Prefix: PR (Optional)",
                           "  ZIP/Postal/City Interpreted as a Canadian Postal Code",
                           "  ZIP/Postal/City Interpreted as a U.K. Postal Code"})
    EXPECT_NE(pages.text.find(line), std::string::npos) << line;
  std::istringstream lines(pages.text);
  // No line may be wider than 131 characters, the width the printer check asks of this report.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 131u) << line;
}

TEST(RateChartReport, GoldenPages) {
  std::string source = golden("rate_report.source");
  // The source is compiled and read back before printing, so the compiler, the stored form and the
  // report are tested as one chain.
  ups_test::MemoryResources resources;
  const ups::GenericService services[] = {{"EXPRESS", 300}, {nullptr, 0}};
  ups::GenericChartCompiler compiler(resources, services);
  RecordingLog log;
  ASSERT_EQ(ups::rate_parse_chart_text(std::ref(compiler), source, log.writer()), 0) << log.errors().front();
  std::optional<ups::GenericChart> chart = ups::generic_chart_read(resources.items.at(300));
  ASSERT_TRUE(chart.has_value());
  TextPages pages;
  ASSERT_TRUE(ups::rate_chart_report(*chart, "Caller's Express Rates", pages));
  EXPECT_EQ(pages.text, golden("rate_report.txt")) << pages.text;
  EXPECT_EQ(pages.page_lengths.size(), 2u);
  EXPECT_EQ(pages.page_lengths[0], 58u);
  char maximum[64];
  // Builds the expected line with the number padded to ten places and three decimals, "
  // 150.000", so the spacing need not be counted by hand.
  snprintf(maximum, sizeof maximum, "Maximum weight (lb.)      %10ld.%03ld", 150L, 0L);
  for (const char* line : std::initializer_list<const char*>{maximum, "Page 2", "Effective 01/05/1998",
                                                            "Weight (lbs.)          Z1", "Rating method              2",
                                                            "COD Fee                            5.00"})
    EXPECT_NE(pages.text.find(line), std::string::npos) << line;
  std::istringstream lines(pages.text);
  // One column more than the zone report is allowed, again the width the printer check asks for.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 132u) << line;
}

}  // namespace
