// PKGPERIL.FMT: the shipper's certification for hazardous materials of a closed UPS day.
#include <cstdint>

#include "formats/frame/module_dispatch.h"
#include "formats/frame/printer_request.h"
#include "foundation/tables/fmt_contract.h"
#include "pkgperil/certification.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

using pkgperil::CertificationDocument;

// The bench test for the five modules expects this entry as "UPS Shipper's Certification for
// Hazardous Materials|13|2|PKGPERIL" among the enumerated documents, so a change here has to be
// made there too.
constexpr DocumentDescription kCertification{"UPS Shipper's Certification for Hazardous Materials", 13, 2, "PKGPERIL"};
constexpr int16_t kPlainPaper[] = {7};
constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

// Stock 7 is the one entry of the stock list. In the bench test a printer with 132 compressed
// columns is answered 123, stock 0 gives 84 and printer 0 gives 85, the printer being checked
// ahead of the stock.
int16_t validate(const ModuleCall& call) {
  return frame_check_page_printer(frame_read_printer(call.request), {kPlainPaper, 0, pkgperil::kCertificationWidth, 0});
}

// The document goes into the slot before the build fills it, so a build that answers 180 still
// leaves a document there for the free handler to release.
int16_t build(const ModuleCall& call) {
  return pkgperil::certification_build(*frame_new_document<CertificationDocument>(call.slot), call.request, call.host);
}

// The output and free handlers must name the same document type that build puts in the slot.
constexpr ModuleDispatch kModule{.document = kCertification,
                                 .stocks = {},
                                 .variant_name = kStandardVariant,
                                 .init_order = InitOrder::kAdoptThenBind,
                                 .list = frame_list_days_handler<foundation::kCarrierUps>,
                                 .validate = validate,
                                 .build = build,
                                 .output = frame_page_handler<CertificationDocument>,
                                 .free = frame_free_handler<CertificationDocument>};

}  // namespace

extern "C" {

API_EXPORT int16_t _PKGPERILMANIFEST(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

// The name must match the exported function's, and the entry with 0 and a null name ends the
// table. Without extern a const array at namespace scope would have internal linkage.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_PKGPERILMANIFEST"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
