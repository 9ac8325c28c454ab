// Seed data of the carrier's charts, which the carrier ships and this system has no source for:
// the standard rate charts compiled from chart sources into the program's resource file, and a
// zone folder built from zone chart texts. Tests and the sample session start from these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/resource_loading.h"
#include "ups/charts/chart_log.h"

namespace ups {

// Compiles the rate charts of a chart source file (START keys of rate charts only) and stores
// each image under its chart id: 0, or 342 with the reasons in the log.
[[nodiscard]] int16_t seed_standard_charts(foundation::ResourceAccess& resources, const char* source_path, const ChartLog& log);

// Builds "<key>.IDX" and "<key>.RSC" in the zone folder from each zone chart text file (the form
// of zone_chart_text.h); false with a message naming the file.
[[nodiscard]] bool seed_zone_folder(const std::vector<std::string>& text_paths, const std::string& folder, foundation::ResourceFiles& files,
                      std::string* message);

}  // namespace ups
