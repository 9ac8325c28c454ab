// Arbitrary bytes as a generic rate chart image, read and looked up by weight and by every code.
#include <cstddef>
#include <cstdint>
#include <span>

#include "ups/charts/generic_chart_format.h"
#include "ups/charts/generic_chart_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> image(data, size);
  int32_t value = 0;
  // Most images are refused; only a crash or an out-of-bounds read is a finding.
  for (int32_t weight : {1, 999, 1000, 150000, INT32_MAX})
    (void)ups::rate_chart_weight_charge(image, "A", weight, &value);
  for (int32_t code = -34; code <= -2; ++code) {
    ups::CodeQuery query{code, "A", 12345, (code & 1) != 0};
    (void)ups::rate_chart_code_value(image, query, &value);
  }
  ups::generic_chart_read(image);
  return 0;
}
