// Where a carrier's zone charts are, and loading the chart of every origin's services into the
// resource file. Reading a chart image is the carrier's: it comes as a chart reader.
//
// The charts' folder is "<root>\<name>": the root is the setting KESMOOR_ZONE_DIR when it is
// set, else "KESMOOR\ZONE" on the CD-ROM drive that the registry value "CD" of
// HKLM\Software\Dravenport names (drive letters map to roots as in native_path.h). Without
// either, or when the folder is not there, "..\Zones\<name>" and then "..\ZoneCharts\<name>".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/tables/origin_table.h"
#include "foundation/tables/resource_access.h"
#include "foundation/tables/service_info.h"

namespace foundation {

// The drive letter of the value "CD" (the key is created when missing), or 0 when the value is
// missing or does not begin with a letter A to Z.
char reg_read_cd_drive();

// Fills an empty buffer with the folder of the charts named name; a non-empty buffer is kept.
// 0 with the buffer emptied and message set ("Incorrect CD-ROM in drive %c:" or "CD-ROM drive
// letter not found") when no folder is found.
[[nodiscard]] int zone_locate_charts(char* path, size_t size, const char* name, std::string* message);

// Reads the chart of an origin (origin_id 0: the master chart) from the folder: 0 with the chart's
// bytes, whether it is the origin's own (unique), or a status with a message.
using ZoneChartReader = std::function<int16_t(int16_t origin_id, const uint8_t* address, uint16_t origin_flags,
                                              const std::string& folder, bool* unique, std::vector<uint8_t>* chart,
                                              std::string* message)>;

// Loads the charts of every origin service with flag bit 0 (for carriers other than 2 only those
// without a chart yet), with a line per chart in the server log, and saves the origin table: 0,
// or 342 when a chart could not be located, read or stored (the message goes to the log).
[[nodiscard]] int16_t zone_load_chart(int16_t carrier, const char* name, int16_t first_free_id, ResourceAccess& resources,
                        OriginTable* origins, const ServiceInfo& services, const ZoneChartReader& reader);

}  // namespace foundation
