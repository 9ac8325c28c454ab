// LOAD: a shipper's chart source from the import directory, commitment tables from import files,
// and the zone charts again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/tm/tm_request_hooks.h"
#include "ups/charts/ups_chart_table.h"
#include "ups/data/ups_load_request.h"
#include "ups_shipper_fixture.h"

namespace {

using ups_test::log_lines;
using ups_test::Tokens;

// Sends LOAD requests to ups_load_request over a temporary import directory that the environment
// points to. Each test writes the import files it needs, calls load() and compares the status,
// then the stored resources, the shipper records or the log, so that a refusal is also seen to
// leave stored data alone. The release_worker hook adds to a counter, which shows whether a
// request got as far as releasing the worker.
constexpr int16_t kLoad = 164, kRate = 11, kCommitment = 215, kBulk = 339, kShipper = 220, kFileName = 197;
constexpr int16_t kOrigin = 58, kService = 78, kResType = 195;

// 1 January 1998 is day 6576 counted from 1 January 1980 as day 1.
constexpr int64_t kJan1998 = int64_t{6576} << 16;

int releases = 0;
void count_release() { ++releases; }

class LoadRequest : public ups_test::ShipperServerTest {
 protected:
  void SetUp() override {
    ShipperServerTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so it has to be tested
    // for here.
    if (HasFatalFailure()) return;
    // The process id keeps test processes that run at the same time apart. The import directory
    // lies one level below, so a test can put a file outside it that is still removed with root_.
    root_ = std::filesystem::temp_directory_path() / ("upsload-" + std::to_string(getpid()));
    import_ = root_ / "import";
    std::filesystem::create_directories(import_);
    setenv("KESMOOR_IMPORT_DIR", import_.c_str(), 1);
    releases = 0;
    TrnServerHooks hooks;
    hooks.release_worker = count_release;
    trn_set_server_hooks(hooks);
  }
  void TearDown() override {
    // The hooks and the environment variable belong to the whole process and would otherwise reach
    // later tests.
    trn_set_server_hooks(TrnServerHooks{});
    unsetenv("KESMOOR_IMPORT_DIR");
    std::filesystem::remove_all(root_);
    ShipperServerTest::TearDown();
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // request reads it.
  void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

  int16_t load(std::initializer_list<ups_test::Item> items) {
    Tokens request(items);
    Tokens reply;
    return ups::ups_load_request(request, reply, context_);
  }

  std::filesystem::path root_, import_;
};

// The second chart starts its weights at 5 and not at 0. That row is the 13th line of the text,
// the number the log message has to give.
const char* kGoodAndBad =
    "[start] gnd_com\n"
    "[name] Ground\n"
    "[date] 1/1/98\n"
    "[ratemethod] book\n"
    "[zones] 002 003\n"
    "1 5.00 6.00\n"
    "[end]\n"
    "[start] nda\n"
    "[name] Next Day\n"
    "[date] 1/1/98\n"
    "[ratemethod] book\n"
    "[zones] 102 103\n"
    "5-10 1.00 2.00\n"
    "[end]\n";

TEST_F(LoadRequest, AGoodChartIsKeptWhenTheNextIsRefused) {
  write(import_ / "rates.txt", kGoodAndBad);
  // The status reports the refused second chart even though the first one has been stored.
  EXPECT_EQ(load({{kLoad}, {kRate}, {kShipper, int32_t{7}}, {kFileName, "rates.txt"}}), 342);
  EXPECT_EQ(releases, 1);
  EXPECT_NE(std::find(log_lines().begin(), log_lines().end(), "First weight in range must be 0 (line 13)"),
            log_lines().end());

  const int16_t table_id = stored_record(7).chart_table;
  ASSERT_NE(table_id, 0);
  // The table in memory must carry the new id as well as the stored one. The unary plus passes the
  // field's value, where EXPECT_EQ would otherwise bind a reference to the field.
  EXPECT_EQ(+record(7).chart_table, table_id);
  auto entries = ups::ups_read_chart_table(*resources_, table_id);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  const ups::UpsChartEntry& entry = entries->front();
  EXPECT_EQ(+entry.kind, 1);
  EXPECT_EQ(+entry.chart_id, 101);
  EXPECT_STREQ(entry.name, "Ground");
  EXPECT_EQ(+entry.flags & ups::kChartReplacesStandard, ups::kChartReplacesStandard);
  ups_test::Bytes image;
  // The expected chart: date, name, the zones closed by an empty text, then weight 1 with its
  // rates in cents, 5.00 as 500 and 6.00 as 600, and a weight of 0 as the end.
  image.w32(kJan1998).text("Ground").text("002").text("003").text("").w16(1).w32(500).w32(600).w16(0);
  EXPECT_EQ(resources_->items.at(+entry.resource), image.out);

  // The good chart alone loads cleanly, into the same entry.
  write(import_ / "ground.txt", std::string(kGoodAndBad).substr(0, std::string(kGoodAndBad).find("[start] nda")));
  EXPECT_EQ(load({{kLoad}, {kRate}, {kShipper, int32_t{7}}, {kFileName, "ground.txt"}}), 0);
  EXPECT_EQ(ups::ups_read_chart_table(*resources_, table_id)->size(), 1u);
  // Shipper 9 must not pick up a table from a load for shipper 7.
  EXPECT_EQ(+stored_record(9).chart_table, 0);
}

TEST_F(LoadRequest, OnlyBareNamesInsideTheImportDirectoryAreRead) {
  // The files behind the parent, absolute and subdirectory names do exist, so 27 shows that the
  // name itself is refused; a plain name with no file gives 342.
  write(root_ / "outside.txt", kGoodAndBad);
  std::filesystem::create_directories(import_ / "sub");
  write(import_ / "sub" / "inner.txt", kGoodAndBad);
  const std::string absolute = (root_ / "outside.txt").string();
  for (const std::string& name : {std::string("../outside.txt"), absolute, std::string("sub/inner.txt"),
                                  std::string("sub\\inner.txt"), std::string("C:outside.txt"), std::string(".."),
                                  std::string(""), std::string("line\nbreak")}) {
    EXPECT_EQ(load({{kLoad}, {kRate}, {kShipper, int32_t{7}}, {kFileName, name}}), 27) << name;
  }
  EXPECT_EQ(load({{kLoad}, {kRate}, {kShipper, int32_t{7}}}), 27);
  EXPECT_EQ(+stored_record(7).chart_table, 0);
  // The names are refused before the worker is released.
  EXPECT_EQ(releases, 0);
}

TEST_F(LoadRequest, AMissingFileOrShipper) {
  EXPECT_EQ(load({{kLoad}, {kRate}, {kShipper, int32_t{7}}, {kFileName, "absent.txt"}}), 342);
  EXPECT_EQ(log_lines().back(), "Unable to open file \"" + (import_ / "absent.txt").string() + "\"");
  // The file is missing here too, so 148 shows that the shipper is looked up before the file is
  // opened.
  EXPECT_EQ(load({{kLoad}, {kRate}, {kShipper, int32_t{8}}, {kFileName, "absent.txt"}}), 148);
}

TEST_F(LoadRequest, CommitmentTablesFromImportFiles) {
  write(import_ / "zips.txt", "; ZIP ranges\n30301 30399 3\n30400 30499 60\n");
  EXPECT_EQ(load({{kLoad}, {kCommitment}, {kOrigin, int32_t{1}}, {kService, int32_t{1}}, {kResType, int32_t{3}},
                  {kFileName, "zips.txt"}}),
            0);
  EXPECT_EQ(releases, 1);
  ups_test::Bytes rows;
  // Each ZIP gets four more digits, 30301 becoming 303010000. A 3 in the last column is stored as
  // 120, while 60 stays 60, and the comment line leaves no row.
  rows.w32(303010000).w32(303990000).w16(120).w32(304000000).w32(304990000).w16(60);
  EXPECT_EQ(resources_->items.at(3003), rows.out);

  struct Case {
    int16_t origin, service, kind;
    const char* name;
    int16_t status;
  };
  // One field is wrong in each case. An absent file gives 45 here, not the 342 of a rate load.
  const Case refused[] = {
      {1, 1, 1, "zips.txt", 58},    {1, 1, 4, "zips.txt", 58},  {9, 1, 3, "zips.txt", 147},
      {1, 4, 3, "zips.txt", 38},    {1, 1, 3, "../zips.txt", 27}, {1, 1, 3, "absent.txt", 45},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(load({{kLoad}, {kCommitment}, {kOrigin, int32_t{c.origin}}, {kService, int32_t{c.service}},
                    {kResType, int32_t{c.kind}}, {kFileName, c.name}}),
              c.status)
        << c.name << " " << c.kind;
  }
  // None of the refused loads may have changed the table stored by the first one.
  EXPECT_EQ(resources_->items.at(3003), rows.out);
}

TEST_F(LoadRequest, BulkReloadsTheZoneChartsInItsMode) {
  EXPECT_EQ(load({{kLoad}, {kBulk, int32_t{2}}}), 58);  // no loader set
  // Static so that the lambda can reach it without a capture and it outlives the test along with
  // the hook; cleared because a repeated run in the same process would find the old entries.
  static std::vector<int16_t> modes;
  modes.clear();
  ups::UpsProgramHooks hooks;
  hooks.load_zone_charts = [](int16_t mode) {
    modes.push_back(mode);
    return int16_t{0};
  };
  ups::ups_set_program_hooks(hooks);
  for (int32_t given : {1, 2, 0, 7, -2}) EXPECT_EQ(load({{kLoad}, {kBulk, given}}), 0) << given;
  EXPECT_EQ(load({{kLoad}, {kBulk}}), 0);
  // 1 and 2 pass through unchanged; 0, 7, -2 and a missing value all become mode 1.
  EXPECT_EQ(modes, (std::vector<int16_t>{1, 2, 1, 1, 1, 1}));
}

TEST_F(LoadRequest, OtherObjects) { EXPECT_EQ(load({{kLoad}, {kShipper, int32_t{7}}}), 58); }

}  // namespace
