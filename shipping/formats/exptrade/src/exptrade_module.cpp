// EXPTRADE.FMT: DHL commercial invoices on plain paper (document 6, TYPE 5) for the packages the
// request names, one per airbill number, in spool pages of 80 columns.
#include "commercial_invoice.h"
#include "formats/frame/document_description.h"
#include "formats/frame/frame_status.h"
#include "formats/frame/module_dispatch.h"
#include "formats/frame/printer_request.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;

namespace {

constexpr DocumentDescription kInvoice{"DHL Commercial Invoice", 6, 5, "DHLCOMMINV"};
// The only stock accepted: a request with another 117 STOCK, or with none (read as 0), is answered
// 84, unless its printer has already failed with 85.
constexpr int16_t kPlainPaper[] = {7};

int16_t validate(const ModuleCall& call) {
  return frame_check_page_printer(frame_read_printer(call.request), {kPlainPaper, 0, 0, 0});
}

// The document goes into the slot before build_invoices runs, so a build that fails halfway still
// leaves message 5 something to release.
int16_t build(const ModuleCall& call) {
  return exptrade::build_invoices(*frame_new_document<exptrade::CommercialInvoices>(call.slot), call.request, call.host);
}

// With no list handler, message 1 answers 0 and adds nothing. The empty stocks likewise add
// nothing to message 7, although validate does insist on a stock.
constexpr ModuleDispatch kModule{.document = kInvoice,
                                 .stocks = {},
                                 .variant_name = kStandardVariant,
                                 .init_order = InitOrder::kBindThenAdopt,
                                 .validate = validate,
                                 .build = build,
                                 .output = frame_page_handler<exptrade::CommercialInvoices>,
                                 .free = frame_free_handler<exptrade::CommercialInvoices>};

constexpr auto kModuleId = frame_module_id(foundation::kCarrierDhl);

}  // namespace

extern "C" {

API_EXPORT int16_t _DHLCOMMINV(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return frame_dispatch(kModule, m, q, r, s, h);
}

// A const at namespace scope has internal linkage by default, so extern is needed to export the
// table. The zero entry ends it.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_DHLCOMMINV"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};
}
