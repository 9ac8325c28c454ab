// The zone folder's text from outside bytes: the ".IDX" index (the first byte zero) looked up for
// the lowest and highest ZIP prefix and for each three-digit number the text holds and its
// neighbours (every list entry's bounds and both sides of them: a lookup reads the whole index,
// so all thousand prefixes would cost a thousand reads), or the text form of a service's zone
// charts, whose charts must encode to images that read back with their sections.
#include <cstdint>
#include <cstdlib>
#include <set>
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
  constexpr size_t kMostNumbers = 64;
  std::set<int> prefixes{0, 999};
  for (size_t at = 0, numbers = 0; at + 3 <= text.size() && numbers < kMostNumbers; ++at) {
    const std::string_view digits = text.substr(at, 3);
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
    const int number = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
    for (int prefix : {number - 1, number, number + 1})
      if (prefix >= 0 && prefix <= 999) prefixes.insert(prefix);
    ++numbers;
    at += 2;
  }
  for (int prefix : prefixes) ups::zone_index_find(text, prefix);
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
