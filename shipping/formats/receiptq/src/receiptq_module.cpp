// RECEIPTQ.FMT: the UPS delivery confirmation request of one package.
#include <cstdint>

#include "confirmation_request.h"
#include "formats/frame/document_description.h"
#include "formats/frame/stock_form_module.h"
#include "foundation/tables/fmt_contract.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

// The title, the stock row and the print function meet in kModule at compile time; the exported
// entry adds no logic of its own and returns the frame's status unchanged.
constexpr DocumentDescription kDocument{"UPS Delivery Confirmation Request", 10, 1, "RECEIPTQ"};
constexpr StockDescription kStocks[] = {
    {"UPS Delivery Confirmation Request", "UPS DCR", receiptq::kStockConfirmationRequest, 5500, 4000}};
constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

constexpr ModuleDispatch kModule =
    frame_stock_form_module<kStocks, receiptq::print_confirmation_request>(kDocument, InitOrder::kAdoptThenBind);

}  // namespace

extern "C" {

API_EXPORT int16_t _STDDCR(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

// A const object at namespace scope has internal linkage by default, even inside extern "C"; the
// explicit extern is what makes the table visible outside.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_STDDCR"}, {0, nullptr}};

// The row points into kModuleId rather than copying it, so that constant must live as long as the
// module. The zero row ends the table.
extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
