// EXPROLL.FMT: the DHL manifest of a closed day (document 3, TYPE 2), in spool pages of 132
// columns on plain paper.
#include "formats/frame/frame_status.h"
#include "formats/frame/module_dispatch.h"
#include "formats/frame/printer_request.h"
#include "manifest.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

// Ties the manifest to the frame's dispatcher. The exported function passes its arguments
// unchanged to frame_dispatch with kModule, whose handlers list the carrier's days, check the
// printer, and build, output and free the document. build creates the Manifest in the call's slot,
// where the later handlers find it.
constexpr DocumentDescription kManifest{"DHL Manifest", 3, 2, "EXPROLL"};
constexpr int16_t kPlainPaper[] = {7};

// Checks against the same kReportWidth that build_manifest gives the spool, so the accepted width
// and the written width change together.
int16_t validate(const ModuleCall& call) {
  return frame_check_page_printer(frame_read_printer(call.request), {kPlainPaper, 0, exproll::kReportWidth, 0});
}

int16_t build(const ModuleCall& call) {
  return exproll::build_manifest(*frame_new_document<exproll::Manifest>(call.slot), call.request, call.host);
}

// The output and free handlers must name the type that build puts in the slot, here
// exproll::Manifest.
constexpr ModuleDispatch kModule{.document = kManifest,
                                 .stocks = {},
                                 .variant_name = kStandardVariant,
                                 .init_order = InitOrder::kBindThenAdopt,
                                 .list = frame_list_days_handler<foundation::kCarrierDhl>,
                                 .validate = validate,
                                 .build = build,
                                 .output = frame_page_handler<exproll::Manifest>,
                                 .free = frame_free_handler<exproll::Manifest>};

constexpr auto kModuleId = frame_module_id(foundation::kCarrierDhl);

}  // namespace

extern "C" {

API_EXPORT int16_t _DHLMANIFEST(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

// The zero row ends the table; new entries go before it.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_DHLMANIFEST"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
