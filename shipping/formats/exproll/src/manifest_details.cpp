// The manifest's shipment detail: one block per shipment of the package list.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/base/file_io.h"
#include "foundation/base/package_list.h"
#include "foundation/ipc/address_stubs.h"
#include "foundation/tables/dhl_package_record.h"
#include "foundation/tm/tm_records.h"
#include "manifest.h"

namespace exproll {

// Turns the sorted package list into shipment blocks and adds up the manifest's totals on the way.
// write_details reads the list one record ahead, collects the packages that share a key, has
// gather sum them and write_block print them. write_block also adds each shipment to
// shipment_totals and service_totals, which the closing total and the later pages read. The names
// are indexed by ManifestType, so their order must follow that enum.
const char* const kTypeNames[kShipmentTypes + kServiceTypes] = {
    "DOCUMENT",       "WORLDWIDE PACKAGE", "EXPRESS DOCUMENT",   "PACKAGE CHARGE",
    "SATURDAY DEL",   "INSURANCE",         "SIGNATURE/POD SERV", "DELIVERY DUTY PAID"};
const char* const kTypeCodes[kShipmentTypes] = {"DOC", "WPX", "EXP"};

namespace {

using foundation::DhlPackageRecord;

constexpr int kAddressLines = 5;
constexpr int kAddressWidth = 30;

struct ServiceLine {
  int type;
  std::string name;
  long amount;
};

// What a block prints of a shipment's packages.
struct ShipmentBlock {
  std::vector<DhlPackageRecord> packages;  // in the list's order
  int type = kTypeWorldwidePackage;
  long real_weight = 0;  // pounds
  long dim_weight = 0;
  long net = 0;
  std::vector<ServiceLine> services;
  std::vector<std::string> address;
};

// Judged by the first package alone. Packaging is tested before service, so a letter with service
// 1 is an express document and not a document.
int shipment_type(const DhlPackageRecord& first) {
  if (first.packaging == foundation::kDhlPackagingLetter) return kTypeExpressDocument;
  if (first.service == 1 || first.documents != 0) return kTypeDocument;
  return kTypeWorldwidePackage;
}

std::vector<std::string> consignee_lines(const DhlPackageRecord& first) {
  // Room for five lines of 30 characters, each with its zero byte, and one zero byte more, so the
  // walk below meets an empty string even after a full fifth line.
  char buffer[kAddressLines * (kAddressWidth + 1) + 1] = {};
  foundation::na_fmt_addr(reinterpret_cast<const AddressRecord*>(&first.consignee), kAddressLines, kAddressWidth,
                          buffer,
                          _KMRNA_FF_INC_COMPANY | _KMRNA_FF_INC_ADDRESS | _KMRNA_FF_INC_POSTALCODE |
                              _KMRNA_FF_INC_COUNTRY);
  std::vector<std::string> lines;
  // The lines stand one behind another in the buffer; the first empty one ends the walk, so a
  // short address gives fewer than five entries.
  for (const char* at = buffer; lines.size() < kAddressLines && *at != '\0'; at += std::strlen(at) + 1)
    lines.emplace_back(at);
  return lines;
}

void gather(ShipmentBlock& block) {
  long package_charge = 0, saturday = 0, declared = 0, insurance = 0, signature = 0, duty_paid = 0;
  for (const DhlPackageRecord& p : block.packages) {
    // Thousandths of a pound, rounded up for each package before adding: 2500 and 1250 give 3 + 2
    // = 5 pounds, where rounding their sum would give 4.
    block.real_weight += (p.weight + 999) / 1000;
    block.dim_weight += p.dim_weight;
    package_charge += static_cast<long>(p.package_charge) + p.package_surcharge;
    saturday += static_cast<long>(p.saturday_delivery_charge) + p.saturday_pickup_charge;
    declared += p.declared_value;
    insurance += p.insurance_charge;
    signature += p.signature_charge;
    duty_paid += p.duty_paid_charge;
    block.net += p.net_charge;
  }
  const DhlPackageRecord& first = block.packages.front();
  block.type = shipment_type(first);
  // Added even when the charge is zero, so services is never empty and write_block can take its
  // front for the first row. The other services appear only with an amount.
  block.services.push_back({kTypePackageCharge, kTypeNames[kTypePackageCharge], package_charge});
  if (saturday != 0) block.services.push_back({kTypeSaturday, kTypeNames[kTypeSaturday], saturday});
  if (insurance != 0) {
    char name[48];
    // The declared value is in whole units: 200 gives "INSURANCE - 200.00", which just fills the
    // 18 columns of the name.
    std::snprintf(name, sizeof name, "%s - %ld.00", kTypeNames[kTypeInsurance], declared);
    block.services.push_back({kTypeInsurance, name, insurance});
  }
  if (signature != 0) block.services.push_back({kTypeSignature, kTypeNames[kTypeSignature], signature});
  if (duty_paid != 0) block.services.push_back({kTypeDutyPaid, kTypeNames[kTypeDutyPaid], duty_paid});
  block.address = consignee_lines(first);
}

// The piece column of a further line (2 to lines): the next pieces' airbill numbers while they fit,
// else dots on the line before the last and the last piece's number on the last.
std::string piece_column(const ShipmentBlock& block, size_t line, size_t lines) {
  const size_t pieces = block.packages.size();
  // Without piece listing the airbill number stands on the block's first row only.
  if (block.packages.front().piece_listing == 0) return "";
  if (pieces <= lines) return line <= pieces ? block.packages[line - 1].airbill : "";
  if (line == lines) return block.packages.back().airbill;
  if (line == lines - 1 && line > 1) return std::string(std::strlen(block.packages.front().airbill), '.');
  return block.packages[line - 1].airbill;
}

void write_block(Manifest& manifest, ReportWriter& out, const ShipmentBlock& block) {
  const DhlPackageRecord& first = block.packages.front();
  const bool dimensional = block.dim_weight != 0;
  // One package with a dimensional weight is enough to bill the block by the dimensional sum. With
  // 4 dimensional and 1 real pound, the first row shows "D 4.00" and the second "R 1.00".
  const long shown = dimensional ? block.dim_weight : block.real_weight;
  const std::string address = block.address.empty() ? "" : block.address.front();
  out.line("%-14.14s %-10.10s   %-3.3s %3d %s %5ld.00  %-30.30s   %s    %-18.18s %s    %s", first.reference,
           first.airbill, first.destination, static_cast<int>(block.packages.size()), dimensional ? "D" : "R", shown,
           address.c_str(), kTypeCodes[block.type], block.services.front().name.c_str(),
           cents_field(block.services.front().amount).c_str(), cents_field(block.net).c_str());
  // The longer of address and services sets the height; further pieces add no lines, which is why
  // piece_column may have to shorten them.
  const size_t lines = std::max(block.address.size(), block.services.size());
  for (size_t line = 2; line <= lines; ++line) {
    char text[kSpoolLineSize];
    // Fifteen blanks, ten for the airbill and eleven blanks make 36 columns, so the R below falls
    // under the first row's D or R.
    int at = std::snprintf(text, sizeof text, "               %-10.10s           ",
                           piece_column(block, line, lines).c_str());
    if (line == 2 && dimensional)
      at += std::snprintf(text + at, sizeof text - at, "R %5ld.00  ", block.real_weight);
    else
      at += std::snprintf(text + at, sizeof text - at, "%12s", "");
    if (line <= block.address.size())
      at += std::snprintf(text + at, sizeof text - at, "%-30.30s          ", block.address[line - 1].c_str());
    else
      at += std::snprintf(text + at, sizeof text - at, "%40s", "");
    if (line <= block.services.size()) {
      const ServiceLine& service = block.services[line - 1];
      std::snprintf(text + at, sizeof text - at, "%-18.18s %s", service.name.c_str(), cents_field(service.amount).c_str());
    }
    out.text(text);
  }
  out.blank();
  ShipmentTotals& totals = manifest.shipment_totals[block.type];
  ++totals.shipments;
  totals.pieces += static_cast<long>(block.packages.size());
  // Adds the weight that was printed, so a dimensional shipment enters the totals by its
  // dimensional weight.
  totals.weight += shown;
  totals.net += block.net;
  for (const ServiceLine& service : block.services) {
    if (service.amount == 0) continue;
    // Service types start at 3, so kTypeSaturday, 4, is entry 1. A service counts once per
    // shipment, however many pieces carry it.
    ServiceTotals& service_totals = manifest.service_totals[service.type - kShipmentTypes];
    ++service_totals.count;
    service_totals.amount += service.amount;
  }
}

// The package of a list record, read at its position: 0, 2 when the record there is another
// package, or the read's status.
int16_t read_listed(Manifest& manifest, const foundation::PackageListRecord& record, DhlPackageRecord& package) {
  // The tree lives only for this call, so the record is copied out. Its destination, reference and
  // airbill are then ended with a zero byte, as they are later used as C strings.
  TransactionItemPtr tree;
  if (trn_read_at_converted(manifest.day, foundation::package_list_position(record), tree) != 1) {
    const uint16_t status = manifest.day.last_status;
    return status != 0 ? static_cast<int16_t>(status) : fmtframe::kStatusUnexpectedContent;
  }
  package = fmtframe::frame_package_record<DhlPackageRecord>(*tree);
  package.destination[sizeof package.destination - 1] = '\0';
  package.reference[sizeof package.reference - 1] = '\0';
  package.airbill[sizeof package.airbill - 1] = '\0';
  // The msn kept in the list must match the record found, or a position that points at another
  // package would put the wrong shipment on the invoice.
  return package.msn == foundation::package_list_msn(record) ? 0 : fmtframe::kStatusUnexpectedContent;
}

// The list file's records; 0 or 2 for a list cut inside a record.
class ListReader {
 public:
  // Closes the list on every way out of write_details, early failures included.
  ~ListReader() {
    if (handle_ >= 0) foundation::fio_close(handle_);
  }
  bool open(const char* path) { return foundation::fio_open(path, 0, &handle_) == 1; }
  // 1 for a record, 0 at the end, -1 for a cut record or a failed read.
  int next(foundation::PackageListRecord& record) {
    size_t done = 0;
    if (foundation::fio_read(handle_, &record, sizeof record, &done) != 1) return -1;
    if (done == 0) return 0;
    // A read of nothing is the regular end; anything between that and a whole record means the
    // list was cut.
    return done == sizeof record ? 1 : -1;
  }

