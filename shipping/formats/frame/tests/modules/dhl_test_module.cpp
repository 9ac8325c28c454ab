// TFRAMEDHL.FMT, a DHL module on the frame for the bench's tests: an airbill (TYPE 5) on a grid
// of 16 rows of 80 columns for the packages of the repeated 256 MSN, with their pieces, weights,
// declared values and the first package's customs description and commodity codes. A package
// that lists its pieces by airbill (field 148) takes no airbill: 180.
#include <cstdio>
#include <cstring>

#include "formats/frame/document_description.h"
#include "formats/frame/form_grid.h"
#include "formats/frame/frame_status.h"
#include "formats/frame/module_init.h"
#include "formats/frame/package_reads.h"
#include "formats/frame/printer_request.h"
#include "foundation/base/text_wrap.h"
#include "foundation/tables/dhl_package_record.h"
#include "foundation/tables/dhl_shipper_record.h"
#include "foundation/tm/tm_packages.h"
#include "foundation/tm/tm_request_shipments.h"
#include "platform/export.h"
#include "platform/module_tables.h"

using namespace fmtframe;
using foundation::DhlPackageRecord;
using foundation::DhlShipperRecord;
using foundation::FormatHostData;

namespace {

constexpr DocumentDescription kAirbill{"Test Airbill", 45, 5, "TAIRBILL"};
constexpr StockDescription kAirbillStocks[] = {{"Test Airbill (1/99)", "AIRBILL", 9001, 11000, 8500},
                                               {"Test Airbill Pre-addressed (1/99)", "PRE-ADDR", 9003, 11000, 8500}};
constexpr int16_t kAirbillStockIds[] = {9001, 9003};
constexpr uint16_t kRows = 16;
constexpr uint16_t kColumns = 80;
constexpr int kDescriptionWidth = 30;

struct Totals {
  int16_t pieces = 0;
  int32_t weight = 0;
  int32_t declared = 0;
};

void put_text(FormGrid& grid, int row, int column, int width, const char* text) {
  grid_put(grid, row, column, width, kGridText, 0, kGridLeft, 0, text);
}

// The first package's customs description, wrapped into two rows, and its first commodity's
// Schedule B number.
void put_contents(FormGrid& grid, const TransactionFile& file, TransactionItem& first) {
  TransactionItem* item = nullptr;
  if (trn_get_item(file, first, kItemTypeExportDetail, &item)) {
    const auto detail = trn_item_data<ExportDetailData>(*item);
    char text[sizeof detail.package_description + 1] = {};
    std::memcpy(text, detail.package_description, sizeof detail.package_description);
    const char* cursor = text;
    char piece[kDescriptionWidth + 1];
    for (int row = 10; row <= 11 && foundation::txt_wrap_next(&cursor, kDescriptionWidth, piece); ++row)
      put_text(grid, row, 3, kDescriptionWidth, piece);
  }
  item = nullptr;
  if (trn_get_item(file, first, kItemTypeCommodityLine, &item)) {
    const auto line = trn_item_data<CommodityLineData>(*item);
    char code[sizeof line.harmonized_code + 1] = {};
    std::memcpy(code, line.harmonized_code, sizeof line.harmonized_code);
    put_text(grid, 12, 3, 15, code);
  }
}

int16_t print_airbill(TokenList* request, TokenList* reply, const FormatHostData* host) {
  const uint32_t count = frame_count_msns(request);
  if (count == 0) return kStatusInvalidCommand;
  TransactionItemPtr first;
  Totals totals;
  const DhlShipperRecord* shipper = nullptr;
  for (uint32_t n = 0; n < count; ++n) {
    int32_t msn = 0;
    frame_request_msn(request, n, &msn);
    TransactionItemPtr tree;
    if (int16_t status = frame_read_package(host, msn, tree); status != 0) return status;
    const auto package = frame_package_record<DhlPackageRecord>(*tree);
    if (n == 0) {
      const uint8_t* record = nullptr;
      if (int16_t status = frame_find_shipper(host, nullptr, package.shipper_id, &record); status != 0) return status;
      shipper = reinterpret_cast<const DhlShipperRecord*>(record);
      if (package.piece_listing != 0) return kStatusNothingToPrint;
      first = std::move(tree);
    }
    ++totals.pieces;
    totals.weight += package.weight;
    totals.declared += package.declared_value;
  }
  const auto package = frame_package_record<DhlPackageRecord>(*first);
  FormGrid grid;
  grid_create(grid, kRows, kColumns);
  grid_mark(grid, 1, 1);
  put_text(grid, 1, 60, 11, package.airbill);
  put_text(grid, 3, 3, 30, shipper->head.company);
  put_text(grid, 3, 40, 10, shipper->account);
  put_text(grid, 4, 40, 4, shipper->airport);
  put_text(grid, 6, 3, 29, package.consignee.company);
  put_text(grid, 7, 3, 29, package.consignee.contact);
  put_text(grid, 7, 40, 21, package.consignee.phone);
  put_text(grid, 8, 3, 4, package.destination);
  grid_put(grid, 8, 40, 4, kGridShort, 0, kGridRight, 1, &totals.pieces);
  grid_put(grid, 8, 50, 10, kGridLong, 3, kGridRight, 0, &totals.weight);
  grid_put(grid, 8, 65, 8, kGridLong, 0, kGridRight, 0, &totals.declared);
  put_contents(grid, *host->transactions, *first);
  grid_mark(grid, 16, 2);
  grid_emit(grid, reply);
  grid_free(grid);
  return 0;
}

int16_t airbill(int16_t message, TokenList* request, TokenList* reply, void**, void* host_data) {
  switch (message) {
    case foundation::FMT_LIST:
    case foundation::FMT_BUILD:
    case foundation::FMT_FREE:
      return 0;
    case foundation::FMT_VALIDATE:
      return frame_check_page_printer(frame_read_printer(request), {kAirbillStockIds, 80, 0, 42});
    case foundation::FMT_OUTPUT:
      return print_airbill(request, reply, static_cast<const FormatHostData*>(host_data));
    case foundation::FMT_DESCRIBE:
      frame_describe(reply, kAirbill);
      return 0;
    case foundation::FMT_STOCKS:
      frame_add_stocks(reply, kAirbillStocks);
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

API_EXPORT int16_t _TESTAIRBILL(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return airbill(m, q, r, s, h);
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_TESTAIRBILL"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};

}
