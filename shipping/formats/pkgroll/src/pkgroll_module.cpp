// PKGROLL.FMT: the UPS pickup manifests of a closed day. Its three exports, one per document,
// hand their kind to one dispatcher.
#include <cstdint>

#include "fmtframe/day_document.h"
#include "fmtframe/document_description.h"
#include "fmtframe/frame_status.h"
#include "fmtframe/module_init.h"
#include "fmtframe/printer_request.h"
#include "foundation/base/file_checks.h"
#include "foundation/tables/fmt_contract.h"
#include "pkgroll/manifest_document.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace pkgroll {
namespace {

constexpr DocumentDescription kDocuments[] = {
    {"UPS Manifest", 1, 2, "PKGROLL"},
    {"UPS Hundredweight Manifest", 2, 2, "PKGROLCW"},
    {"UPS GroundSaver Manifest", 3, 2, "PKGROLGS"},
};
constexpr int16_t kPlainPaper[] = {7};
constexpr uint16_t kPrintOnlyWithMarker = 0x0200;  // shipper byte 386 bit 1
constexpr const char* kMarkerFile = "PKGROLL.DBG";

int16_t validate(int16_t kind, TokenList* request) {
  const int16_t width = kind == kHundredweightManifest ? kHundredweightWidth : kStandardWidth;
  return frame_check_page_printer(frame_read_printer(request), {kPlainPaper, 0, width, 0});
}

int16_t build(int16_t kind, TokenList* request, void** slot, void* host_data) {
  ManifestDocument& document = *frame_new_document<ManifestDocument>(slot);
  if (int16_t status = manifest_set_up(document, kind, request, static_cast<const foundation::FormatHostData*>(host_data));
      status != 0)
    return status;
  if ((document.shipper.zone_structure & kPrintOnlyWithMarker) != 0 && foundation::fio_exists(kMarkerFile) == 0)
    return kStatusNothingToPrint;
  return kind == kHundredweightManifest ? build_hundredweight_manifest(document) : build_standard_manifest(document);
}

}  // namespace

int16_t doc_manifest_dispatch(int16_t kind, int16_t message, TokenList* request, TokenList* reply, void** slot,
                              void* host_data) {
  switch (message) {
    case foundation::FMT_LIST:
      return frame_list_closed_days(request, reply, static_cast<const foundation::FormatHostData*>(host_data),
                                    foundation::kCarrierUps);
    case foundation::FMT_VALIDATE:
      return validate(kind, request);
    case foundation::FMT_BUILD:
      return build(kind, request, slot, host_data);
    case foundation::FMT_OUTPUT:
      return frame_send_page(static_cast<ManifestDocument*>(*slot), reply);
    case foundation::FMT_FREE:
      frame_free_document<ManifestDocument>(slot);
      return 0;
    case foundation::FMT_DESCRIBE:
      frame_describe(reply, kDocuments[kind - 1]);
      return 0;
    case foundation::FMT_STOCKS:
      return 0;
    case foundation::FMT_VARIANT:
      frame_add_variant(reply, kStandardVariant);
      return 0;
    case foundation::FMT_INIT:
      return frame_init(host_data, InitOrder::kAdoptThenBind);
    default:
      return kStatusInvalidCommand;
  }
}

}  // namespace pkgroll

namespace {
constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);
}

extern "C" {

API_EXPORT int16_t _UPSSTDMANIFEST(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return pkgroll::doc_manifest_dispatch(pkgroll::kStandardManifest, m, q, r, s, h);
}
API_EXPORT int16_t _UPSCWTMANIFEST(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return pkgroll::doc_manifest_dispatch(pkgroll::kHundredweightManifest, m, q, r, s, h);
}
API_EXPORT int16_t _UPSGSMANIFEST(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return pkgroll::doc_manifest_dispatch(pkgroll::kGroundSaverManifest, m, q, r, s, h);
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {
    {1, "_UPSSTDMANIFEST"}, {2, "_UPSCWTMANIFEST"}, {3, "_UPSGSMANIFEST"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};

}
