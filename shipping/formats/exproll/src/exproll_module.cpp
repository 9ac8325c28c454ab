// EXPROLL.FMT: the DHL manifest of a closed day (document 3, TYPE 2), in spool pages of 132
// columns on plain paper.
#include "fmtframe/day_document.h"
#include "fmtframe/document_description.h"
#include "fmtframe/frame_status.h"
#include "fmtframe/module_init.h"
#include "fmtframe/printer_request.h"
#include "manifest.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

constexpr DocumentDescription kManifest{"DHL Manifest", 3, 2, "EXPROLL"};
constexpr int16_t kPlainPaper[] = {7};

const foundation::FormatHostData* host_of(void* host_data) {
  return static_cast<const foundation::FormatHostData*>(host_data);
}

int16_t manifest(int16_t message, TokenList* request, TokenList* reply, void** slot, void* host_data) {
  switch (message) {
    case foundation::FMT_LIST:
      return frame_list_closed_days(request, reply, host_of(host_data), foundation::kCarrierDhl);
    case foundation::FMT_VALIDATE:
      return frame_check_page_printer(frame_read_printer(request), {kPlainPaper, 0, exproll::kReportWidth, 0});
    case foundation::FMT_BUILD:
      return exproll::build_manifest(*frame_new_document<exproll::Manifest>(slot), request, host_of(host_data));
    case foundation::FMT_OUTPUT:
      return frame_send_page(static_cast<exproll::Manifest*>(*slot), reply);
    case foundation::FMT_FREE:
      frame_free_document<exproll::Manifest>(slot);
      return 0;
    case foundation::FMT_DESCRIBE:
      frame_describe(reply, kManifest);
      return 0;
    case foundation::FMT_STOCKS:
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

API_EXPORT int16_t _DHLMANIFEST(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return manifest(m, q, r, s, h);
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_DHLMANIFEST"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
