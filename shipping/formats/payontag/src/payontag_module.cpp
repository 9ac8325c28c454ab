// PAYONTAG.FMT: the UPS COD tag of one package.
#include <cstdint>

#include "cod_tag.h"
#include "formats/frame/document_description.h"
#include "formats/frame/stock_form_module.h"
#include "foundation/tables/fmt_contract.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

// Ties the UPS COD tag to the frame. The exported entry hands each message to frame_dispatch
// together with kModule, which is built at compile time from the description, the stock list and
// print_cod_tag.
constexpr DocumentDescription kDocument{"UPS COD Tag", 5, 1, "PAYONTAG"};
constexpr StockDescription kStocks[] = {{"UPS COD Tag", "UPS COD Tag", payontag::kStockCodTag, 3500, 6500}};
constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

// kStocks and the print function are template arguments, so both must be known at compile time and
// the function must keep the signature the frame expects.
constexpr ModuleDispatch kModule =
    frame_stock_form_module<kStocks, payontag::print_cod_tag>(kDocument, InitOrder::kAdoptThenBind);

}  // namespace

extern "C" {

API_EXPORT int16_t _STDCODTAG(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

// The string must match the function's exported name exactly.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_STDCODTAG"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
