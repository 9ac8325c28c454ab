// The carrier code over the real client libraries: zone folders and standard charts in resource
// files of the resource library, discount charts and zone lookups with the name and address
// library's countries and postal code rules.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "chart_fixture.h"
#include "foundation/ipc/address_stubs.h"
#include "foundation/tables/resource_library.h"
#include "foundation/ipc/resource_stubs.h"
#include "memory_resources.h"
#include "ups/charts/chart_loader.h"
#include "ups/charts/library_name_address.h"
#include "ups/charts/seed_charts.h"
#include "ups/charts/ups_chart_command.h"
#include "ups/charts/ups_chart_reader.h"
#include "ups/charts/zone_chart_text.h"
#include "ups/charts/zone_index.h"
#include "ups/charts/zone_lookup.h"

namespace {

using ups_test::MemoryResources;
using ups_test::RecordingLog;

// Gives each test a private folder as the Windows directory and an object namespace of its own.
// Both contain the process id, so test programs running side by side do not share files or names.
class ClientLibraries : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("upsclients-" + std::to_string(getpid()));
    std::filesystem::create_directories(root_ / "Zones");
    // The environment is set before the library is started, so that nothing it looks up at the
    // start can come from the real settings.
    setenv("WINDIR", root_.c_str(), 1);
    setenv("OBJECT_NAMESPACE", ("upscarrier-" + std::to_string(getpid())).c_str(), 1);
    foundation::res_init(nullptr, 0);
  }
  void TearDown() override {
    // The library is shut down before the folder goes, so it is not left working on files that
    // have been deleted.
    foundation::res_shutdown();
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
};

// Follows a shipment the whole way: the seed texts become index and resource files, the origin
// address selects a chart, and the consignee selects a zone in it.
TEST_F(ClientLibraries, ZoneFolderInResourceFilesOfTheLibrary) {
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::directory_iterator(UPS_SEED_DIR "/zones")) texts.push_back(entry.path());
  foundation::LibraryResourceFiles files;
  std::string folder = (root_ / "Zones").string(), message;
  ASSERT_TRUE(ups::seed_zone_folder(texts, folder, files, &message)) << message;
  EXPECT_TRUE(std::filesystem::exists(root_ / "Zones" / "GND.RSC"));

  // Exactly the 233 bytes that zone_origin_of copies, so the test would notice with a memory
  // checker if more were read.
  uint8_t address[233] = {};
  StandardAddressRecord origin{};
  origin.country_id = 998;
  std::strcpy(origin.postal, "30301");
  // The search uses this number and not the postal text: 303010000 / 1000000 gives the prefix 303.
  // The text only serves the message when no chart is found.
  origin.zip_number = 303010000;
  std::memcpy(address, &origin, sizeof address);
  std::vector<uint8_t> chart;
  ASSERT_EQ(ups::zone_load_for_zip(1, ups::zone_origin_of(address), folder, files, &chart, &message), 1) << message;

  AddressRecord consignee{};
  // Without this flag the record would be read in the standard layout and its fields taken from
  // the wrong places.
  consignee.flags = kAddressExpanded;
  consignee.country_id = 998;
  std::strcpy(consignee.postal, "60601");
  std::strcpy(consignee.city, "Chicago");
  ups::LibraryNameAddress na;
  std::string zone;
  EXPECT_EQ(ups::zone_lookup_in_chart(chart, ups::zone_destination_of(consignee), &na, &zone), 0);
  EXPECT_EQ(zone, "006");

  // Canada by postal ranges of the Canadian format, as the library compares them.
  ASSERT_EQ(ups::zone_load_for_zip(10, ups::zone_origin_of(address), folder, files, &chart, &message), 1) << message;
  // Three codes from different ranges must give three different zones, so an answer taken from the
  // section's default could not pass for all of them.
  for (auto [postal, expected] : {std::pair{"K1A 0B1", "051"}, std::pair{"V6B 1A1", "054"}, std::pair{"B3H 1A1", "052"}}) {
    EXPECT_EQ(ups::zone_lookup_in_chart(chart, {999, postal, ""}, &na, &zone), 0) << postal;
    EXPECT_EQ(zone, expected) << postal;
  }
}

