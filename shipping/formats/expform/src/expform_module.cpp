// EXPFORM.FMT: DHL airbills on pre-printed forms (document 1, TYPE 5), one form per airbill number
// of the packages the request names, written whole on message 4.
#include "airbill_form.h"
#include "airbill_set.h"
#include "formats/frame/document_description.h"
#include "formats/frame/frame_status.h"
#include "formats/frame/printer_request.h"
#include "formats/frame/stock_form_module.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

// Binds the airbill printing to the stock form frame and exports it as a module. The entry point
// passes its arguments to the frame's dispatcher with kModule, which carries print_airbills and
// the stock table. print_airbills reads the sorted set, then writes one form for each run of equal
// airbill numbers.
constexpr DocumentDescription kAirbill{"DHL Airbill", 1, 5, "EXPFORMBILL"};
constexpr StockDescription kStocks[] = {
    {"DHL Airbill (6946-0750)", "DHL Airbill", expform::kStockAirbill, 6000, 8500},
    {"DHL Airbill (Pre-addressed)", "DHL Airbill (Pre)", expform::kStockPreAddressed, 6000, 8500}};

// A failed read returns before anything is written to the reply here.
int16_t print_airbills(TokenList* request, TokenList* reply, const foundation::FormatHostData* host) {
  expform::AirbillSet set;
  if (int16_t status = expform::read_airbill_set(request, host, expform::PieceListing::kRefused, set); status != 0) return status;
  const PrinterRequest printer = frame_read_printer(request);
  const expform::AirbillPrinter form{printer.printer, printer.stock == expform::kStockPreAddressed};
  // No step in the header, as begin jumps to the end of each run: airbills A, A, B, B, B give [0,
  // 2) and [2, 5).
  for (size_t begin = 0; begin < set.packages.size();) {
    const size_t end = expform::airbill_end(set, begin);
    expform::write_airbill(set, begin, end, *host->transactions, form, reply);
    begin = end;
  }
  return 0;
}

constexpr ModuleDispatch kModule =
    frame_stock_form_module<kStocks, print_airbills>(kAirbill, InitOrder::kBindThenAdopt);

// Static storage is needed because the resource table keeps a pointer to these bytes.
constexpr auto kModuleId = frame_module_id(foundation::kCarrierDhl);

}  // namespace

extern "C" {

API_EXPORT int16_t _EXPFORMBILL(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

// The zero row ends the table; extern gives the const array external linkage.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_EXPFORMBILL"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
