// EXPSTICK.FMT: the DHL USA label for one package on a page printer (document 2, TYPE 1), with the
// destination station in block letters.
#include "dhl_label.h"
#include "formats/frame/document_description.h"
#include "formats/frame/frame_status.h"
#include "formats/frame/stock_form_module.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

constexpr DocumentDescription kLabel{"DHL Label", 2, 1, "EXPSTICK"};
constexpr StockDescription kStocks[] = {{"DHL USA Label", "DHL Label", expstick::kStockLabel, 4500, 8500}};

constexpr ModuleDispatch kModule =
    frame_stock_form_module<kStocks, expstick::print_label>(kLabel, InitOrder::kBindThenAdopt);

constexpr auto kModuleId = frame_module_id(foundation::kCarrierDhl);

}  // namespace

extern "C" {

API_EXPORT int16_t _EXPSTICK(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_EXPSTICK"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
