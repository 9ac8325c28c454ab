// The seed data compiles, and what it builds answers rating's questions consistently.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "chart_fixture.h"
#include "memory_resources.h"
#include "ups/charts/chart_loader.h"
#include "ups/charts/seed_charts.h"
#include "ups/charts/ups_chart_image.h"
#include "ups/charts/zone_index.h"
#include "ups/charts/zone_lookup.h"

namespace {

using ups_test::MemoryResourceFiles;
using ups_test::MemoryResources;
using ups_test::read32;
using ups_test::RecordingLog;

// The loop and the count of 18 together prove that exactly these ids are stored, with no extra
// chart.
TEST(SeedCharts, StandardChartsCompileUnderTheirIds) {
  MemoryResources resources;
  RecordingLog log;
  ASSERT_EQ(ups::seed_standard_charts(resources, UPS_SEED_DIR "/standard_rates.txt", log.writer()), 0)
      << log.errors().front();
  for (int16_t id : {101, 102, 105, 121, 122, 181, 182, 151, 152, 141, 142, 161, 162, 200, 201, 202, 203, 204})
    EXPECT_EQ(resources.items.count(id), 1u) << id;
  EXPECT_EQ(resources.items.size(), 18u);
  // Chart 121 dates the rates: 5 January 1998.
  EXPECT_EQ(read32(resources.items.at(121), 0), static_cast<int32_t>(uint32_t{6580} << 16));
}

TEST(SeedCharts, ZoneFolderServesEveryDomesticOrigin) {
  // The process id in the name keeps test runs that overlap out of each other's folder.
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("upsseed-" + std::to_string(getpid()));
  std::filesystem::create_directories(root);
  setenv("WINDIR", root.c_str(), 1);
  std::vector<std::string> texts;
  // directory_iterator promises no order, so the seeding has to work with the sources in whatever
  // order they come.
  for (const auto& entry : std::filesystem::directory_iterator(UPS_SEED_DIR "/zones")) texts.push_back(entry.path());
  MemoryResourceFiles files;
  std::string message;
  ASSERT_TRUE(ups::seed_zone_folder(texts, root.string(), files, &message)) << message;
  EXPECT_EQ(files.files.size(), 9u);
  // Each service is loaded for the same origin ZIP and then asked for one destination.
  for (int16_t service : {1, 2, 3, 4, 8, 10, 13, 14, 24, 25}) {
    std::vector<uint8_t> chart;
    // Success is 1 here, not the 0 that the chart compiler and the zone lookup return.
    ASSERT_EQ(ups::zone_load_for_zip(service, {303010000, "30301"}, root.string(), files, &chart, &message), 1)
        << service << ": " << message;
    std::string zone;
    ups_test::FakeNameAddress na;
    // Service 10 is asked with a Canadian postal code, 13 and 14 with a British one, and the
    // others with a US ZIP.
    ups::ZoneDestination destination = service == 10   ? ups::ZoneDestination{999, "K1A 0B1", ""}
                                       : service >= 13 && service <= 14 ? ups::ZoneDestination{746, "SW1A 1AA", ""}
                                                                         : ups::ZoneDestination{998, "60601", ""};
    EXPECT_EQ(ups::zone_lookup_in_chart(chart, destination, &na, &zone), 0) << service;
    EXPECT_FALSE(zone.empty()) << service;
  }
  std::filesystem::remove_all(root);
}

// A source that cannot be opened is reported by status for the rates, and by false plus a message
// quoting the path for the zones.
TEST(SeedCharts, MissingOrBadSourcesAreReported) {
  MemoryResources resources;
  RecordingLog log;
  EXPECT_EQ(ups::seed_standard_charts(resources, "/nonexistent/rates.txt", log.writer()), ups::kSeeServerWindow);
  MemoryResourceFiles files;
  std::string message;
  EXPECT_FALSE(ups::seed_zone_folder({"/nonexistent/GND.txt"}, "/tmp", files, &message));
  EXPECT_EQ(message, "Unable to open \"/nonexistent/GND.txt\"");
}

}  // namespace
