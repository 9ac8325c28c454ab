// Writes PKGQUOTE's seed data into a directory: PKGQUOTE.RSC with every table and the standard
// rate charts, and the zone folder "zones/UPS" (point KESMOOR_ZONE_DIR at "zones").
//
//   pkgquote_seed DIR [--shipper ID:NAME]... [--omit RESOURCE_ID]... [--charts FILE] [--zones DIR]
//                     [--old-discounts yes] [--record-size 381]
//
// The shippers are the ones the shipping server names in ENUM SHIPPER; without any, 1:ACME.
// With --old-discounts the first shipper has old-style discount rows for start-up to convert;
// with --record-size 381 the shipper table has the older layout that start-up widens.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/tables/resource_library.h"
#include "foundation/ipc/resource_stubs.h"
#include "ups/charts/seed_charts.h"
#include "ups/data/seed_server_data.h"

namespace {

// Builds a seed directory from the command line and reports through its exit code: 0 when done, 1
// when something could not be written, 2 for a bad command line. All options are checked before
// anything on disk is touched. The resource file is then created anew and filled in a fixed order:
// tables, optional old-style rows, removals, and last the zone folder. A failed step sets the
// result, and the later seeding steps are skipped because of it.
int usage() {
  std::fprintf(stderr,
               "usage: pkgquote_seed DIR [--shipper ID:NAME]... [--omit RESOURCE_ID]... [--charts FILE] "
               "[--zones DIR] [--old-discounts yes] [--record-size 381]\n");
  return 2;
}

// Reads a decimal number that ends at the end of the text or at a colon, so "7:ACME" gives 7 and
// "7x" is refused. value is written only on success.
bool parse_number(const char* text, long low, long high, long* value) {
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an older error would otherwise make a
  // good number fail.
  errno = 0;
  long number = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || (*end != '\0' && *end != ':') || number < low || number > high) return false;
  *value = number;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::filesystem::path directory = argv[1];
  std::vector<ups::SeedShipper> shippers;
  std::vector<int16_t> omitted;
  std::string charts = UPS_SEED_DIR "/standard_rates.txt";
  std::string zones = UPS_SEED_DIR "/zones";
  bool old_discounts = false;
  bool old_records = false;
  for (int n = 2; n < argc; ++n) {
    const std::string option = argv[n];
    // Every option takes a value, so an option standing last is a usage error.
    if (n + 1 >= argc) return usage();
    const char* value = argv[++n];
    long number = 0;
    if (option == "--shipper") {
      const char* colon = std::strchr(value, ':');
      // The name is whatever follows the first colon, at most 24 bytes: "1:A:B" names shipper 1
      // "A:B". The range keeps the cast to int16_t exact.
      if (colon == nullptr || !parse_number(value, 1, 32767, &number) || std::strlen(colon + 1) > 24) return usage();
      shippers.push_back({static_cast<int16_t>(number), colon + 1});
    } else if (option == "--omit") {
      // Resource IDs may be negative, so the full int16_t range is allowed.
      if (!parse_number(value, -32768, 32767, &number)) return usage();
      omitted.push_back(static_cast<int16_t>(number));
    } else if (option == "--charts") {
      charts = value;
    } else if (option == "--zones") {
      zones = value;
    } else if (option == "--old-discounts") {
      old_discounts = std::strcmp(value, "yes") == 0;
    } else if (option == "--record-size") {
      // 420 is accepted as well and leaves the shipper table as the normal seeding writes it.
      if (std::strcmp(value, "381") != 0 && std::strcmp(value, "420") != 0) return usage();
      old_records = std::strcmp(value, "381") == 0;
    } else {
      return usage();
    }
  }
  if (shippers.empty()) shippers.push_back({1, "ACME"});

  std::error_code error;
  // Creating the deepest folder also creates DIR itself. Folders that already exist are no error,
  // so a directory can be seeded again.
  std::filesystem::create_directories(directory / "zones" / "UPS", error);
  if (error) {
    std::fprintf(stderr, "pkgquote_seed: cannot make %s: %s\n", directory.c_str(), error.message().c_str());
    return 1;
  }
  const std::filesystem::path file = directory / "PKGQUOTE.RSC";
  // A file left by an earlier run is removed first, so its resources cannot mix with the new ones.
  std::filesystem::remove(file, error);

  foundation::res_init(nullptr, 1);
  int result = 0;
  {
    // The inner block makes files and resources end before res_shutdown() is called below.
    foundation::LibraryResourceFiles files;
    std::unique_ptr<foundation::ResourceAccess> resources = files.create(file.string());
    if (resources == nullptr) {
      std::fprintf(stderr, "pkgquote_seed: cannot create %s\n", file.c_str());
      result = 1;
    } else {
      // Only error messages reach stderr; the progress lines of the seeding are dropped.
      auto log = [](const char* text, uint8_t colour) {
        if (colour == ups::kLogError) std::fprintf(stderr, "%s\n", text);
      };
      if (int16_t status = ups::seed_server_tables(*resources, shippers, charts.c_str(), log); status != 0) {
        std::fprintf(stderr, "pkgquote_seed: the seed data could not be written (%d)\n", status);
        result = 1;
      }
      if (result == 0 && old_discounts && !ups::seed_old_discounts(*resources, 0)) {
        std::fprintf(stderr, "pkgquote_seed: the old discounts could not be written\n");
        result = 1;
      }
      if (result == 0 && old_records && !ups::seed_381_byte_shippers(*resources)) {
        std::fprintf(stderr, "pkgquote_seed: the older shipper table could not be written\n");
        result = 1;
      }
      // Removal comes after the seeding steps, since they would otherwise write the omitted
      // resources back.
      for (int16_t id : omitted) resources->remove(id);
    }
    std::vector<std::string> texts;
    // With the error code overload, a folder that cannot be opened gives an empty list here
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(zones, error)) texts.push_back(entry.path());
    std::string message;
    if (result == 0 && !ups::seed_zone_folder(texts, (directory / "zones" / "UPS").string(), files, &message)) {
      std::fprintf(stderr, "pkgquote_seed: %s\n", message.c_str());
      result = 1;
    }
  }
  foundation::res_shutdown();
  return result;
}
