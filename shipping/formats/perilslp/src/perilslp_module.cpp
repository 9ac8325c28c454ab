// PERILSLP.FMT: the UPS hazardous materials shipping slip of one package.
#include <cstdint>

#include "formats/frame/document_description.h"
#include "formats/frame/stock_form_module.h"
#include "foundation/tables/fmt_contract.h"
#include "perilslp/shipping_slip.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

using namespace perilslp;

// Ties the hazardous materials slip to the frame. The exported entry hands each message to
// frame_dispatch with kModule, which joins the description, the three stocks and
// print_shipping_slip at compile time.
constexpr DocumentDescription kSlip{"UPS Hazardous Materials Shipping Slip", 7, 1, "PERILSLP"};
// The stock numbers come from the slip's header, so this list and the printing code share one
// definition. A new stock needs an entry here to be part of the module.
constexpr StockDescription kStocks[] = {
    {"UPS Haz Mat Shipping Slip (6/91)", "UPS Haz 6/91", kStock691, 3000, 5500},
    {"UPS Haz Mat Shipping Slip (12/92)", "UPS Haz 12/92", kStock1292, 3000, 5500},
    {"UPS Haz Mat Shipping Slip (4/93)", "UPS Haz 4/93", kStock493, 4250, 5500},
};
constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

constexpr ModuleDispatch kModule =
    frame_stock_form_module<kStocks, print_shipping_slip>(kSlip, InitOrder::kAdoptThenBind);

}  // namespace

extern "C" {

API_EXPORT int16_t _STDHAZMAT(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_STDHAZMAT"}, {0, nullptr}};

// Holds a pointer into kModuleId and its size, so that array must keep static storage; the zero
// entry closes the table.
extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
