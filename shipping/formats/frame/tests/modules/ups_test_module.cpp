// TFRAMEUPS.FMT, a UPS module on the frame for the bench's tests, with four documents:
//   1 a day listing (TYPE 2): one line per package of a closed day, in spool pages;
//   2 a COD tag (TYPE 1): the package's COD amount, 180 for a package without COD;
//   3 bundle labels (TYPE 3): one line per package of the shipment, along the bundle walk;
//   4 a grid form (TYPE 1): a page of rows and columns filled from the request, fields as 9001
//     "row|column|width|kind|decimals|alignment|zero|value", marks as 9002 "row|code", the size
//     from 53 LENGTH (rows) and 89 WIDTH (columns).
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/frame/day_document.h"
#include "formats/frame/document_description.h"
#include "formats/frame/form_grid.h"
#include "formats/frame/frame_status.h"
#include "formats/frame/module_init.h"
#include "formats/frame/package_reads.h"
#include "formats/frame/printer_request.h"
#include "foundation/base/decimal_text.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tm/tm_packages.h"
#include "foundation/tm/tm_records.h"
#include "platform/export.h"
#include "platform/module_tables.h"
#include "ups/data/ups_package_items.h"

using namespace fmtframe;
using foundation::FormatHostData;
using foundation::tok_add_short;
using foundation::tok_add_string;

