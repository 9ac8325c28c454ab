// Arbitrary bytes as a zone chart image: read, looked up for destinations of every kind, and a
// chart that reads is encoded again to the same bytes' meaning.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ups/charts/zone_chart_image.h"
#include "ups/charts/zone_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> image(data, size);
  const ups::ZoneDestination destinations[] = {
      {998, "30301", ""}, {999, "K1A 0B1", "Ottawa"}, {746, "SW1A 1AA", "London"}, {1, "", ""}, {-1, "PR00901", ""}};
  for (const ups::ZoneDestination& destination : destinations) {
    std::string zone;
    int16_t status = ups::zone_lookup_in_chart(image, destination, nullptr, &zone);
    if (status != 0 && status != 248 && status != 249 && status != 286) std::abort();
  }
  std::optional<ups::ZoneChart> chart = ups::zone_chart_read(image);
  if (chart) {
    std::optional<ups::ZoneChart> again = ups::zone_chart_read(ups::zone_chart_encode(*chart));
    if (!again || again->sections.size() != chart->sections.size()) std::abort();
  }
  return 0;
}
