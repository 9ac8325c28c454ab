// RCVRBILL.FMT: the UPS consignee billing label of one package.
#include <cstdint>

#include "consignee_billing_label.h"
#include "formats/frame/document_description.h"
#include "formats/frame/stock_form_module.h"
#include "foundation/tables/fmt_contract.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

// The stock table and the document description are combined with the print function into one
// constant dispatch object, which the exported entry hands to the frame with each message it gets.
constexpr DocumentDescription kDocument{"UPS Consignee Billing Label", 12, 1, "RCVRBILL"};
constexpr StockDescription kStocks[] = {
    {"UPS Consignee Billing Label", "UPS ConsBill Lab", rcvrbill::kStockConsigneeBilling, 3500, 4000}};
constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

// kStocks is a template argument, so it needs static storage; as a plain local array it would not
// compile here.
constexpr ModuleDispatch kModule =
    frame_stock_form_module<kStocks, rcvrbill::print_consignee_billing_label>(kDocument, InitOrder::kAdoptThenBind);

}  // namespace

extern "C" {

API_EXPORT int16_t _STDCBL(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

// The string repeats the exported function's name and must change with it. The zero row ends the
// table.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_STDCBL"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
