// Arbitrary text as a chart source, compiled by the UPS and the generic command handlers into
// resources held in memory; what a UPS handler stores must read back as whole chart table rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>

#include "ups/charts/chart_loader.h"
#include "ups/charts/generic_chart.h"
#include "ups/charts/generic_chart_format.h"
#include "ups/charts/ups_chart_command.h"
#include "ups/charts/ups_chart_table.h"

namespace {

class Resources : public foundation::ResourceAccess {
 public:
  bool exists(int16_t id) override { return items.count(id) != 0; }
  std::optional<std::vector<uint8_t>> read(int16_t id) override {
    auto it = items.find(id);
    if (it == items.end()) return std::nullopt;
    return it->second;
  }
  bool write(int16_t id, std::span<const uint8_t> bytes) override {
    items[id].assign(bytes.begin(), bytes.end());
    return true;
  }
  bool remove(int16_t id) override { return items.erase(id) != 0; }
  bool is_huge(int16_t) override { return false; }
  std::map<int16_t, std::vector<uint8_t>> items;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  ups::ChartLog quiet = [](const char*, uint8_t) {};

  Resources resources;
  int16_t table = 0;
  ups::ShipperChartSink sink(resources, 0, [&](int16_t id) {
    table = id;
    return true;
  });
  ups::UpsChartCompiler compiler(sink, {{1, "GND"}, {2, "NDA"}}, nullptr);
  // A refused source is fine; what was stored must still read back.
  (void)ups::rate_parse_chart_text(std::ref(compiler), source, quiet);
  if (table != 0 && !ups::ups_read_chart_table(resources, table)) std::abort();

  Resources generic;
  const ups::GenericService services[] = {{"EXPRESS", 300}, {"GROUND", 301}, {nullptr, 0}};
  ups::GenericChartCompiler generic_compiler(generic, services);
  (void)ups::rate_parse_chart_text(std::ref(generic_compiler), source, quiet);
  for (const auto& [id, image] : generic.items)
    if (!ups::generic_chart_read(image)) std::abort();
  return 0;
}
