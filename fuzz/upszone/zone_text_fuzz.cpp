// The zone folder's text from outside bytes: the ".IDX" index (the first byte zero) looked up for
// every ZIP prefix, or the text form of a service's zone charts, whose charts must encode to
// images that read back with their sections.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ups/charts/zone_chart_image.h"
#include "ups/charts/zone_chart_text.h"
#include "ups/charts/zone_index.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void read_index(std::string_view text) {
  for (int prefix = 0; prefix < 1000; ++prefix) ups::zone_index_find(text, prefix);
}

void read_charts(std::string_view text) {
  ups::ZoneChartSet set;
  std::string message;
  if (!ups::zone_charts_parse(text, &set, &message)) {
    check(!message.empty());
    return;
  }
  for (const ups::ZoneChartSet::Entry& entry : set.charts) {
    std::optional<ups::ZoneChart> again = ups::zone_chart_read(ups::zone_chart_encode(entry.chart));
    check(again && again->sections.size() == entry.chart.sections.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] == 0) {
    read_index(text);
  } else {
    read_charts(text);
  }
  return 0;
}
