// PKGROLL.FMT: the UPS pickup manifests of a closed day. Its three exports, one per document,
// hand their kind to one dispatcher.
#include <cstdint>

#include "formats/frame/frame_status.h"
#include "formats/frame/module_dispatch.h"
#include "formats/frame/printer_request.h"
#include "foundation/base/file_checks.h"
#include "foundation/tables/fmt_contract.h"
#include "pkgroll/manifest_document.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace pkgroll {
namespace {

// Connects three exported entry points to one set of handlers, which tell the documents apart by
// their kind. An export passes its kind to doc_manifest_dispatch, which picks the matching entry
// of kModules and leaves the message to frame_dispatch. The entry carries the kind as its variant,
// and validate and build read it back from the call. The tables at the end list the exports and
// the module's resource.
constexpr int16_t kPlainPaper[] = {7};
constexpr uint16_t kPrintOnlyWithMarker = 0x0200;  // shipper byte 386 bit 1
constexpr const char* kMarkerFile = "PKGROLL.DBG";

int16_t validate(const ModuleCall& call) {
  // The GroundSaver manifest shares the standard width; only the hundredweight one has its own.
  const int16_t width = call.variant == kHundredweightManifest ? kHundredweightWidth : kStandardWidth;
  return frame_check_page_printer(frame_read_printer(call.request), {kPlainPaper, 0, width, 0});
}

int16_t build(const ModuleCall& call) {
  ManifestDocument& document = *frame_new_document<ManifestDocument>(call.slot);
  // The set-up fills in the shipper, so it has to succeed before the zone_structure flag is read
  // below.
  if (int16_t status = manifest_set_up(document, call.variant, call.request, call.host); status != 0) return status;
  // With the flag set, the document is built only if the marker file exists; with the flag clear,
  // the file is not looked for.
  if ((document.shipper.zone_structure & kPrintOnlyWithMarker) != 0 && foundation::fio_exists(kMarkerFile) == 0)
    return kStatusNothingToPrint;
  // The GroundSaver kind also goes to build_standard_manifest, which separates the two by
  // document.kind.
  return call.variant == kHundredweightManifest ? build_hundredweight_manifest(document)
                                                : build_standard_manifest(document);
}

constexpr ModuleDispatch manifest_module(const DocumentDescription& document, int16_t kind) {
  return {.document = document,
          .stocks = {},
          .variant_name = kStandardVariant,
          .init_order = InitOrder::kAdoptThenBind,
          .variant = kind,
          .list = frame_list_days_handler<foundation::kCarrierUps>,
          .validate = validate,
          .build = build,
          .output = frame_page_handler<ManifestDocument>,
          .free = frame_free_handler<ManifestDocument>};
}

// By kind.
constexpr ModuleDispatch kModules[] = {
    manifest_module({"UPS Manifest", 1, 2, "PKGROLL"}, kStandardManifest),
    manifest_module({"UPS Hundredweight Manifest", 2, 2, "PKGROLCW"}, kHundredweightManifest),
    manifest_module({"UPS GroundSaver Manifest", 3, 2, "PKGROLGS"}, kGroundSaverManifest),
};

}  // namespace

int16_t doc_manifest_dispatch(int16_t kind, int16_t message, TokenList* request, TokenList* reply, void** slot,
                              void* host_data) {
  // kind counts from 1 and is not checked here, so it must be 1 to 3, and the order of kModules
  // must follow the kind constants.
  return frame_dispatch(kModules[kind - 1], message, request, reply, slot, host_data);
}

}  // namespace pkgroll

namespace {
// Held at namespace scope because module_resources keeps a pointer to its bytes.
constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);
}

extern "C" {

// C linkage keeps the exported names free of C++ mangling, so they agree with the strings in
// module_ordinals.
API_EXPORT int16_t _UPSSTDMANIFEST(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return pkgroll::doc_manifest_dispatch(pkgroll::kStandardManifest, m, q, r, s, h);
}
API_EXPORT int16_t _UPSCWTMANIFEST(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return pkgroll::doc_manifest_dispatch(pkgroll::kHundredweightManifest, m, q, r, s, h);
}
API_EXPORT int16_t _UPSGSMANIFEST(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return pkgroll::doc_manifest_dispatch(pkgroll::kGroundSaverManifest, m, q, r, s, h);
}

// extern is needed because a const object at namespace scope otherwise has internal linkage. The
// zero entry with a null name closes the list.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {
    {1, "_UPSSTDMANIFEST"}, {2, "_UPSCWTMANIFEST"}, {3, "_UPSGSMANIFEST"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};

}
