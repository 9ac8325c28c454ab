// PERILSLP.FMT: the UPS hazardous materials shipping slip of one package.
#include <cstdint>

#include "fmtframe/document_description.h"
#include "fmtframe/module_dispatch.h"
#include "fmtframe/printer_request.h"
#include "foundation/tables/fmt_contract.h"
#include "perilslp/shipping_slip.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

using namespace perilslp;

constexpr DocumentDescription kSlip{"UPS Hazardous Materials Shipping Slip", 7, 1, "PERILSLP"};
constexpr StockDescription kStocks[] = {
    {"UPS Haz Mat Shipping Slip (6/91)", "UPS Haz 6/91", kStock691, 3000, 5500},
    {"UPS Haz Mat Shipping Slip (12/92)", "UPS Haz 12/92", kStock1292, 3000, 5500},
    {"UPS Haz Mat Shipping Slip (4/93)", "UPS Haz 4/93", kStock493, 4250, 5500},
};
constexpr int16_t kStockIds[] = {kStock691, kStock1292, kStock493};
constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

int16_t validate(const ModuleCall& call) {
  return frame_check_page_printer(frame_read_printer(call.request), {kStockIds, 0, 0, 0});
}

int16_t print(const ModuleCall& call) { return print_shipping_slip(call.request, call.reply, call.host); }

// Built and sent at message 4: messages 1, 3 and 5 have nothing to do.
constexpr ModuleDispatch kModule{.document = kSlip,
                                 .stocks = kStocks,
                                 .variant_name = kStandardVariant,
                                 .init_order = InitOrder::kAdoptThenBind,
                                 .validate = validate,
                                 .output = print};

}  // namespace

extern "C" {

API_EXPORT int16_t _STDHAZMAT(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_STDHAZMAT"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
