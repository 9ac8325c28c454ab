// PKGPERIL.FMT: the shipper's certification for hazardous materials of a closed UPS day.
#include <cstdint>

#include "fmtframe/day_document.h"
#include "fmtframe/document_description.h"
#include "fmtframe/frame_status.h"
#include "fmtframe/module_init.h"
#include "fmtframe/printer_request.h"
#include "foundation/tables/fmt_contract.h"
#include "pkgperil/certification.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

constexpr DocumentDescription kCertification{"UPS Shipper's Certification for Hazardous Materials", 13, 2, "PKGPERIL"};
constexpr int16_t kPlainPaper[] = {7};
constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

int16_t certification(int16_t message, TokenList* request, TokenList* reply, void** slot, void* host_data) {
  const auto* host = static_cast<const foundation::FormatHostData*>(host_data);
  switch (message) {
    case foundation::FMT_LIST:
      return frame_list_closed_days(request, reply, host, foundation::kCarrierUps);
    case foundation::FMT_VALIDATE:
      return frame_check_page_printer(frame_read_printer(request),
                                      {kPlainPaper, 0, pkgperil::kCertificationWidth, 0});
    case foundation::FMT_BUILD:
      return pkgperil::certification_build(*frame_new_document<pkgperil::CertificationDocument>(slot), request, host);
    case foundation::FMT_OUTPUT:
      return frame_send_page(static_cast<pkgperil::CertificationDocument*>(*slot), reply);
    case foundation::FMT_FREE:
      frame_free_document<pkgperil::CertificationDocument>(slot);
      return 0;
    case foundation::FMT_DESCRIBE:
      frame_describe(reply, kCertification);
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

}  // namespace

extern "C" {

API_EXPORT int16_t _PKGPERILMANIFEST(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return certification(m, q, r, s, h);
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_PKGPERILMANIFEST"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};

}
