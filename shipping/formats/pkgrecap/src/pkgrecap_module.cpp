// PKGRECAP.FMT: the UPS summary manifest of a closed day.
#include <cstdint>

#include "formats/frame/frame_status.h"
#include "formats/frame/module_dispatch.h"
#include "formats/frame/printer_request.h"
#include "foundation/tables/fmt_contract.h"
#include "pkgrecap/summary_document.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

// Exports one entry point that hands each message, with its token lists, slot and host pointer, to
// the frame's dispatcher along with a constant table of handlers. Listing, output and freeing are
// frame templates, while the printer check and the build are written here. The build creates a
// SummaryDocument in the call's slot, and the output and free handlers are instantiated for that
// same type, so the three must change together.
constexpr DocumentDescription kSummaryManifest{"UPS Summary Manifest", 18, 2, "PKGRECAP"};
constexpr int16_t kPlainPaper[] = {7};
constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

int16_t validate(const ModuleCall& call) {
  return frame_check_page_printer(frame_read_printer(call.request), {kPlainPaper, 0, 0, 0});
}

int16_t build(const ModuleCall& call) {
  return pkgrecap::summary_build(*frame_new_document<pkgrecap::SummaryDocument>(call.slot), call.request, call.host);
}

constexpr ModuleDispatch kModule{.document = kSummaryManifest,
                                 .stocks = {},
                                 .variant_name = kStandardVariant,
                                 .init_order = InitOrder::kAdoptThenBind,
                                 .list = frame_list_days_handler<foundation::kCarrierUps>,
                                 .validate = validate,
                                 .build = build,
                                 .output = frame_page_handler<pkgrecap::SummaryDocument>,
                                 .free = frame_free_handler<pkgrecap::SummaryDocument>};

}  // namespace

extern "C" {

API_EXPORT int16_t _PKGRECAPMANIFEST(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

// The row with 0 and a null name closes the table, so a new ordinal goes above it.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_PKGRECAPMANIFEST"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};

}
