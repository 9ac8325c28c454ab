// DENSEMRK.FMT: the UPS shipping label with its MaxiCode symbol, on the thermal label printers,
// one label per package of a bundle. Two variants, with the address blocks and without.
#include <cstdint>

#include "formats/frame/frame_status.h"
#include "formats/frame/module_dispatch.h"
#include "formats/frame/printer_request.h"
#include "foundation/tables/fmt_contract.h"
#include "formats/engine/label_printers.h"
#include "maxi_print_job.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

constexpr DocumentDescription kMaxiCodeLabel{"UPS MaxiCode Label", 19, 3, "DENSEMRK"};
constexpr int16_t kLeastWidth = 400;
// Indexed directly by the variant number, with entry 0 as a filler. A stock of 400 by 500 is too
// short for variant 1 and long enough for variant 2. A new variant needs an entry here, or
// validate reads past the end.
constexpr int16_t kLeastLength[] = {0, 600, 400};  // by variant

// The printer is checked before the stock, so a request with both wrong is answered with the
// printer status. A stock counts as known only when the lookup returns 1, and both minimums are
// inclusive.
int16_t validate(const ModuleCall& call) {
  const PrinterRequest printer = frame_read_printer(call.request);
  if (labelengine::lbl_is_label_printer(static_cast<uint16_t>(printer.printer)) == 0) return kStatusPrinterNotSupported;
  int16_t width = 0, length = 0;
  if (labelengine::lbl_stock_size(printer.stock, &width, &length) == 1 && width >= kLeastWidth &&
      length >= kLeastLength[call.variant])
    return 0;
  return kStatusStockNotSupported;
}

int16_t print(const ModuleCall& call) { return densemrk::print_bundle(call.variant, call.request, call.reply, call.host); }

// The two descriptions differ only in variant and variant name. validate and print serve both,
// telling them apart by call.variant.
constexpr ModuleDispatch kStandardLabel{.document = kMaxiCodeLabel,
                                        .stocks = {},
                                        .variant_name = kStandardVariant,
                                        .init_order = InitOrder::kBindThenAdopt,
                                        .variant = densemrk::kStandard,
                                        .validate = validate,
                                        .output = print};
constexpr ModuleDispatch kLabelWithoutAddresses{.document = kMaxiCodeLabel,
                                                .stocks = {},
                                                .variant_name = "MaxiCode only (no address)",
                                                .init_order = InitOrder::kBindThenAdopt,
                                                .variant = densemrk::kMaxiCodeOnly,
                                                .validate = validate,
                                                .output = print};

// Kept at namespace scope because module_resources stores a pointer into it, which has to stay
// valid as long as the module is loaded.
constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

}  // namespace

extern "C" {

// C linkage keeps the exported name exactly as written, and it has to match its string in
// module_ordinals.
API_EXPORT int16_t _STD(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kStandardLabel, m, q, r, s, h);
}
API_EXPORT int16_t _STDNOADD(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kLabelWithoutAddresses, m, q, r, s, h);
}

// A const object at namespace scope is local to its file unless declared extern, so the word is
// needed for the export. The entry with a null name ends the table and must stay last.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_STD"}, {2, "_STDNOADD"}, {0, nullptr}};

// The row of zeros ends the list, so new resources go in front of it.
extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};

}
