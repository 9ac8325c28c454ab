// The first walk: the bundle's count and weight, and from its first package the shipper, the
// ship-from and ship-to blocks and the shipment number.
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/frame/field_text.h"
#include "formats/frame/package_reads.h"
#include "foundation/base/blank_text.h"
#include "foundation/base/text_fields.h"
#include "foundation/ipc/address_stubs.h"
#include "kmrnaadt/name_address.h"
#include "maxi_fields.h"
#include "maxi_print_job.h"
#include "ups/data/ups_package_record.h"
#include "ups/rating/ups_services.h"

namespace densemrk {
namespace {

constexpr int kAddressLines = 4;
constexpr int16_t kEarlyAm = 24;

// Blank texts are skipped without using up a line, so the block has no gaps. Once kBlockLines
// lines are filled, further ones are dropped without an error, which makes the order of the calls
// decide what is kept.
void add_line(AddressBlock& block, const std::string& text) {
  if (block.count == kBlockLines || foundation::txt_is_blank(text.c_str())) return;
  foundation::str_copy_max(block.line[block.count++], text.c_str(), kLineLength);
}

// A stored text, read no further than its field.
template <size_t N>
void add_field(AddressBlock& block, const char (&field)[N]) {
  add_line(block, fmtframe::frame_field_text(field));
}

// An unknown country gives "", which add_line then leaves out.
const char* country_name(int16_t country) {
  const CountryRow* row = foundation::na_get_country_info(-1, country, nullptr, nullptr);
  return row != nullptr ? row->name : "";
}

// Service 24 shows the contact and no company. Other domestic services show the company alone, and
// other international ones show both, with the country as last line.
void fill_ship_from(AddressBlock& block, const foundation::ShipperHead& shipper, int16_t service) {
  const bool international = !ups::ups_is_domestic_service(service);
  if (international || service == kEarlyAm) add_field(block, shipper.contact);
  if (service != kEarlyAm) add_field(block, shipper.company);
  add_field(block, shipper.phone);
  add_field(block, shipper.address1);
  add_field(block, shipper.address2);
  char line[96];
  // The precisions cut the city to 26 characters and the postal code to 5, so "40213-1234" prints
  // as "40213".
  std::snprintf(line, sizeof line, "%-.26s %s %-5.5s", fmtframe::frame_field_text(shipper.city).c_str(),
                fmtframe::frame_field_text(shipper.state).c_str(), fmtframe::frame_field_text(shipper.postal).c_str());
  add_line(block, line);
  if (international) add_line(block, country_name(shipper.country));
}

void fill_ship_to(AddressBlock& block, const UpsPackageRecord& package) {
  const StandardAddressRecord& to = package.consignee;
  add_field(block, to.contact);
  if (ups::ups_is_domestic_service(package.service)) {
    add_field(block, to.phone);
    add_field(block, to.company);
  } else {
    add_field(block, to.company);
    // The phone is tested before the prefix is added, because "PHONE: " with nothing behind it
    // would no longer count as blank and would take up a line.
    const std::string phone = fmtframe::frame_field_text(to.phone);
    if (!foundation::txt_is_blank(phone.c_str())) add_line(block, "PHONE: " + phone);
  }
  // Room for four lines with their NULs and one more NUL to end the list. The loop below steps
  // from line to line by text length plus one and stops at an empty or blank line.
  char lines[kAddressLines * (kLineLength + 1) + 1] = {};
  foundation::na_fmt_addr(reinterpret_cast<const AddressRecord*>(&to), kAddressLines, kLineLength, lines,
                          _KMRNA_FF_INC_ADDRESS | _KMRNA_FF_INC_POSTALCODE);
  for (const char* line = lines; *line != '\0' && !foundation::txt_is_blank(line); line += std::strlen(line) + 1)
    add_line(block, line);
  if (!ups::ups_is_domestic_service(package.service)) add_line(block, country_name(to.country_id));
}

// Capitals, without "," and ".".
void clean_block(AddressBlock& block) {
  for (int n = 0; n < block.count; ++n) {
    // The line is compacted in place, which works because the write position never overtakes the
    // read position: "St. Paul, MN" becomes "ST PAUL MN".
    char* to = block.line[n];
    for (const char* from = block.line[n]; *from != '\0'; ++from)
      if (*from != ',' && *from != '.') *to++ = *from;
    *to = '\0';
    foundation::txt_upper(block.line[n]);
  }
}

int16_t collect_first(MaxiPrintJob& job, const UpsPackageRecord& package) {
  const uint8_t* record = nullptr;
  if (int16_t status = fmtframe::frame_find_shipper(job.host, nullptr, package.shipper_id, &record); status != 0)
    return status;
  // The shipper is copied into the job, so the second walk can use it without looking it up again.
  std::memcpy(&job.shipper, record, sizeof job.shipper);
  fill_ship_from(job.ship_from, job.shipper.head, package.service);
  fill_ship_to(job.ship_to, package);
  clean_block(job.ship_from);
  clean_block(job.ship_to);
  if (!ups::ups_is_domestic_service(package.service)) {
    // The length is bounded by the field, since a tracking number that fills it has no NUL behind
    // it.
    const std::string tracking(package.tracknbr, strnlen(package.tracknbr, sizeof package.tracknbr));
    foundation::str_copy_max(job.shipment_number, ups_shipment_number(tracking).c_str(), sizeof job.shipment_number - 1);
  }
  return 0;
}

}  // namespace

// Positions start at 1, and only the first package supplies addresses and shipment number. If that
// fails, its status is returned before the package is counted. Packages of weight 5 and 7 leave a
// count of 2 and a total of 12.
uint16_t collect_package(TransactionItem& item, int16_t position, void* user) {
  auto& job = *static_cast<MaxiPrintJob*>(user);
  const auto package = fmtframe::frame_package_record<UpsPackageRecord>(item);
  if (position == 1)
    if (int16_t status = collect_first(job, package); status != 0) return static_cast<uint16_t>(status);
  ++job.packages;
  job.total_weight += package.weight;
  return 0;
}

}  // namespace densemrk
