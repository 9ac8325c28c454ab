// Message 2's reading of the printer and the page-printer checks.
#include "formats/frame/printer_request.h"

#include <algorithm>

#include "formats/frame/frame_status.h"
#include "foundation/ipc/token_stubs.h"
#include "frame_tokens.h"

namespace fmtframe {
namespace {

// Reads the printer's properties from a request and checks them against what a document needs. An
// item the request leaves out reads as 0, so the checks need no separate test for absence. The
// first need that is not met decides the status.
constexpr int16_t kWholeNumber = 0;
constexpr int16_t kTruncate = 1;
constexpr int16_t kLastPagePrinter = 9999;

int16_t read_short(TokenList* request, int16_t id, uint32_t occurrence) {
  // The token library leaves the value alone for an absent item: start from nothing.
  int16_t value = 0;
  foundation::tok_get_short(request, id, occurrence, kWholeNumber, kTruncate, &value);
  return value;
}

}  // namespace

PrinterRequest frame_read_printer(TokenList* request) {
  PrinterRequest printer;
  printer.printer = read_short(request, tokens::kPrinter, 0);
  printer.stock = read_short(request, tokens::kStock, 0);
  printer.page_length = read_short(request, tokens::kPrintCommand, 0);
  // The print command token carries different properties by its occurrence: page length at 0, the
  // widths at 2 and 3, the pitch commands at 4. Occurrence 1 is not read here.
  printer.normal_width = read_short(request, tokens::kPrintCommand, 2);
  printer.compressed_width = read_short(request, tokens::kPrintCommand, 3);
  printer.pitch_commands = read_short(request, tokens::kPrintCommand, 4);
  return printer;
}

int16_t frame_check_page_printer(const PrinterRequest& printer, const PagePrinterNeeds& needs) {
  // An absent printer reads as 0 and is refused here, before its stock is looked at.
  if (printer.printer < 1 || printer.printer > kLastPagePrinter) return kStatusPrinterNotSupported;
  // An empty stock list means that the document takes any stock.
  if (!needs.stocks.empty() && std::find(needs.stocks.begin(), needs.stocks.end(), printer.stock) == needs.stocks.end())
    return kStatusStockNotSupported;
  if (printer.normal_width < needs.normal_width || printer.compressed_width < needs.compressed_width)
    return kStatusCommandNotSupported;
  // A page that is too short is reported as an unsuitable stock, and only once the widths have
  // passed.
  if (printer.page_length < needs.page_length) return kStatusStockNotSupported;
  return 0;
}

}  // namespace fmtframe
