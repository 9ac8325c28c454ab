// DENSEMRK.FMT: the UPS shipping label with its MaxiCode symbol, on the thermal label printers,
// one label per package of a bundle. Two variants, with the address blocks and without.
#include <cstdint>

#include "fmtframe/document_description.h"
#include "fmtframe/frame_status.h"
#include "fmtframe/module_init.h"
#include "fmtframe/printer_request.h"
#include "foundation/tables/fmt_contract.h"
#include "labelengine/label_printers.h"
#include "maxi_print_job.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

constexpr DocumentDescription kMaxiCodeLabel{"UPS MaxiCode Label", 19, 3, "DENSEMRK"};
constexpr int16_t kLeastWidth = 400;
constexpr int16_t kLeastLength[] = {0, 600, 400};  // by variant

int16_t validate(int16_t variant, TokenList* request) {
  const PrinterRequest printer = frame_read_printer(request);
  if (labelengine::lbl_is_label_printer(static_cast<uint16_t>(printer.printer)) == 0) return kStatusPrinterNotSupported;
  int16_t width = 0, length = 0;
  if (labelengine::lbl_stock_size(printer.stock, &width, &length) == 1 && width >= kLeastWidth &&
      length >= kLeastLength[variant])
    return 0;
  return kStatusStockNotSupported;
}

int16_t maxicode_label(int16_t variant, int16_t message, TokenList* request, TokenList* reply, void**,
                       void* host_data) {
  switch (message) {
    case foundation::FMT_LIST:
    case foundation::FMT_BUILD:
    case foundation::FMT_FREE:
    case foundation::FMT_STOCKS:
      return 0;
    case foundation::FMT_VALIDATE:
      return validate(variant, request);
    case foundation::FMT_OUTPUT:
      return densemrk::print_bundle(variant, request, reply, static_cast<const foundation::FormatHostData*>(host_data));
    case foundation::FMT_DESCRIBE:
      frame_describe(reply, kMaxiCodeLabel);
      return 0;
    case foundation::FMT_VARIANT:
      frame_add_variant(reply, variant == densemrk::kStandard ? kStandardVariant : "MaxiCode only (no address)");
      return 0;
    case foundation::FMT_INIT:
      return frame_init(host_data, InitOrder::kBindThenAdopt);
    default:
      return kStatusInvalidCommand;
  }
}

constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

}  // namespace

extern "C" {

API_EXPORT int16_t _STD(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return maxicode_label(densemrk::kStandard, m, q, r, s, h);
}
API_EXPORT int16_t _STDNOADD(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return maxicode_label(densemrk::kMaxiCodeOnly, m, q, r, s, h);
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_STD"}, {2, "_STDNOADD"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};

}
