// The chart reports through their document procedure: the printer checks, then the pages of
// the spool job batch by batch, against the golden pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "chart_fixture.h"
#include "foundation/ipc/token_stubs.h"
#include "memory_resources.h"
#include "ups/charts/chart_loader.h"
#include "ups/charts/chart_report_document.h"
#include "ups/charts/generic_chart.h"
#include "ups/charts/zone_chart_text.h"

namespace {

using ups::ChartReportKind;

// Answers the questions the report document asks while it is built. An unset zone or rate stands
// for a chart that cannot be found.
class Host : public ups::ChartReportHost {
 public:
  std::optional<std::vector<uint8_t>> zone_chart(int16_t origin, int16_t service) override {
    // Just one pair has a chart, so a request for any other origin or service takes the path where
    // none is found.
    if (origin == 3 && service == 1) return zone;
    return std::nullopt;
  }
  std::optional<std::vector<uint8_t>> rate_chart(TokenList*, std::string* name) override {
    *name = "Caller's Express Rates";
    return rate;
  }
  ups::NameAddress* name_address() override { return &na; }

  std::optional<std::vector<uint8_t>> zone;
  std::optional<std::vector<uint8_t>> rate;
  ups_test::FakeNameAddress na;
};

// Owns a token list for the length of a scope, so the list is released even when a failed ASSERT
// leaves the test early.
struct List {
  TokenList* list = foundation::tok_init_instance();
  ~List() { foundation::tok_dispose_instance(list); }
};

// Sends the spool to a folder of its own, which lets print check that a finished job leaves no
// files behind. The folder is removed after each test.
class ReportDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::tok_bind());
    spool_ = std::filesystem::temp_directory_path() / ("upsspool-" + std::to_string(getpid()));
    std::filesystem::create_directories(spool_);
    // The slash at the end is part of the value, marking it as a folder. The last argument
    // replaces a setting already present in the environment.
    setenv("KESMOOR_SPOOL", (spool_.string() + "/").c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(spool_); }

  // Writes the printer as the tokens the checks expect. The width is the fourth value under token
  // 154; the 1, 2 and 3 in front of it only fill the places before it.
  static void printer(TokenList* request, int16_t model, int16_t stock, int16_t width) {
    foundation::tok_add_short(request, 155, 0, model);
    foundation::tok_add_short(request, 117, 0, stock);
    for (int16_t value : {int16_t{1}, int16_t{2}, int16_t{3}, width}) foundation::tok_add_short(request, 154, 0, value);
  }

  // Builds the document and joins its batches as the golden pages are written.
  std::string print(ChartReportKind kind, TokenList* request, Host& host, int* batches) {
    // The slot carries the document between calls: request 3 fills it, request 4 fetches a batch
    // through it and request 5 frees the document and sets it back to null.
    void* slot = nullptr;
    EXPECT_EQ(ups::chart_report_document(kind, 3, request, nullptr, &slot, &host), 0);
    std::string text;
    *batches = 0;
    // The limit of 100 keeps a document that never reports its end from hanging the test. The
    // final batch is counted too.
    for (bool more = true; more && *batches < 100; ++*batches) {
      // A new reply list for each batch, since lines left over from the batch before would be read
      // again.
      List reply;
      EXPECT_EQ(ups::chart_report_document(kind, 4, request, reply.list, &slot, &host), 0);
      const char* line = nullptr;
      for (uint32_t i = 0; foundation::tok_get_string(reply.list, 153, i, &line) != 0; ++i) text += std::string(line) + "\n";
      int16_t command = 0;
      // The page break is added after the lines of its batch, as a form feed on a line of its own,
      // the way the golden pages hold it.
      if (foundation::tok_get_short(reply.list, 154, 0, 0, 0, &command) != 0 && command == 1) text += "\f\n";
      int16_t flag = 0;
      // A missing flag ends the loop just as a zero one does.
      more = foundation::tok_get_boolean(reply.list, 9, 0, &flag) != 0 && flag != 0;
    }
    EXPECT_EQ(ups::chart_report_document(kind, 5, request, nullptr, &slot, &host), 0);
    EXPECT_EQ(slot, nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(spool_)) << "the job's files are deleted at its end";
    return text;
  }

  std::filesystem::path spool_;
};

