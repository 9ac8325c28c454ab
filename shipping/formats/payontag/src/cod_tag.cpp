// The lines of the COD tag.
#include "cod_tag.h"

#include <cstdio>
#include <string>

#include "formats/frame/field_text.h"
#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "formats/frame/printer_request.h"
#include "formats/frame/reply_items.h"
#include "foundation/base/blank_text.h"
#include "foundation/base/date.h"
#include "foundation/base/payment_types.h"
#include "foundation/base/text_fields.h"
#include "pkgroll/cents_text.h"
#include "pkgroll/shipper_copy.h"
#include "ups/data/ups_package_record.h"

namespace payontag {
namespace {

using namespace fmtframe;

// Turns one package into a fixed sequence of printer commands and text lines. print_cod_tag makes
// every check first and then hands the package, its shipper and the printer to add_lines, which
// uses the small helpers for the advance, the amount and the payment text. Places on the form come
// from the order of the lines and the spaces in their formats, so a line left out moves everything
// below it.
constexpr int16_t kStatusIncompleteRecipient = 34;  // "Need complete recipient information for CODs"
constexpr int16_t kNewForm = 1;
constexpr int16_t kFormFeedLine = 2;
constexpr int16_t kCompressedPitch = 7;
constexpr int16_t kNormalPitch = 5;
constexpr int kPaymentWidth = 23;
constexpr uint16_t kCashOnly = 1;
constexpr int kDocumentDate = 5;

bool blank(const std::string& text) { return foundation::txt_is_blank(text.c_str()) != 0; }

// The advance to the tag: line feeds on the printers fed line by line, else a new form.
void add_advance(TokenList* reply, int16_t printer) {
  // Printer 5 gets kFormFeedLine eight times and printer 9 twice; any other number gets a single
  // kNewForm.
  if (printer == 5)
    frame_add_command(reply, kFormFeedLine, 8);
  else if (printer == 9)
    frame_add_command(reply, kFormFeedLine, 2);
  else
    frame_add_command(reply, kNewForm);
}

// The amount "%6lu.%02lu", centred in 9 characters.
std::string cod_amount(uint32_t cents) {
  char amount[40], out[40];
  // The cast is needed because a class object passed through "..." is not converted to text. The
  // temporary lives until the end of this statement, so its text is copied in time.
  std::snprintf(amount, sizeof amount, "%s", static_cast<const char*>(pkgroll::Cents(cents, 6)));
  // 12345 cents arrive as "   123.45" and leave as " 123.45  ": the digits are centred afresh, not
  // kept flush right.
  return foundation::txt_center(out, amount, 9);
}

// The text the consignee may pay with: the package's own when it has one, else its payment types.
std::string payment_text(const UpsPackageRecord& package) {
  const std::string own = frame_field_text(package.cod_inst);
  if (!blank(own)) return own;
  // One more than the width, for the terminator. Type 0x0A names two payment types that do not fit
  // together, and the text ends at "Cashiers Check / Money".
  char types[kPaymentWidth + 1];
  foundation::txt_payment_types(static_cast<uint16_t>(package.cod_type), types, kPaymentWidth);
  return types;
}

void add_lines(TokenList* reply, const UpsPackageRecord& package, const foundation::UpsShipperRecord& shipper,
               int16_t printer) {
  const foundation::ShipperHead& head = shipper.head;
  const StandardAddressRecord& consignee = package.consignee;
  const std::string control = frame_field_text(package.cod_num);
  const bool alternate = package.cod_alt != 0;
  add_advance(reply, printer);
  frame_add_command(reply, kCompressedPitch);
  frame_add_line(reply, "      %s", shipper.account);
  frame_add_command(reply, kNormalPitch);
  frame_add_blank(reply);
  frame_add_line(reply, "           %s", head.company);
  frame_add_line(reply, "           %s", head.address1);
  frame_add_line(reply, "           %s", head.address2);
  frame_add_line(reply, "           %s, %s", head.city, head.state);
  const std::string amount = cod_amount(static_cast<uint32_t>(package.cod_amount));
  frame_add_line(reply, "                       %10.10s    %9s       %9s", head.postal, amount.c_str(), amount.c_str());
  frame_add_blank(reply);
  // Both branches write exactly one line, so the date and consignee below keep their places with
  // or without a control number.
  if (alternate)
    frame_add_line(reply, "           %-20.20s **************     %-12.12s", control.c_str(), control.c_str());
  else
    frame_add_blank(reply);
  frame_add_blank(reply);
  char date[foundation::kDateTextSize];
  foundation::date_format(kDocumentDate, package.ship_date, nullptr, date, sizeof date);
  // The string from payment_text is a temporary that lasts until the call returns, which is long
  // enough for its c_str().
  frame_add_line(reply, "             %-23.23s  %-8s       %-8s", payment_text(package).c_str(), date, date);
  frame_add_blank(reply);
  // The mark needs cod_type to equal kCashOnly; another value, such as 0x0A, leaves its place
  // empty.
  frame_add_line(reply, "           %-35.35s      %s", frame_field_text(consignee.contact).c_str(),
                 package.cod_type == kCashOnly ? "X" : "");
  frame_add_line(reply, "           %-35.35s", frame_field_text(consignee.company).c_str());
  const char* stars = alternate ? "************" : "";
  frame_add_line(reply, "           %-35.35s     %s", frame_field_text(consignee.address1).c_str(), stars);
  // Written even when address2 is empty, to keep the city on its own line.
  frame_add_line(reply, "           %-35.35s     %s", frame_field_text(consignee.address2).c_str(), stars);
  frame_add_line(reply, "           %s, %s  %s", frame_field_text(consignee.city).c_str(),
                 frame_field_text(consignee.state).c_str(), frame_field_text(consignee.postal).c_str());
  frame_add_command(reply, kNewForm);
}

}  // namespace

int16_t print_cod_tag(TokenList* request, TokenList* reply, const foundation::FormatHostData* host) {
  TransactionItemPtr tree;
  if (int16_t status = frame_read_requested_package(request, host, tree); status != 0) return status;
  const auto package = frame_package_record<UpsPackageRecord>(*tree);
  // Tested before the address, so a package with neither a COD amount nor a city gives
  // kStatusNothingToPrint.
  if (package.cod_amount == 0) return kStatusNothingToPrint;
  const StandardAddressRecord& consignee = package.consignee;
  // Text of spaces alone counts as blank too. The contact, company, second address line and postal
  // code may be empty.
  if (blank(frame_field_text(consignee.address1)) || blank(frame_field_text(consignee.city)) ||
      blank(frame_field_text(consignee.state)))
    return kStatusIncompleteRecipient;
  const uint8_t* record = nullptr;
  if (int16_t status = frame_find_shipper(host, nullptr, package.shipper_id, &record); status != 0) return status;
  // The first write to the reply; each refusal above returns before it.
  add_lines(reply, package, pkgroll::copy_shipper(record), frame_read_printer(request).printer);
  return 0;
}

}  // namespace payontag
