// EXPSTICK.FMT: the DHL USA label for one package on a page printer (document 2, TYPE 1), with the
// destination station in block letters.
#include "dhl_label.h"
#include "fmtframe/document_description.h"
#include "fmtframe/frame_status.h"
#include "fmtframe/module_dispatch.h"
#include "fmtframe/printer_request.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

constexpr DocumentDescription kLabel{"DHL Label", 2, 1, "EXPSTICK"};
constexpr StockDescription kStocks[] = {{"DHL USA Label", "DHL Label", expstick::kStockLabel, 4500, 8500}};
constexpr int16_t kStockIds[] = {expstick::kStockLabel};

int16_t validate(const ModuleCall& call) {
  return frame_check_page_printer(frame_read_printer(call.request), {kStockIds, 0, 0, 0});
}

int16_t print(const ModuleCall& call) { return expstick::print_label(call.request, call.reply, call.host); }

constexpr ModuleDispatch kModule{.document = kLabel,
                                 .stocks = kStocks,
                                 .variant_name = kStandardVariant,
                                 .init_order = InitOrder::kBindThenAdopt,
                                 .validate = validate,
                                 .output = print};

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