 private:
  int handle_ = -1;
};

}  // namespace

int16_t write_details(Manifest& manifest, ReportWriter& out, const char* list_path) {
  ListReader list;
  if (!list.open(list_path)) return fmtframe::kStatusOpenFailed;
  foundation::PackageListRecord record{};
  int more = list.next(record);
  bool first_block = true;
  while (more == 1) {
    ShipmentBlock block;
    // Copied before the next read overwrites record. The key may fill its array with no zero byte,
    // hence the bounded length.
    const std::string key(record.key, strnlen(record.key, sizeof record.key));
    do {
      DhlPackageRecord package{};
      if (int16_t status = read_listed(manifest, record, package); status != 0) return status;
      block.packages.push_back(package);
      // Reads ahead, so when the inner loop ends on a new key, record already holds the first
      // package of the next block. Grouping relies on equal keys standing together in the list.
      more = list.next(record);
    } while (more == 1 && key == std::string(record.key, strnlen(record.key, sizeof record.key)));
    gather(block);
    // The page is checked only between blocks, so no head is put in the middle of a shipment. The
    // first block gets a head regardless.
    if (first_block || out.page_full()) write_page_head(manifest, out, PageKind::kDetail);
    first_block = false;
    write_block(manifest, out, block);
  }
  // A cut list also ends the loops, so it is told from a regular end only here, after the blocks
  // read so far have been written.
  if (more < 0) return fmtframe::kStatusUnexpectedContent;
  long pieces = 0, weight = 0, net = 0;
  for (const ShipmentTotals& totals : manifest.shipment_totals) {
    pieces += totals.pieces;
    weight += totals.weight;
    net += totals.net;
  }
  out.rule('-');
  out.line("TOTAL FOR DHL ACCOUNT        %6ld %7ld.00%75s%s", pieces, weight, "", cents_field(net).c_str());
  return out.status();
}

}  // namespace exproll
