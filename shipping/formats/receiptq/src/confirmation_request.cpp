// The lines of the delivery confirmation request.
#include "confirmation_request.h"

#include <string>

#include "formats/frame/field_text.h"
#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "formats/frame/printer_request.h"
#include "formats/frame/reply_items.h"
#include "pkgroll/shipper_copy.h"
#include "ups/data/ups_package_record.h"

namespace receiptq {
namespace {

using namespace fmtframe;

// These values are command numbers in the reply, and the tests spell them out as items such as <1>
// and <7>, so changing one changes the output they compare.
constexpr int16_t kNewForm = 1;
constexpr int16_t kFormFeedLine = 2;
constexpr int16_t kCompressedPitch = 7;
constexpr int16_t kNormalPitch = 5;

void add_lines(TokenList* reply, const UpsPackageRecord& package, const foundation::UpsShipperRecord& shipper,
               const PrinterRequest& printer) {
  const std::string number = frame_field_text(package.aod_num);
  // The flag alone decides whether the number is printed; the text of the number is not tested for
  // being empty.
  const bool numbered = package.aod_alt != 0;
  // Printer 5 is moved to the form's start by 34 single line feeds, the others by one new-form
  // command.
  if (printer.printer == 5)
    frame_add_command(reply, kFormFeedLine, 34);
  else
    frame_add_command(reply, kNewForm);
  // The shipper number in the compressed pitch where the printer takes the pitch commands.
  if (printer.pitch_commands != 0) {
    frame_add_command(reply, kCompressedPitch);
    frame_add_line(reply, "    %s", shipper.account);
    // Without the return to normal pitch, the lines below would stay compressed and miss their
    // columns on the form.
    frame_add_command(reply, kNormalPitch);
  } else {
    frame_add_line(reply, "        %s", shipper.account);
  }
  frame_add_blank(reply, 2);
  // A blank line takes the number's place, so the lines below keep their position on the
  // pre-printed form.
  if (numbered)
    frame_add_line(reply, "               %s", number.c_str());
  else
    frame_add_blank(reply);
  frame_add_blank(reply, 7);
  if (package.aod_sig != 0) frame_add_line(reply, "       XX");
  frame_add_blank(reply, 14);
  // The first copy is padded and cut to 11 characters, so the second starts at the same column
  // whatever the number's length: 1 + 11 + 9 = 21 characters before it.
  if (numbered) frame_add_line(reply, " %-11.11s         %s", number.c_str(), number.c_str());
  frame_add_command(reply, kNewForm);
}

}  // namespace

int16_t print_confirmation_request(TokenList* request, TokenList* reply, const foundation::FormatHostData* host) {
  TransactionItemPtr tree;
  if (int16_t status = frame_read_requested_package(request, host, tree); status != 0) return status;
  const auto package = frame_package_record<UpsPackageRecord>(*tree);
  // Tested before the shipper lookup, so a package without delivery confirmation gets this status
  // even when its shipper could not be found.
  if (package.aod == 0) return kStatusNothingToPrint;
  const uint8_t* record = nullptr;
  if (int16_t status = frame_find_shipper(host, nullptr, package.shipper_id, &record); status != 0) return status;
  // Lines are added only after every lookup has succeeded, and record is read only once the lookup
  // has returned 0.
  add_lines(reply, package, pkgroll::copy_shipper(record), frame_read_printer(request));
  return 0;
}

}  // namespace receiptq
