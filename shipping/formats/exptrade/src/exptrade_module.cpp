// EXPTRADE.FMT: DHL commercial invoices on plain paper (document 6, TYPE 5) for the packages the
// request names, one per airbill number, in spool pages of 80 columns.
#include "commercial_invoice.h"
#include "fmtframe/document_description.h"
#include "fmtframe/frame_status.h"
#include "fmtframe/module_init.h"
#include "fmtframe/printer_request.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

constexpr DocumentDescription kInvoice{"DHL Commercial Invoice", 6, 5, "DHLCOMMINV"};
constexpr int16_t kPlainPaper[] = {7};

int16_t invoice(int16_t message, TokenList* request, TokenList* reply, void** slot, void* host_data) {
  switch (message) {
    case foundation::FMT_LIST:
    case foundation::FMT_STOCKS:
      return 0;
    case foundation::FMT_VALIDATE:
      return frame_check_page_printer(frame_read_printer(request), {kPlainPaper, 0, 0, 0});
    case foundation::FMT_BUILD:
      return exptrade::build_invoices(*frame_new_document<exptrade::CommercialInvoices>(slot), request,
                                      static_cast<const foundation::FormatHostData*>(host_data));
    case foundation::FMT_OUTPUT:
      return frame_send_page(static_cast<exptrade::CommercialInvoices*>(*slot), reply);
    case foundation::FMT_FREE:
      frame_free_document<exptrade::CommercialInvoices>(slot);
      return 0;
    case foundation::FMT_DESCRIBE:
      frame_describe(reply, kInvoice);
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

API_EXPORT int16_t _DHLCOMMINV(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return invoice(m, q, r, s, h);
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_DHLCOMMINV"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
