// EXPSTICK.FMT: the DHL USA label for one package on a page printer (document 2, TYPE 1), with the
// destination station in block letters.
#include "dhl_label.h"
#include "fmtframe/document_description.h"
#include "fmtframe/frame_status.h"
#include "fmtframe/module_init.h"
#include "fmtframe/printer_request.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

constexpr DocumentDescription kLabel{"DHL Label", 2, 1, "EXPSTICK"};
constexpr StockDescription kStocks[] = {{"DHL USA Label", "DHL Label", expstick::kStockLabel, 4500, 8500}};
constexpr int16_t kStockIds[] = {expstick::kStockLabel};

int16_t label(int16_t message, TokenList* request, TokenList* reply, void**, void* host_data) {
  switch (message) {
    case foundation::FMT_LIST:
    case foundation::FMT_BUILD:
    case foundation::FMT_FREE:
      return 0;
    case foundation::FMT_VALIDATE:
      return frame_check_page_printer(frame_read_printer(request), {kStockIds, 0, 0, 0});
    case foundation::FMT_OUTPUT:
      return expstick::print_label(request, reply, static_cast<const foundation::FormatHostData*>(host_data));
    case foundation::FMT_DESCRIBE:
      frame_describe(reply, kLabel);
      return 0;
    case foundation::FMT_STOCKS:
      frame_add_stocks(reply, kStocks);
      return 0;
    case foundation::FMT_VARIANT:
      frame_add_variant(reply, kStandardVariant);
      return 0;
    case foundation::FMT_INIT:
      return frame_init(host_data, InitOrder::kBindThenAdopt);
    default:
      return kStatusInvalidCommand;
  }
}

constexpr auto kModuleId = frame_module_id(foundation::kCarrierDhl);

}  // namespace

extern "C" {

API_EXPORT int16_t _EXPSTICK(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return label(m, q, r, s, h);
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_EXPSTICK"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
