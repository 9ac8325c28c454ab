// Arbitrary bytes as each kind of image the UPS handler compiles: rate charts, Additional
// Charges and discounts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ups/charts/ups_chart_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> image(data, size);
  if (std::optional<ups::UpsRateChart> chart = ups::ups_rate_chart_read(image)) {
    for (const ups::UpsRateRow& row : chart->rows)
      if (row.rates.size() != chart->zones.size()) std::abort();
  }
  ups::ups_charge_rows_read(image);
  ups::ups_discount_rows_read(image);
  return 0;
}