TEST_F(ClientLibraries, StandardChartsInTheProgramsResourceFile) {
  foundation::LibraryResourceFiles files;
  std::unique_ptr<foundation::ResourceAccess> file = files.create((root_ / "PKGQUOTE.RSC").string());
  ASSERT_NE(file, nullptr);
  RecordingLog log;
  ASSERT_EQ(ups::seed_standard_charts(*file, UPS_SEED_DIR "/standard_rates.txt", log.writer()), 0);
  // Lets go of the first handle before the file is opened again, so the chart is read through a
  // new one.
  file.reset();
  std::unique_ptr<foundation::ResourceAccess> reopened = files.open((root_ / "PKGQUOTE.RSC").string());
  ASSERT_NE(reopened, nullptr);
  // A missing resource turns into an empty image, so it is reported by the check below and not by
  // an exception.
  std::optional<ups::UpsRateChart> nda = ups::ups_rate_chart_read(reopened->read(121).value_or(std::vector<uint8_t>{}));
  ASSERT_TRUE(nda.has_value());
  EXPECT_EQ(nda->name, "Next Day Air");
  EXPECT_EQ(nda->date, uint32_t{6580} << 16);
  EXPECT_EQ(nda->rows.front().key, ups::kRowLetter);
}

// Runs the discount compiler with the library's own postal rules, once with a valid chart for two
// countries and once with a reversed range.
TEST_F(ClientLibraries, DiscountChartsWithTheLibrarysCountries) {
  ASSERT_TRUE(foundation::na_bind());
  ups::LibraryNameAddress na;
  EXPECT_EQ(na.country_name(998), "United States");
  EXPECT_FALSE(na.country_name(34).has_value());
  EXPECT_EQ(na.country_by_symbol("KOREA_SOUTH").value().id, 105);
  EXPECT_FALSE(na.country_by_symbol("ATLANTIS").has_value());

  MemoryResources resources;
  int16_t table = 0;
  // The sink hands over the id of the table it stored; the test needs it to read the entries back.
  ups::ShipperChartSink sink(resources, 0, [&](int16_t id) {
    table = id;
    return true;
  });
  ups::UpsChartCompiler compiler(sink, ups_test::test_services(), &na);
  RecordingLog log;
  const char* source =
      "[start] discounts\n[name] D\n[service] GND\n"
      "[country] UNITED_STATES\n[postal] 30301-30399\n[weight] -\n[discount] 1.00\n"
      "[country] CANADA\n[postal] K1A 0A0-K1Z 9Z9\n[weight] -\n[discount] 2%\n[end]\n"
      "[start] discounts\n[name] E\n[service] GND\n[country] UNITED_STATES\n[postal] 30399-30301\n";
  EXPECT_EQ(ups::rate_parse_chart_text(std::ref(compiler), source, log.writer()), ups::kSeeServerWindow);
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"Range out of order (line 17)", "Unexpected end of file (line 17)"}));
  std::vector<ups::UpsChartEntry> entries = ups::ups_read_chart_table(resources, table).value();
  // The first chart was stored although the load as a whole failed, and the rejected second one
  // left no entry.
  ASSERT_EQ(entries.size(), 1u);
  std::vector<ups::UpsDiscountRow> rows =
      ups::ups_discount_rows_read(resources.items.at(+entries[0].resource)).value();
  ASSERT_EQ(rows.size(), 2u);
  // The range is stored in the library's normal form, with "-0000" added to the five digits, while
  // the Canadian code is stored as it was written.
  EXPECT_EQ(rows[0].postal_from, "30301-0000");
  EXPECT_EQ(rows[0].postal_to, "30399-0000");
  EXPECT_EQ(rows[1].country, 999);
  EXPECT_EQ(rows[1].postal_from, "K1A 0A0");
}

}  // namespace
