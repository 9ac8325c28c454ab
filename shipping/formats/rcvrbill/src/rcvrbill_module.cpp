// RCVRBILL.FMT: the UPS consignee billing label of one package.
#include <cstdint>

#include "consignee_billing_label.h"
#include "fmtframe/document_description.h"
#include "fmtframe/frame_status.h"
#include "fmtframe/module_init.h"
#include "fmtframe/printer_request.h"
#include "foundation/tables/fmt_contract.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

constexpr DocumentDescription kDocument{"UPS Consignee Billing Label", 12, 1, "RCVRBILL"};
constexpr StockDescription kStocks[] = {{"UPS Consignee Billing Label", "UPS ConsBill Lab", rcvrbill::kStockConsigneeBilling, 3500, 4000}};
constexpr int16_t kStockIds[] = {rcvrbill::kStockConsigneeBilling};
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
      return rcvrbill::print_consignee_billing_label(request, reply, static_cast<const foundation::FormatHostData*>(host_data));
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

API_EXPORT int16_t _STDCBL(int16_t m, TokenList* q, TokenList* r, void** s, void* h) { return document(m, q, r, s, h); }

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_STDCBL"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};

}
