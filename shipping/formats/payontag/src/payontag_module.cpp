// PAYONTAG.FMT: the UPS COD tag of one package.
#include <cstdint>

#include "cod_tag.h"
#include "fmtframe/document_description.h"
#include "fmtframe/frame_status.h"
#include "fmtframe/module_init.h"
#include "fmtframe/printer_request.h"
#include "foundation/tables/fmt_contract.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

constexpr DocumentDescription kDocument{"UPS COD Tag", 5, 1, "PAYONTAG"};
constexpr StockDescription kStocks[] = {{"UPS COD Tag", "UPS COD Tag", payontag::kStockCodTag, 3500, 6500}};
constexpr int16_t kStockIds[] = {payontag::kStockCodTag};
constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

int16_t document(int16_t message, TokenList* request, TokenList* reply, void**, void* host_data) {
  switch (message) {
    case foundation::FMT_LIST:
    case foundation::FMT_BUILD:
    case foundation::FMT_FREE:
      return 0;
    case foundation::FMT_VALIDATE:
      return frame_check_page_printer(frame_read_printer(request), {kStockIds, 0, 0, 0});
    case foundation::FMT_OUTPUT:
      return payontag::print_cod_tag(request, reply, static_cast<const foundation::FormatHostData*>(host_data));
    case foundation::FMT_DESCRIBE:
      frame_describe(reply, kDocument);
      return 0;
    case foundation::FMT_STOCKS:
      frame_add_stocks(reply, kStocks);
      return 0;
    case foundation::FMT_VARIANT:
      frame_add_variant(reply, kStandardVariant);
      return 0;
    case foundation::FMT_INIT:
      return frame_init(host_data, InitOrder::kAdoptThenBind);
    default:
      return kStatusInvalidCommand;
  }
}

}  // namespace

extern "C" {

API_EXPORT int16_t _STDCODTAG(int16_t m, TokenList* q, TokenList* r, void** s, void* h) { return document(m, q, r, s, h); }

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_STDCODTAG"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};

}
