// The lines of the shipping slip.
#include "perilslp/shipping_slip.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "formats/frame/field_text.h"
#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "formats/frame/printer_request.h"
#include "formats/frame/reply_items.h"
#include "foundation/base/blank_text.h"
#include "foundation/base/postal_phone.h"
#include "foundation/base/text_fields.h"
#include "foundation/base/text_wrap.h"
#include "pkgperil/hazardous_item.h"
#include "pkgroll/shipper_copy.h"
#include "ups/data/ups_package_record.h"

namespace perilslp {
namespace {

using namespace fmtframe;

// Answers a slip request for one package. print_shipping_slip reads the package, its shipper and
// its hazardous item in turn and returns a status at the first thing that rules a slip out. Only
// after check_item has passed does add_lines write the form, from top to bottom, so a refused
// request gets no lines from here. The stock picks the column widths, the printer picks how the
// top of the form is reached.
constexpr int16_t kStatusNotAllowed = 160;  // "Hazardous Materials not allowed"
constexpr int16_t kStatusNoNumber = 176;    // "Invalid Hazardous Materials Identification Number"
constexpr int16_t kStatusNoClass = 177;     // "Invalid DOT Hazard Class"
constexpr int16_t kStatusNoLabel = 178;     // "Invalid DOT Diamond Label Type"
constexpr int16_t kStatusNoName = 179;      // "Invalid Hazardous Materials DOT Shipping Name"
constexpr int16_t kNewForm = 1;
constexpr int16_t kFormFeedLine = 2;
constexpr int16_t kLinePrinter = 5;  // fed to the slip line by line
constexpr size_t kNameWidth = 39;
constexpr int kNameLines = 3;

int16_t check_item(const ups::UpsHazardousItem& item) {
  // The order decides the status when several fields are blank: the name comes before the class
  // and the label although its number, 179, is the highest. An item with a blank class and a blank
  // label gets 177.
  if (foundation::txt_is_blank(item.hazid) != 0) return kStatusNoNumber;
  if (foundation::txt_is_blank(item.name) != 0) return kStatusNoName;
  if (foundation::txt_is_blank(item.hazclass) != 0) return kStatusNoClass;
  if (foundation::txt_is_blank(item.label) != 0) return kStatusNoLabel;
  return 0;
}

// The number boxes of the newer slips: characters 4 to 6 and 8 to 10 of the shipper number in
// every other position, a hyphen between the groups on the 4/93 slip; empty on the 6/91 slip. An
// account shorter than that leaves its boxes blank.
std::string number_boxes(const foundation::UpsShipperRecord& shipper, int16_t stock) {
  if (stock == kStock691) return "";
  // The two groups take positions 0, 2, 4 and 8, 10, 12, with 6 between them for the hyphen.
  // Account 9876543210 gives 6 5 4 and 2 1 0; its seventh character, 3, is skipped.
  std::string boxes(14, ' ');
  const std::string account = frame_field_text(shipper.account);  // no byte after its terminator
  auto take = [&](size_t at) { return at < account.size() ? account[at] : ' '; };
  for (size_t n = 0; n < 3; ++n) {
    boxes[2 * n] = take(3 + n);
    boxes[8 + 2 * n] = take(7 + n);
  }
  if (stock == kStock493) boxes[6] = '-';
  return boxes;
}

void add_lines(TokenList* reply, const UpsPackageRecord& package, const ups::UpsHazardousItem& item,
               const foundation::UpsShipperRecord& shipper, const PrinterRequest& printer) {
  // Printer 5 gets a run of line feed commands, six on the 4/93 slip and seven on the others.
  // Other printers get a single new form command.
  if (printer.printer == kLinePrinter)
    frame_add_command(reply, kFormFeedLine, printer.stock == kStock493 ? 6 : 7);
  else
    frame_add_command(reply, kNewForm);
  char phone[32];
  // The number is formatted in place, so it is first copied into a buffer with room for the added
  // punctuation.
  foundation::str_copy_max(phone, frame_field_text(shipper.hazardous_phone).c_str(), sizeof phone - 1);
  foundation::txt_format_phone(phone, 2, sizeof phone);
  // The fixed width of 14 pads the empty boxes of the 6/91 slip with blanks, so the phone starts
  // after 23 characters on every stock.
  frame_add_line(reply, "      %14.14s   %s", number_boxes(shipper, printer.stock).c_str(), phone);
  frame_add_blank(reply);
  const char* name = item.name;
  // The cursor moves on with each piece, and three lines go out however short the name is, which
  // keeps the fields below at their height. Text beyond the third piece is not printed.
  for (int n = 0; n < kNameLines; ++n) {
    char piece[kNameWidth + 1];
    foundation::txt_wrap_next(&name, kNameWidth, piece);
    frame_add_line(reply, "   %s", piece);
    frame_add_blank(reply);
  }
  // The class is both padded and cut to its width, so a long one cannot push the identification
  // number aside. The number follows 34 characters on kStock691, which has no packing group, 31 on
  // kStock1292 and 28 on the rest.
  switch (printer.stock) {
    case kStock691:
      frame_add_line(reply, "   %-29.29s  %s", item.hazclass, item.hazid);
      break;
    case kStock1292:
      frame_add_line(reply, "   %-27.27s %-8.8s %-4.4s", item.hazclass, item.hazid, item.group);
      break;
    default:
      frame_add_line(reply, "   %-24.24s %-8.8s  %-4.4s", item.hazclass, item.hazid, item.group);
      break;
  }
  frame_add_blank(reply);
  switch (printer.stock) {
    case kStock691:
      frame_add_line(reply, "   %-7.7s  %s", item.mass, item.label);
      break;
    case kStock1292:
      frame_add_line(reply, "   %-7.7s %s", item.mass, item.label);
      break;
    default:
      frame_add_line(reply, "   %-7.7s    %s", item.mass, item.label);
      break;
  }
  // Only the 4/93 slip goes on to the consignee and the row of X. The city is cut at 15 characters
  // but not padded, so the comma follows it directly.
  if (printer.stock == kStock493) {
    frame_add_blank(reply);
    frame_add_line(reply, "   %-21.21s %-.15s, %s", frame_field_text(package.consignee.company).c_str(),
                   frame_field_text(package.consignee.city).c_str(), frame_field_text(package.consignee.state).c_str());
    frame_add_blank(reply, 4);
    frame_add_line(reply, "                                 XXXXXXXXXXX");
  }
  frame_add_command(reply, kNewForm);
}

}  // namespace

int16_t print_shipping_slip(TokenList* request, TokenList* reply, const foundation::FormatHostData* host) {
  TransactionItemPtr tree;
  if (int16_t status = frame_read_requested_package(request, host, tree); status != 0) return status;
  const auto package = frame_package_record<UpsPackageRecord>(*tree);
  // An unflagged package ends here, before the shipper is looked up, so it gets this status even
  // if the shipper could not be found.
  if (package.haz == 0) return kStatusNothingToPrint;
  const uint8_t* record = nullptr;
  if (int16_t status = frame_find_shipper(host, nullptr, package.shipper_id, &record); status != 0) return status;
  const foundation::UpsShipperRecord shipper = pkgroll::copy_shipper(record);
  ups::UpsHazardousItem item{};
  // The shipper's flag is tested first, so the item is not read for a shipper without hazardous
  // materials. A flagged package whose item cannot be read gets the same status.
  if (shipper.hazardous == 0 || !pkgperil::read_hazardous_item(*host->transactions, *tree, &item))
    return kStatusNotAllowed;
  if (int16_t status = check_item(item); status != 0) return status;
  add_lines(reply, package, item, shipper, frame_read_printer(request));
  return 0;
}

}  // namespace perilslp
