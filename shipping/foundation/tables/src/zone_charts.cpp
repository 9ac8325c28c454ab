// Locating the zone charts and loading them per origin service.
#include "foundation/tables/zone_charts.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/base/native_path.h"
#include "foundation/server/server_log.h"
#include "platform/registry.h"

namespace foundation {
namespace {

// Finds the zone chart files and loads a chart for each origin service that asks for its own. The
// location is looked up once and then reused, and a reader function turns the files into chart
// bytes. Charts that are not unique to an origin share one master chart, stored under a single
// resource id. The origin table, which holds the chart ids, is saved at the end when every service
// has succeeded; progress and failures go to the server log.
constexpr int16_t kSeeServerWindow = 342;
constexpr int16_t kUpsCarrier = 2;
constexpr uint32_t kCdValueSize = 80;

bool exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// The root of the charts: the setting, else the CD-ROM drive's folder; empty without both.
std::string chart_root(char drive) {
  const char* setting = std::getenv("KESMOOR_ZONE_DIR");
  if (setting != nullptr && *setting != '\0') return setting;
  if (drive == 0) return std::string();
  // For drive D this spells D:\KESMOOR\ZONE, which native_path then converts for the platform.
  const char folder[] = {drive, ':', '\\', 'K', 'E', 'S', 'M', 'O', 'O', 'R', '\\', 'Z', 'O', 'N', 'E', '\0'};
  return native_path(folder);
}

bool store(ResourceAccess& resources, int16_t first_free_id, int16_t* id, const std::vector<uint8_t>& chart) {
  // An id of 0 means no resource has been assigned yet, so a free one is chosen and handed back
  // through id. Any other id is reused and its old chart overwritten.
  if (*id == 0) {
    std::optional<int16_t> free_id = res_next_free_id(resources, first_free_id);
    if (!free_id) return false;
    *id = *free_id;
  }
  return resources.write(*id, chart);
}

}  // namespace

char reg_read_cd_drive() {
  platform::RegKey key;
  if (key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport") != 0) return 0;
  char value[kCdValueSize] = {};
  uint32_t size = sizeof value;
  uint32_t type = 0;
  if (key.query_value("CD", &type, value, &size) != 0 || size == 0) return 0;
  // Only the first character counts and it must be a capital letter: "D:" gives D, while "d:"
  // gives 0.
  return value[0] >= 'A' && value[0] <= 'Z' ? value[0] : 0;
}

int zone_locate_charts(char* path, size_t size, const char* name, std::string* message) {
  // A path that is already filled in is taken as found, so callers must pass an empty string for
  // the first search.
  if (path[0] != '\0') return 1;
  char drive = reg_read_cd_drive();
  std::string root = chart_root(drive);
  std::vector<std::string> places;
  // The configured or CD-ROM folder comes first, then the two folders beside the current one. The
  // first existing match wins.
  if (!root.empty()) places.push_back(root + "/" + name);
  places.push_back(native_path((std::string("..\\Zones\\") + name).c_str()));
  places.push_back(native_path((std::string("..\\ZoneCharts\\") + name).c_str()));
  for (const std::string& place : places) {
    // A place whose text and terminator do not fit in the buffer is passed over: a path of 4096
    // characters is too long for a buffer of 4096.
    if (!exists(place) || place.size() >= size) continue;
    std::memcpy(path, place.c_str(), place.size() + 1);
    return 1;
  }
  path[0] = '\0';
  char text[64];
  // The message tells a drive without the charts from a drive letter that could not be read.
  if (drive != 0) {
    std::snprintf(text, sizeof text, "Incorrect CD-ROM in drive %c:", drive);
  } else {
    std::snprintf(text, sizeof text, "CD-ROM drive letter not found");
  }
  *message = text;
  return 0;
}

int16_t zone_load_chart(int16_t carrier, const char* name, int16_t first_free_id, ResourceAccess& resources,
                        OriginTable* origins, const ServiceInfo& services, const ZoneChartReader& reader) {
  // Declared outside the loops so that the path found for the first service serves all later ones.
  char folder[4096] = "";
  bool announced = false;
  bool master_loaded = false;
  int16_t master_id = 0;
  for (Origin& origin : origins->origins) {
    for (OriginService& service : origin.services) {
      if ((service.flags & kServiceOwnChart) == 0) continue;
      // Carrier 2 reloads charts that already have an id; for other carriers just the services
      // still without a chart are loaded.
      if (carrier != kUpsCarrier && service.chart != 0) continue;
      // The blank log line is written once, and not at all when no service needs a chart.
      if (!announced) srv_log("", kLogPlain);
      announced = true;
      const ServiceEntry* entry = services.find(service.service);
      char line[160];
      std::snprintf(line, sizeof line, "Loading zone chart for %s for %s...", entry ? entry->name().c_str() : "",
                    origin.name().c_str());
      std::string message;
      if (zone_locate_charts(folder, sizeof folder, name, &message) == 0) {
        srv_log(line, kLogPlain);
        srv_log(message.c_str(), kLogError);
        // The code returned tells little by itself; the reason is in the server log, written just
        // before.
        return kSeeServerWindow;
      }
      bool unique = false;
      std::vector<uint8_t> chart;
      // The reader reports through unique whether this origin's chart differs from the master.
      if (reader(origin.head.id, origin.head.address, origin.head.flags, folder, &unique, &chart, &message) != 0) {
        srv_log(line, kLogPlain);
        srv_log(message.c_str(), kLogError);
        return kSeeServerWindow;
      }
      const char* outcome = "Successful (reusing master chart)";
      if (unique) {
        if (!store(resources, first_free_id, &service.chart, chart)) {
          srv_log(line, kLogPlain);
          return kSeeServerWindow;
        }
        outcome = "Successful (using unique chart)";
      } else if (!master_loaded) {
        bool master_unique = false;
        std::vector<uint8_t> master;
        // Origin id 0 asks the reader for the master chart. It is read only when the first service
        // that can share it turns up.
        if (reader(0, origin.head.address, origin.head.flags, folder, &master_unique, &master, &message) != 0) {
          srv_log(line, kLogPlain);
          srv_log(message.c_str(), kLogError);
          return kSeeServerWindow;
        }
        // The master keeps the id this service had, so that a reload does not leave the old one.
        master_id = service.chart;
        if (!store(resources, first_free_id, &master_id, master)) {
          srv_log(line, kLogPlain);
          return kSeeServerWindow;
        }
        // Set only after the store has succeeded, since later services take over master_id without
        // reading or storing anything.
        master_loaded = true;
        service.chart = master_id;
        outcome = "Successful (using master chart)";
      } else {
        service.chart = master_id;
      }
      srv_log((std::string(line) + outcome).c_str(), kLogPlain);
    }
  }
  // The chart ids set above exist only in memory until this save. A return from inside the loops
  // skips it.
  return shp_save_origins(resources, *origins) ? 0 : kSeeServerWindow;
}

}  // namespace foundation
