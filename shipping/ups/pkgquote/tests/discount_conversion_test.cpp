// Old discount rows become a discount chart source that the chart loader compiles; an existing
// file is never overwritten.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "chart_fixture.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tables/shipper_table.h"
#include "memory_resources.h"
#include "ups/charts/chart_loader.h"
#include "ups/charts/ups_chart_command.h"
#include "ups/charts/ups_chart_table.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_discount_conversion.h"

namespace {

using ups_test::MemoryResources;

// The resource id under which seed stores the old rows; a shipper refers to it through
// old_discount_table.
constexpr int16_t kOldTable = 3000;

#pragma pack(push, 1)
// Mirrors the stored row byte for byte: 31 + 2 + 2 + 8 + 22 + 4 + 4 = 73 bytes. Without the
// packing the compiler would leave a gap after name, and every later field would be shifted.
struct OldRow {
  char name[31];
  int16_t kind;
  uint16_t services;
  int32_t lowest, highest;
  char start[11], end[11];
  int16_t percent, of_base;
  uint32_t discount;
};
#pragma pack(pop)
static_assert(sizeof(OldRow) == 73);

OldRow row(const char* name, int16_t kind, uint16_t services, int32_t lowest, int32_t highest, const char* start,
           const char* end, int16_t percent, int16_t of_base, uint32_t discount) {
  // Zeroed first, and the text copies below leave the last byte of their field alone, so each text
  // ends in a zero. A longer text is cut: name at 30 characters, start and end at 10.
  OldRow r{};
  std::strncpy(r.name, name, sizeof r.name - 1);
  r.kind = kind;
  r.services = services;
  r.lowest = lowest;
  r.highest = highest;
  std::strncpy(r.start, start, sizeof r.start - 1);
  std::strncpy(r.end, end, sizeof r.end - 1);
  r.percent = percent;
  r.of_base = of_base;
  r.discount = discount;
  return r;
}

// Builds three services with entries of 58 bytes, the head at the front and zeros behind it. The
// head is stored both in entry.head and in bytes, so the two have to agree.
foundation::ServiceInfo services() {
  foundation::ServiceInfo info;
  info.version = 2;
  for (auto [id, name] : {std::pair<int16_t, const char*>{1, "Ground"}, {2, "Next Day Air"}, {4, "2nd Day Air"}}) {
    foundation::ServiceEntry entry{};
    entry.head.length = 58;
    entry.head.id = id;
    std::strcpy(entry.head.name, name);
    entry.bytes.assign(58, 0);
    std::memcpy(entry.bytes.data(), &entry.head, sizeof entry.head);
    info.entries.push_back(entry);
  }
  return info;
}

// Gives each test an empty folder and a freshly seeded resource store in memory. The shippers
// exist twice, in table_, which the tests pass to the conversion, and as a saved copy in
// resources_, where the old rows lie too.
class DiscountConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("pkgquote-disc-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    seed();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Shipper 1 with three old rows, shipper 2 without.
  void seed() {
    // Emptied first because a test may call seed again; otherwise the shippers would be added a
    // second time.
    table_.records.clear();
    // The rows cover different cases: two services joined in one row (1 | 4 = 5), a range of
    // five-digit codes, empty range ends, and limits of -1 beside real ones.
    const OldRow rows[] = {
        row("Zones 2-5 light", 0, 1 | 4, 0, 10500, "002", "005", 1, 1, 1250),
        row("Atlanta area", 2, 1, -1, -1, "30000", "31999", 0, 0, 75),
        row("All heavy", 0, 8, 50000, -1, "", "", 1, 0, 500),
    };
    // Three rows of 73 bytes, 219 in all, stored as one resource.
    std::vector<uint8_t> bytes(sizeof rows);
    std::memcpy(bytes.data(), rows, sizeof rows);
    resources_.items[kOldTable] = bytes;
    add_shipper("ACME", kOldTable);
    add_shipper("GLOBEX", 0);
    ASSERT_TRUE(foundation::shp_save_table(resources_, table_));
  }

  void add_shipper(const char* symbol, int16_t old_table) {
    foundation::UpsShipperRecord record{};
    // Numbered from 1 in the order of the calls, so after seed ACME is 1 and GLOBEX is 2.
    record.head.id = static_cast<int16_t>(table_.count() + 1);
    std::strcpy(record.head.symbol, symbol);
    record.old_discount_table = old_table;
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    // Records lie back to back, so the struct's size has to agree with the 420 given to table_;
    // otherwise record(n) would point to the wrong place.
    table_.records.insert(table_.records.end(), p, p + sizeof record);
  }
  int16_t stored_old_table(size_t index) {
    foundation::ShipperTable stored;
    // Loads the table from the resources again and does not look at table_, so the answer is what
    // was really stored.
    EXPECT_TRUE(foundation::shp_load_table(resources_, ups::kUpsShipperResource, &stored));
    foundation::UpsShipperRecord record;
    std::memcpy(&record, stored.record(index), sizeof record);
    return record.old_discount_table;
  }
  static std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_;
  MemoryResources resources_;
  foundation::ShipperTable table_{ups::kUpsShipperResource, {}, 420, {}, foundation::kUpsShipperOriginOffset};
};

TEST_F(DiscountConversion, WritesTheGoldenSourceAndClearsTheOldTable) {
  std::string message;
  ASSERT_EQ(ups::ups_convert_old_discounts(resources_, table_, services(), dir_.string(), &message), 1) << message;
  EXPECT_EQ(read(dir_ / "DISC1.DAT"), read(PKGQUOTE_TEST_DIR "/golden/DISC1.DAT"));
  // Shipper 2 has no old table, so no file with its number may appear.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "DISC2.DAT"));
  EXPECT_EQ(stored_old_table(0), 0);
}

TEST_F(DiscountConversion, TheSourceCompilesAsDiscountCharts) {
  std::string message;
  ASSERT_EQ(ups::ups_convert_old_discounts(resources_, table_, services(), dir_.string(), &message), 1) << message;
  MemoryResources charts;
  int16_t table_id = 0;
  // The sink passes the id of the finished table to this callback, which is how the test finds the
  // entries afterwards.
  ups::ShipperChartSink sink(charts, 0, [&](int16_t id) {
    table_id = id;
    return true;
  });
  ups_test::FakeNameAddress name_address;
  ups::UpsChartCompiler compiler(sink, {{1, "GND"}, {2, "NDA"}, {4, "2DA"}, {8, "3DA"}}, &name_address);
  ups_test::RecordingLog log;
  const std::string path = (dir_ / "DISC1.DAT").string();
  // std::ref hands over this compiler object and not a copy of it. If parsing fails, the first
  // logged error is shown.
  EXPECT_EQ(ups::rate_parse_chart_file(std::ref(compiler), path.c_str(), log.writer()), 0)
      << (log.errors().empty() ? "" : log.errors().front());
  ASSERT_NE(table_id, 0);
  const std::vector<uint8_t>& entries = charts.items.at(table_id);
  // Three old rows come out as three entries, although the first row names two services.
  EXPECT_EQ(entries.size() / sizeof(ups::UpsChartEntry), 3u);
}

TEST_F(DiscountConversion, ASecondRunFindsTheFileLeftFromTheFirst) {
  std::string message;
  ASSERT_EQ(ups::ups_convert_old_discounts(resources_, table_, services(), dir_.string(), &message), 1) << message;
  const std::string first = read(dir_ / "DISC1.DAT");
  // The old discounts are back, as after a restore of the resource file.
  seed();
  // Shipper 1 refers to its old rows again while DISC1.DAT still lies in the folder, so the
  // conversion has to refuse.
  EXPECT_EQ(ups::ups_convert_old_discounts(resources_, table_, services(), dir_.string(), &message), 0);
  EXPECT_EQ(message,
            "Old style discounts were found for shipper ACME.  However, the discount bulk load file, "
            "\"DISC1.DAT\", could not be built.  It already exists.");
  EXPECT_EQ(read(dir_ / "DISC1.DAT"), first);
  // After the refusal the shipper keeps its old table id, so the old discounts can still be found.
  EXPECT_EQ(stored_old_table(0), kOldTable);
}

TEST_F(DiscountConversion, AFileThatCannotBeMadeStopsTheConversion) {
  std::string message;
  // The folder "missing" is not created by the test, so no file can be opened in it.
  EXPECT_EQ(ups::ups_convert_old_discounts(resources_, table_, services(), (dir_ / "missing").string(), &message), 0);
  EXPECT_EQ(message,
            "Old style discounts were found for shipper ACME.  However, the discount bulk load file, "
            "\"DISC1.DAT\", could not be opened.");
  EXPECT_EQ(stored_old_table(0), kOldTable);
}

TEST_F(DiscountConversion, ShippersWithoutOldDiscountsAreLeftAlone) {
  // Drops both seeded shippers, so that the table passed in holds only one without old discounts.
  table_.records.resize(0);
  add_shipper("GLOBEX", 0);
  std::string message;
  // Set after SetUp has saved the table. From here on the store is told to fail writes, so the
  // result 1 belongs to a run that did not depend on storing anything.
  resources_.fail_writes = true;
  EXPECT_EQ(ups::ups_convert_old_discounts(resources_, table_, services(), dir_.string(), &message), 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

}  // namespace