namespace {

// Answers the messages for four test documents, each behind an exported entry that forwards to its
// own message switch. A switch first offers the message to common_message and handles what that
// leaves over. The day listing lives in the slot between messages: it is built, sent and freed by
// separate calls, in that order. The other three ignore the slot and write their whole output into
// the reply on FMT_OUTPUT.
constexpr int16_t kData = 153;
constexpr int16_t kPrintCommand = 154;
constexpr int16_t kField = 9001;
constexpr int16_t kMark = 9002;

const FormatHostData* host_of(void* host_data) { return static_cast<const FormatHostData*>(host_data); }

// The answers every document gives alike.
bool common_message(int16_t message, TokenList* reply, void* host_data, const DocumentDescription& description,
                    std::span<const StockDescription> stocks, int16_t* status) {
  *status = 0;
  // The return value tells the caller whether the message was answered, and *status is then what
  // the caller returns. On false the caller goes on to its own switch. Of the answers here,
  // FMT_INIT alone can carry a nonzero status.
  switch (message) {
    case foundation::FMT_DESCRIBE:
      frame_describe(reply, description);
      return true;
    case foundation::FMT_STOCKS:
      frame_add_stocks(reply, stocks);
      return true;
    case foundation::FMT_VARIANT:
      frame_add_variant(reply, kStandardVariant);
      return true;
    case foundation::FMT_INIT:
      *status = frame_init(host_data, InitOrder::kAdoptThenBind);
      return true;
    default:
      return false;
  }
}

// --- 1: the day listing ------------------------------------------------------------------------

constexpr DocumentDescription kDayListing{"Test Day Listing", 41, 2, "TDAYLIST"};
// The stock number 7 has to agree with kPlainStock, the list that FMT_VALIDATE hands to the
// printer check.
constexpr StockDescription kPlainPaper[] = {{"Plain Paper", "PLAIN", 7, 11000, 14875}};
constexpr int16_t kPlainStock[] = {7};
constexpr int kListingWidth = 132;
constexpr int kListingLines = 20;

// Adds a count of the packages written to the frame's day document, which brings the day and the
// spool. The count makes the first package open a page and tells an empty day from a printed one.
struct DayListing : DayDocument {
  int packages = 0;
};

// Lets the compiler check the arguments against the format. Parameters count from 1, so the format
// is 2 and the variable arguments start at 3.
bool write_line(DayListing& listing, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats straight into the spool's own line buffer and then writes that line. Text longer than
// kSpoolLineSize - 1 characters is cut and still written.
bool write_line(DayListing& listing, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(spool_line_buffer(listing.spool), kSpoolLineSize, format, arguments);
  va_end(arguments);
  return spool_write_line(listing.spool) == 1;
}

// Opens the day, then the spool, then writes one line per package, with a heading on each page.
// Any step that fails ends the build with its status.
int16_t build_listing(DayListing& listing, TokenList* request) {
  if (int16_t status = frame_open_day(request, foundation::kCarrierUps, ups::ups_item_types(), listing); status != 0)
    return status;
  if (int16_t status = frame_open_spool(listing, 2, kListingLines, 2, kListingWidth); status != 0) return status;
  TransactionItemPtr tree;
  uint32_t position = 0;
  // ok turns 0 at the end of the day and also on a failed read, so last_status has to be looked at
  // after the loop to tell the two apart.
  for (int ok = trn_get_from(listing.day, tree, position); ok; ok = trn_get_next(listing.day, tree, position)) {
    const auto package = frame_package_record<UpsPackageRecord>(*tree);
    // The zero count opens page 1 before the first line. Because pages are opened here and not
    // before the loop, a day without packages gets no heading.
    if (listing.packages == 0 || spool_page_full(listing.spool)) {
      if (spool_new_page(listing.spool) != 1 || spool_control_line(listing.spool, 6) != 1) return kStatusWriteFailed;
      // The empty string padded to 132 - 16 - 9 = 107 characters pushes the page number to the
      // right edge. The title takes 16 characters, and 9 are kept for "PAGE " and a number of up
      // to four digits. A changed title needs a changed 16.
      if (!write_line(listing, "TEST DAY LISTING%*sPAGE %d", kListingWidth - 16 - 9, "", listing.spool.page))
        return kStatusWriteFailed;
    }
    char weight[24];
    foundation::num_format_decimals(weight, sizeof weight, package.weight, 3);
    // The company is both padded and cut to 30 characters, so the weight column stays in place.
    // With an msn of up to 9 digits and a weight of up to 12 characters the line is 9 + 2 + 30 + 1
    // + 12 = 54 wide.
    if (!write_line(listing, "%9d  %-30.30s %12s", package.msn, package.consignee.company, weight))
      return kStatusWriteFailed;
    ++listing.packages;
  }
  // This comes before the empty test, so a day whose first read fails reports that status and not
  // kStatusNothingToPrint.
  if (listing.day.last_status != 0) return static_cast<int16_t>(listing.day.last_status);
  if (listing.packages == 0) return kStatusNothingToPrint;
  // One more spool_new_page follows the last package, without a heading, and its failure fails the
  // build as well.
  return spool_new_page(listing.spool) == 1 ? 0 : kStatusWriteFailed;
}

int16_t day_listing(int16_t message, TokenList* request, TokenList* reply, void** slot, void* host_data) {
  int16_t status = 0;
  if (common_message(message, reply, host_data, kDayListing, kPlainPaper, &status)) return status;
  switch (message) {
    case foundation::FMT_LIST:
      return frame_list_closed_days(request, reply, host_of(host_data), foundation::kCarrierUps);
    case foundation::FMT_VALIDATE:
      // Passes the same kListingWidth that the spool is opened with, so the printer check and the
      // layout change together.
      return frame_check_page_printer(frame_read_printer(request), {kPlainStock, 0, kListingWidth, 40});
    case foundation::FMT_BUILD:
      // Nothing here frees the document when the build fails; it stays in the slot until FMT_FREE.
      return build_listing(*frame_new_document<DayListing>(slot), request);
    case foundation::FMT_OUTPUT:
      // Takes the slot's pointer as a DayListing without a check, so FMT_BUILD must have filled
      // the same slot first.
      return frame_send_page(static_cast<DayListing*>(*slot), reply);
    case foundation::FMT_FREE:
      frame_free_document<DayListing>(slot);
      return 0;
    default:
      return kStatusInvalidCommand;
  }
}

// --- 2: the COD tag ----------------------------------------------------------------------------

constexpr DocumentDescription kCodTag{"Test COD Tag", 42, 1, "TCODTAG"};
constexpr StockDescription kTagStocks[] = {{"Plain Paper", "PLAIN", 7, 11000, 8500},
                                           {"Test COD Tag (5/95)", "COD TAG", 1005, 4000, 8500}};
// Must list the same numbers as kTagStocks, here 7 and 1005: one table is what the document
// offers, the other what validation accepts.
constexpr int16_t kTagStockIds[] = {7, 1005};

// Reads the package and its shipper before adding the first item, so a refused request gets no
// part of a tag. The shipper comes from the package's shipper_id, not from the request.
int16_t print_cod_tag(TokenList* request, TokenList* reply, const FormatHostData* host) {
  int32_t msn = 0;
  if (int16_t status = frame_request_msn(request, 0, &msn); status != 0) return status;
  TransactionItemPtr tree;
  if (int16_t status = frame_read_package(host, msn, tree); status != 0) return status;
  const auto package = frame_package_record<UpsPackageRecord>(*tree);
  if (package.cod_amount == 0) return kStatusNothingToPrint;
  const uint8_t* record = nullptr;
  if (int16_t status = frame_find_shipper(host, nullptr, package.shipper_id, &record); status != 0) return status;
  foundation::ShipperHead shipper{};
  // Copies the head out of the raw record bytes, which avoids reading them through a ShipperHead
  // pointer of unknown alignment. It relies on the head standing at the start of the record.
  std::memcpy(&shipper, record, sizeof shipper);
  char amount[24], line[80];
  foundation::num_format_decimals(amount, sizeof amount, package.cod_amount, 2);
  tok_add_short(reply, kPrintCommand, 0, 1);
  tok_add_string(reply, kData, "COLLECT ON DELIVERY");
  tok_add_string(reply, kData, shipper.company);
  tok_add_string(reply, kData, package.consignee.company);
  std::snprintf(line, sizeof line, "AMOUNT %s", amount);
  tok_add_string(reply, kData, line);
  // The precision stops the read after 18 characters, so a tracking number that fills 18
  // characters needs no terminator.
  std::snprintf(line, sizeof line, "TRACKING %.18s", package.tracknbr);
  tok_add_string(reply, kData, line);
  return 0;
}

int16_t cod_tag(int16_t message, TokenList* request, TokenList* reply, void**, void* host_data) {
  int16_t status = 0;
  if (common_message(message, reply, host_data, kCodTag, kTagStocks, &status)) return status;
  switch (message) {
    case foundation::FMT_VALIDATE:
      return frame_check_page_printer(frame_read_printer(request), {kTagStockIds, 40, 0, 0});
    case foundation::FMT_OUTPUT:
      return print_cod_tag(request, reply, host_of(host_data));
    // The tag keeps nothing between messages, so these have no work, yet they must succeed where
    // an unknown message is refused.
    case foundation::FMT_LIST:
    case foundation::FMT_BUILD:
    case foundation::FMT_FREE:
      return 0;
    default:
      return kStatusInvalidCommand;
  }
}

// --- 3: the bundle labels ----------------------------------------------------------------------

constexpr DocumentDescription kBundleLabels{"Test Bundle Labels", 43, 3, "TBUNDLE"};

// Called back by trn_walk_bundle for a package of the bundle. The user pointer is the reply that
// print_bundle passed in, so the cast must match that call.
uint16_t label_one(TransactionItem& tree, int16_t position, void* user) {
  const auto package = frame_package_record<UpsPackageRecord>(tree);
  char line[80];
  // The second package of three, for example, gives "2 OF 3 " and then the tracking number.
  std::snprintf(line, sizeof line, "%hd OF %hd %.18s", position, package.package_m, package.tracknbr);
  tok_add_string(static_cast<TokenList*>(user), kData, line);
  return 0;
}

int16_t print_bundle(TokenList* request, TokenList* reply, const FormatHostData* host) {
  int32_t bundle = 0;
  if (int16_t status = frame_request_bundle(request, &bundle); status != 0) return status;
  // The order matters: host is tested before its transactions member is read.
  if (host == nullptr || host->transactions == nullptr) return kStatusUnexpectedContent;
  // The walk learns where package_m lies from its byte offset and hands reply on to label_one. Its
  // result becomes the status; labels added before an error stay in the reply.
  return static_cast<int16_t>(
      trn_walk_bundle(*host->transactions, bundle, offsetof(UpsPackageRecord, package_m), label_one, reply));
}

int16_t bundle_labels(int16_t message, TokenList* request, TokenList* reply, void**, void* host_data) {
  int16_t status = 0;
  if (common_message(message, reply, host_data, kBundleLabels, {}, &status)) return status;
  switch (message) {
    case foundation::FMT_VALIDATE:
      // The empty braces leave each requirement at its default, in line with the empty stock list
      // given to common_message.
      return frame_check_page_printer(frame_read_printer(request), {});
    case foundation::FMT_OUTPUT:
      return print_bundle(request, reply, host_of(host_data));
    case foundation::FMT_LIST:
    case foundation::FMT_BUILD:
    case foundation::FMT_FREE:
      return 0;
    default:
      return kStatusInvalidCommand;
  }
}

// --- 4: the grid form --------------------------------------------------------------------------

constexpr DocumentDescription kGridForm{"Test Grid Form", 44, 1, "TGRID"};
constexpr StockDescription kFormStock[] = {{"Test Form (1/99)", "FORM", 1000, 11000, 8500}};
constexpr int16_t kFormStockIds[] = {1000};

// "row|column|width|kind|decimals|alignment|zero|value": the number fields, then the value.
void put_field(FormGrid& grid, const char* description) {
  long numbers[7] = {};
  const char* at = description;
  // Each of the seven numbers must be followed by '|', or the whole field is dropped. From
  // "2|10|8|1|0|0|0|abc" the loop stores 2, 10, 8, 1, 0, 0, 0 and leaves at on "abc". An empty
  // number, as in "2||8", reads as 0.
  for (long& number : numbers) {
    char* end = nullptr;
    number = std::strtol(at, &end, 10);
    if (*end != '|') return;
    at = end + 1;
  }
  const auto kind = static_cast<int16_t>(numbers[3]);
  // Both numeric readings are made up front so that value can point at a local of the right size.
  // Text that is not a number gives 0.
  const int16_t short_value = static_cast<int16_t>(std::atol(at));
  const int32_t long_value = static_cast<int32_t>(std::atol(at));
  // The kind decides what value points at: a short, a long, or for any other kind the text itself.
  // As the value comes last it may hold '|' characters of its own; "A|B" stays whole.
  const void* value = kind == kGridShort ? static_cast<const void*>(&short_value)
                      : kind == kGridLong ? static_cast<const void*>(&long_value)
                                          : static_cast<const void*>(at);
  grid_put(grid, static_cast<int>(numbers[0]), static_cast<int>(numbers[1]), static_cast<int>(numbers[2]), kind,
           static_cast<int16_t>(numbers[4]), static_cast<int16_t>(numbers[5]), static_cast<int16_t>(numbers[6]), value);
}

int16_t print_grid(TokenList* request, TokenList* reply) {
  // Starting at 0 makes a size that the calls below do not set fail the range test.
  int16_t rows = 0, columns = 0;
  foundation::tok_get_short(request, 53, 0, 0, 1, &rows);
  foundation::tok_get_short(request, 89, 0, 0, 1, &columns);
  // Must precede the casts to uint16_t, which would turn -1 into 65535.
  if (rows < 1 || columns < 1) return kStatusInvalidCommand;
  FormGrid grid;
  grid_create(grid, static_cast<uint16_t>(rows), static_cast<uint16_t>(columns));
  const char* text = nullptr;
  // n is the index of the item among those with this id, and a result of 0 ends the list. Fields
  // go in before marks.
  for (uint32_t n = 0; foundation::tok_get_string(request, kField, n, &text) != 0; ++n) put_field(grid, text);
  for (uint32_t n = 0; foundation::tok_get_string(request, kMark, n, &text) != 0; ++n) {
    int row = 0, code = 0;
    // A mark counts only when both numbers are read: "4|7" marks row 4 with code 7, while "4"
    // alone is skipped.
    if (std::sscanf(text, "%d|%d", &row, &code) == 2) grid_mark(grid, row, static_cast<int16_t>(code));
  }
  // The reply is filled from the grid, so this has to come before grid_free.
  grid_emit(grid, reply);
  grid_free(grid);
  return 0;
}

int16_t grid_form(int16_t message, TokenList* request, TokenList* reply, void**, void* host_data) {
  int16_t status = 0;
  if (common_message(message, reply, host_data, kGridForm, kFormStock, &status)) return status;
  switch (message) {
    case foundation::FMT_VALIDATE:
      return frame_check_page_printer(frame_read_printer(request), {kFormStockIds, 0, 0, 0});
    case foundation::FMT_OUTPUT:
      // No host data is passed on, because the size, fields and marks all come from the request.
      return print_grid(request, reply);
    case foundation::FMT_LIST:
    case foundation::FMT_BUILD:
    case foundation::FMT_FREE:
      return 0;
    default:
      return kStatusInvalidCommand;
  }
}

// module_resources points into this array, so it must last as long as the module; at namespace
// scope it has static storage.
constexpr auto kModuleId = frame_module_id(foundation::kCarrierUps);

}  // namespace

extern "C" {

API_EXPORT int16_t _TESTDAYLIST(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return day_listing(m, q, r, s, h);
}
API_EXPORT int16_t _TESTCODTAG(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return cod_tag(m, q, r, s, h);
}
API_EXPORT int16_t _TESTBUNDLE(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return bundle_labels(m, q, r, s, h);
}
API_EXPORT int16_t _TESTGRID(int16_t m, TokenList* q, TokenList* r, void** s, void* h) {
  return grid_form(m, q, r, s, h);
}

// Each name has to match an exported function above letter for letter, as no compiler check ties
// the strings to them. The zero entry closes the table, which carries no count.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {
    {1, "_TESTDAYLIST"}, {2, "_TESTCODTAG"}, {3, "_TESTBUNDLE"}, {4, "_TESTGRID"}, {0, nullptr}};

// A const object at namespace scope has internal linkage in C++, so without extern the table would
// not be visible outside.
extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};

}
