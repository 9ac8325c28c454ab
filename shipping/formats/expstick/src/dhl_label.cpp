// The label's fields.
#include "dhl_label.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "block_letters.h"
#include "formats/frame/form_grid.h"
#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "formats/frame/printer_request.h"
#include "foundation/base/date.h"
#include "foundation/base/decimal_text.h"
#include "foundation/base/memory.h"
#include "foundation/ipc/address_stubs.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/dhl_package_record.h"
#include "foundation/tables/dhl_shipper_record.h"
#include "foundation/tables/shipper_address.h"
#include "foundation/tables/shipper_table.h"

namespace expstick {
namespace {

using foundation::DhlPackageRecord;
using namespace fmtframe;

// Answers a print request for one DHL package with a single page of text at fixed positions.
// print_label looks up the package and the shipper first and adds nothing to the reply until both
// are found, so a refused request leaves no half-built page. It then queues the printer's advance,
// fills a FormGrid through the small put helpers, emits the grid into the reply and ends with one
// more print command. Rows count from 1, and the address blocks end at column 40 so that the
// fields from column 43 on can share their rows.
constexpr int16_t kPrintCommand = 154;
constexpr uint16_t kRows = 32;
constexpr uint16_t kColumns = 80;
constexpr int kAddressLines = 7;
constexpr int kAddressWidth = 35;

template <size_t N>
std::string text_of(const char (&field)[N]) {
  // A field filled to its last byte has no NUL, so the length is bounded by N.
  return std::string(field, strnlen(field, N));
}

void put_text(FormGrid& grid, int row, int column, int width, const std::string& text) {
  grid_put(grid, row, column, width, kGridText, 0, kGridLeft, 0, text.c_str());
}

void put_address(FormGrid& grid, int row, const AddressRecord* address, uint32_t flags) {
  // Seven lines of 35 characters, each with its NUL, take 252 bytes, plus one spare; the zero fill
  // makes lines that are not written read as empty strings.
  char buffer[kAddressLines * (kAddressWidth + 1) + 1] = {};
  foundation::na_fmt_addr(address, kAddressLines, kAddressWidth, buffer, flags);
  const char* at = buffer;
  // The lines lie one behind the other, so stepping past a NUL reaches the next; the block takes
  // rows row to row + 6, which is 6 to 12 for the consignee.
  for (int line = 0; line < kAddressLines; ++line, at += std::strlen(at) + 1) put_text(grid, row + line, 6, kAddressWidth, at);
}

void command(TokenList* reply, int16_t code) { foundation::tok_add_short(reply, kPrintCommand, 0, code); }

// Print command 4, the printer's advance to the label, print command 5.
void put_advance(int16_t model, TokenList* reply) {
  command(reply, 4);
  // Models 1, 5 and 8 get 10, 12 or 17 feed commands; for another model count stays 0 and a single
  // command 1 replaces them, so model 3 receives 4, 1, 5.
  const int count = model == 1 ? 10 : model == 5 ? 12 : model == 8 ? 17 : 0;
  if (count == 0) command(reply, 1);
  for (int n = 0; n < count; ++n) command(reply, 2);
  command(reply, 5);
}

std::string service_marks(const DhlPackageRecord& package) {
  std::string marks;
  // One mark covers either Saturday flag or both. With the three marks set the text is 28
  // characters long, within the 34 of its field.
  if (package.saturday_delivery != 0 || package.saturday_pickup != 0) marks += "->>_SATURDAY_<<-  ";
  if (package.proof_of_delivery != 0) marks += "POD  ";
  if (package.declared_value != 0) marks += "INS  ";
  return marks;
}

void put_block_letters(FormGrid& grid, const std::string& station) {
  char* rows = nullptr;
  const int count = render_block_letters(station.c_str(), &rows);
  const char* at = rows;
  for (int row = 0; row < count; ++row, at += std::strlen(at) + 1) put_text(grid, 15 + row, 6, 18, at);
  // The pointer at walks inside this block, so the release has to follow the last row.
  foundation::mem_free(rows);
}

}  // namespace

int16_t print_label(TokenList* request, TokenList* reply, const foundation::FormatHostData* host) {
  TransactionItemPtr tree;
  if (int16_t status = frame_read_requested_package(request, host, tree); status != 0) return status;
  const auto package = frame_package_record<DhlPackageRecord>(*tree);
  if (package.piece_listing == 0) return kStatusNothingToPrint;
  const uint8_t* record = nullptr;
  if (int16_t status = frame_find_shipper(host, nullptr, package.shipper_id, &record); status != 0) return status;
  foundation::DhlShipperRecord shipper{};
  // Bounded by the table's record size, so a shorter record is not read past its end and the
  // fields it lacks stay zero.
  std::memcpy(&shipper, record, std::min<size_t>(host->shippers->record_size, sizeof shipper));

  put_advance(frame_read_printer(request).printer, reply);
  FormGrid grid;
  grid_create(grid, kRows, kColumns);
  put_text(grid, 3, 6, 35, text_of(package.reference));
  put_address(grid, 6, reinterpret_cast<const AddressRecord*>(&package.consignee),
              _KMRNA_FF_INC_COMPANY | _KMRNA_FF_INC_CONTACT | _KMRNA_FF_INC_ADDRESS | _KMRNA_FF_INC_POSTALCODE |
                  _KMRNA_FF_INC_COUNTRY);
  char date[foundation::kDateTextSize];
  foundation::date_format(5, package.ship_date, nullptr, date, sizeof date);
  put_text(grid, 8, 44, 8, date);
  put_text(grid, 8, 58, 1, "1");
  char weight[32], pounds[48];
  // Weight is in thousandths of a pound and is rounded up to hundredths: 2500 gives 250, printed
  // as 2.50 lbs., and 2501 gives 251.
  foundation::num_format_decimals(weight, sizeof weight, (static_cast<int64_t>(package.weight) + 9) / 10, 2);
  std::snprintf(pounds, sizeof pounds, "%s lbs.", weight);
  put_text(grid, 8, 67, 10, pounds);
  if (package.dim_weight != 0) {
    grid_put(grid, 9, 67, 5, kGridLong, 0, kGridLeft, 0, &package.dim_weight);
    put_text(grid, 9, 72, 4, "DmWt");
  }
  put_text(grid, 11, 43, 34, service_marks(package));
  put_block_letters(grid, text_of(package.destination));
  put_text(grid, 19, 25, 16,
           package.packaging == foundation::kDhlPackagingLetter ? "EXPRESS DOCUMENT" : "DOCUMENT");
  const AddressRecord address = foundation::shp_address_record(shipper.head);
  put_address(grid, 24, &address,
              _KMRNA_FF_INC_COMPANY | _KMRNA_FF_INC_CONTACT | _KMRNA_FF_INC_ADDRESS | _KMRNA_FF_INC_POSTALCODE |
                  _KMRNA_FF_INC_PHONE);
  put_text(grid, 27, 43, 34, "----------------------------------");
  put_text(grid, 28, 43, 15, "AIRBILL NUMBER");
  put_text(grid, 28, 59, 10, text_of(package.airbill));  // the whole ten digits
  put_text(grid, 29, 43, 15, "SHIPPER ACCOUNT");
  put_text(grid, 29, 59, 9, text_of(shipper.account));
  put_text(grid, 31, 34, 6, "Origin");
  put_text(grid, 32, 35, 3, text_of(shipper.airport));
  grid_emit(grid, reply);
  grid_free(grid);
  command(reply, 1);
  return 0;
}

}  // namespace expstick
