// EXPTHERM.FMT: the DHL airwaybill as thermal labels, one per package of a bundle and a consignee
// copy for dutiable goods, on the thermal label printers.
#include <cstdint>

#include "airway_print_job.h"
#include "fmtframe/document_description.h"
#include "fmtframe/frame_status.h"
#include "fmtframe/module_init.h"
#include "fmtframe/printer_request.h"
#include "foundation/tables/fmt_contract.h"
#include "labelengine/label_printers.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

constexpr DocumentDescription kThermalAirwaybill{"DHL Thermal Airwaybill", 8, 3, "EXPTHERM"};
constexpr StockDescription kThermalAirbill[] = {
    {"DHL Thermal Airbill", "DHL Thermal Airbill", exptherm::kThermalAirbillStock, 7500, 4000}};

int16_t validate(TokenList* request) {
  const PrinterRequest printer = frame_read_printer(request);
  if (labelengine::lbl_is_label_printer(static_cast<uint16_t>(printer.printer)) == 0) return kStatusPrinterNotSupported;
  if (printer.stock == exptherm::kThermalAirbillStock) return 0;
  int16_t width = 0, length = 0;
  if (labelengine::lbl_stock_size(printer.stock, &width, &length) == 1 && width >= 400 && length >= 600) return 0;
  return kStatusStockNotSupported;
}

int16_t thermal_airwaybill(int16_t message, TokenList* request, TokenList* reply, void**, void* host_data) {
  switch (message) {
    case foundation::FMT_LIST:
    case foundation::FMT_BUILD:
    case foundation::FMT_FREE:
      return 0;
    case foundation::FMT_VALIDATE:
      return validate(request);
    case foundation::FMT_OUTPUT:
      return exptherm::print_airway_bundle(request, reply, static_cast<const foundation::FormatHostData*>(host_data));
    case foundation::FMT_DESCRIBE:
      frame_describe(reply, kThermalAirwaybill);
      return 0;
    case foundation::FMT_STOCKS:
      frame_add_stocks(reply, kThermalAirbill);
      return 0;
    case foundation::FMT_VARIANT:
      frame_add_variant(reply, kStandardVariant);
      return 0;
    case foundation::FMT_INIT:
      return frame_init(host_data, InitOrder::kBindThenAdopt);
    default:
      return kStatusInvalidCommand;
  }
}

constexpr auto kModuleId = frame_module_id(foundation::kCarrierDhl);

}  // namespace

extern "C" {

API_EXPORT int16_t _EXPTHERM(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return thermal_airwaybill(m, q, r, s, h);
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_EXPTHERM"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};

}
