// PKGTRADE.FMT: the UPS commercial invoice of one international shipment (document 16, TYPE 3) on
// plain paper of any stock, in spool pages sent one per message 4.
#include "formats/frame/frame_status.h"
#include "formats/frame/module_dispatch.h"
#include "formats/frame/printer_request.h"
#include "platform/export.h"
#include "platform/module_tables.h"
#include "ups_invoice.h"

using namespace fmtframe;

namespace {

constexpr DocumentDescription kInvoice{"UPS Commercial Invoice", 16, 3, "PKGTRADE"};
constexpr int16_t kNormalWidth = 80;
constexpr int16_t kShortestPage = 48;

// Any stock but none; the head is 80 columns in normal print, the lines 129 in compressed.
int16_t validate(const ModuleCall& call) {
  const PrinterRequest printer = frame_read_printer(call.request);
  const int16_t status =
      frame_check_page_printer(printer, {{}, kNormalWidth, pkgtrade::kInvoiceWidth, kShortestPage});
  if (status == kStatusPrinterNotSupported) return status;
  return printer.stock == 0 ? kStatusStockNotSupported : status;
}

int16_t build(const ModuleCall& call) {
  return pkgtrade::build_invoice(*frame_new_document<pkgtrade::CommercialInvoice>(call.slot), call.request, call.host);
}

constexpr ModuleDispatch kModule{.document = kInvoice,
                                 .stocks = {},
                                 .variant_name = kStandardVariant,
                                 .init_order = InitOrder::kAdoptThenBind,
                                 .validate = validate,
                                 .build = build,
                                 .output = frame_page_handler<pkgtrade::CommercialInvoice>,
                                 .free = frame_free_handler<pkgtrade::CommercialInvoice>};

constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

}  // namespace

extern "C" {

API_EXPORT int16_t _UPSCOMMINV(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_UPSCOMMINV"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
