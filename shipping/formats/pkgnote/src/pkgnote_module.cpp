// PKGNOTE.FMT: the UPS international waybill of one shipment (document 14, TYPE 3) on the
// pre-printed stocks 1008 and 1010, written whole on message 4 as one form.
#include "formats/frame/frame_status.h"
#include "formats/frame/printer_request.h"
#include "formats/frame/stock_form_module.h"
#include "platform/export.h"
#include "platform/module_tables.h"
#include "waybill_form.h"
#include "waybill_summary.h"

using namespace fmtframe;

namespace {

// Connects the waybill to its exported entry point. _PKGNOTEBILL hands each message to
// frame_dispatch with a constant table built from the document, its two stocks and print_waybill.
// For a print, print_waybill gathers the shipment into a summary and then writes the form from it.
constexpr DocumentDescription kWaybill{"UPS Waybill", 14, 3, "PKGNOTE"};
constexpr StockDescription kStocks[] = {
    {"UPS Waybill (9/93)", "UPS Waybill 9/93", pkgnote::kStock993, 6000, 9000},
    {"UPS Waybill (2/95)", "UPS Waybill 2/95", pkgnote::kStock295, 6000, 9000}};

int16_t print_waybill(TokenList* request, TokenList* reply, const foundation::FormatHostData* host) {
  pkgnote::WaybillSummary summary;
  // Gathering comes first because write_waybill uses the first package without testing for it, and
  // the summary holds one only on status 0. A refused shipment therefore adds nothing to the reply
  // here.
  if (int16_t status = pkgnote::gather_waybill(request, host, summary); status != 0) return status;
  const PrinterRequest printer = frame_read_printer(request);
  // The braces fill WaybillPrinter by position: model, stock, columns.
  pkgnote::write_waybill(summary, {printer.printer, printer.stock, printer.normal_width}, *host->transactions, reply);
  return 0;
}

constexpr ModuleDispatch kModule = frame_stock_form_module<kStocks, print_waybill>(kWaybill, InitOrder::kAdoptThenBind);

constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

}  // namespace

extern "C" {

API_EXPORT int16_t _PKGNOTEBILL(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

// The entry with ordinal 0 and a null name ends the list, so new entries go before it.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_PKGNOTEBILL"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
