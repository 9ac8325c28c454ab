// EXPTHERM.FMT: the DHL airwaybill as thermal labels, one per package of a bundle and a consignee
// copy for dutiable goods, on the thermal label printers.
#include <cstdint>

#include "airway_print_job.h"
#include "formats/frame/document_description.h"
#include "formats/frame/frame_status.h"
#include "formats/frame/module_dispatch.h"
#include "formats/frame/printer_request.h"
#include "foundation/tables/fmt_contract.h"
#include "formats/engine/label_printers.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

// Describes the document to the format frame and hands each call from the exported entry point to
// frame_dispatch. The dispatch table supplies validate, which reads the printer and stock from the
// request, and print, which passes request, reply and host on to print_airway_bundle. The tables
// are constants, so no state is kept here between calls. Sizes in the stock table are thousandths
// of an inch, 7500 being 7.5 inches.
constexpr DocumentDescription kThermalAirwaybill{"DHL Thermal Airwaybill", 8, 3, "EXPTHERM"};
constexpr StockDescription kThermalAirbill[] = {
    {"DHL Thermal Airbill", "DHL Thermal Airbill", exptherm::kThermalAirbillStock, 7500, 4000}};

// The printer is checked first, so an unsupported printer is reported whatever the stock. Stock
// 9004 passes without a size lookup; another stock must be known and at least 400 by 600
// hundredths of an inch, which is 4 by 6 inches.
int16_t validate(const ModuleCall& call) {
  const PrinterRequest printer = frame_read_printer(call.request);
  if (labelengine::lbl_is_label_printer(static_cast<uint16_t>(printer.printer)) == 0) return kStatusPrinterNotSupported;
  if (printer.stock == exptherm::kThermalAirbillStock) return 0;
  int16_t width = 0, length = 0;
  if (labelengine::lbl_stock_size(printer.stock, &width, &length) == 1 && width >= 400 && length >= 600) return 0;
  return kStatusStockNotSupported;
}

int16_t print(const ModuleCall& call) { return exptherm::print_airway_bundle(call.request, call.reply, call.host); }

constexpr ModuleDispatch kModule{.document = kThermalAirwaybill,
                                 .stocks = kThermalAirbill,
                                 .variant_name = kStandardVariant,
                                 .init_order = InitOrder::kBindThenAdopt,
                                 .validate = validate,
                                 .output = print};

constexpr auto kModuleId = frame_module_id(foundation::kCarrierDhl);

}  // namespace

extern "C" {

API_EXPORT int16_t _EXPTHERM(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

// A const table has internal linkage by default; extern keeps it visible outside. The zero entry
// ends the list.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_EXPTHERM"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};

}