// A file that cannot be opened gives an empty string, so the mistake shows up as a failed
// comparison with the pages.
std::string golden(const char* name) {
  std::ifstream in(std::string(UPS_TEST_DIR) + "/golden/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The cases sit on both sides of each limit: models 1 and 9999 pass while 0 and 10000 give 85, a
// stock other than 7 gives 84, and too small a width gives 123. The zone report needs 131 columns
// and the rate report 132, so a width of 131 passes for one and fails for the other.
TEST_F(ReportDocument, PrinterChecks) {
  struct Case {
    ChartReportKind kind;
    int16_t model, stock, width;
    int16_t status;
  } cases[] = {
      {ChartReportKind::kZoneChart, 1, 7, 131, 0},     {ChartReportKind::kZoneChart, 9999, 7, 200, 0},
      {ChartReportKind::kZoneChart, 0, 7, 131, 85},    {ChartReportKind::kZoneChart, 10000, 7, 131, 85},
      {ChartReportKind::kZoneChart, 5, 6, 131, 84},    {ChartReportKind::kZoneChart, 5, 7, 130, 123},
      {ChartReportKind::kRateChart, 5, 7, 132, 0},     {ChartReportKind::kRateChart, 5, 7, 131, 123},
      {ChartReportKind::kRateChart, 5, 8, 132, 84},
  };
  for (const Case& c : cases) {
    List request;
    printer(request.list, c.model, c.stock, c.width);
    EXPECT_EQ(ups::chart_report_document(c.kind, 2, request.list, nullptr, nullptr, nullptr), c.status)
        << c.model << " " << c.stock << " " << c.width;
  }
  // A request without printer tokens fails on the model, the same status as a model out of range.
  List bare;
  EXPECT_EQ(ups::chart_report_document(ChartReportKind::kZoneChart, 2, bare.list, nullptr, nullptr, nullptr), 85);
  List stocks;
  // Request 7 needs no document and no request list; it fills the reply with the names of the
  // stocks.
  EXPECT_EQ(ups::chart_report_document(ChartReportKind::kZoneChart, 7, nullptr, stocks.list, nullptr, nullptr), 0);
  const char* name = nullptr;
  ASSERT_NE(foundation::tok_get_string(stocks.list, 119, 0, &name), 0);
  EXPECT_STREQ(name, "Standard");
}

TEST_F(ReportDocument, ZoneChartPagesFromTheSpool) {
  std::ifstream in(std::string(UPS_TEST_DIR) + "/golden/zone_report.zones");
  std::stringstream text;
  text << in.rdbuf();
  ups::ZoneChartSet set;
  std::string message;
  ASSERT_TRUE(ups::zone_charts_parse(text.str(), &set, &message)) << message;
  Host host;
  // The chart goes through its encoded form, so the report is checked on bytes like those a host
  // would supply.
  host.zone = ups::zone_chart_encode(set.charts[0].chart);
  List request;
  printer(request.list, 5, 7, 132);
  // Together these name origin 3 and service 1, the one pair the host has a chart for.
  foundation::tok_add_short(request.list, 58, 0, 3);
  foundation::tok_add_short(request.list, 78, 0, 1);
  int batches = 0;
  EXPECT_EQ(print(ChartReportKind::kZoneChart, request.list, host, &batches), golden("zone_report.txt"));
  EXPECT_EQ(batches, 2);

  List other;
  foundation::tok_add_short(other.list, 58, 0, 4);
  void* slot = nullptr;
  EXPECT_EQ(ups::chart_report_document(ChartReportKind::kZoneChart, 3, other.list, nullptr, &slot, &host), 286);
  // A failed build must leave the slot null, because no request to free the document will follow.
  EXPECT_EQ(slot, nullptr);
  // Bytes that cannot be read as a chart give the same status as a chart that is not found.
  host.zone = std::vector<uint8_t>{1, 2, 3};
  EXPECT_EQ(ups::chart_report_document(ChartReportKind::kZoneChart, 3, request.list, nullptr, &slot, &host), 286);
  List reply;
  // Asking for a batch when no document was built returns 3.
  EXPECT_EQ(ups::chart_report_document(ChartReportKind::kZoneChart, 4, request.list, reply.list, &slot, &host), 3);
}

TEST_F(ReportDocument, RateChartPagesFromTheSpool) {
  std::ifstream in(std::string(UPS_TEST_DIR) + "/golden/rate_report.source");
  std::stringstream source;
  source << in.rdbuf();
  ups_test::MemoryResources resources;
  const ups::GenericService services[] = {{"EXPRESS", 300}, {nullptr, 0}};
  ups::GenericChartCompiler compiler(resources, services);
  ups_test::RecordingLog log;
  // The compiler is passed by reference, because a handler would otherwise work on its own copy.
  ASSERT_EQ(ups::rate_parse_chart_text(std::ref(compiler), source.str(), log.writer()), 0);
  Host host;
  // The compiler stored the chart under 300, the number given to the EXPRESS service; at() throws
  // if nothing was stored.
  host.rate = resources.items.at(300);
  List request;
  int batches = 0;
  std::string pages = print(ChartReportKind::kRateChart, request.list, host, &batches);
  EXPECT_EQ(pages, golden("rate_report.txt"));
  // The same document through the procedure a format table holds.
  void* document = nullptr;
  // Builds and frees without fetching a batch, so a document given up before its first page must
  // also be released properly.
  EXPECT_EQ(ups::rate_chart_report_proc(3, request.list, nullptr, &document, &host), 0);
  EXPECT_NE(document, nullptr);
  EXPECT_EQ(ups::rate_chart_report_proc(5, request.list, nullptr, &document, &host), 0);
  EXPECT_EQ(document, nullptr);
  // With no rate chart to be had the status is 247, where the zone report gives 286.
  host.rate.reset();
  void* slot = nullptr;
  EXPECT_EQ(ups::chart_report_document(ChartReportKind::kRateChart, 3, request.list, nullptr, &slot, &host), 247);
}

}  // namespace
