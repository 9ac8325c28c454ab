// Message 3 of the manifest: the day, its shipper, its invoice number and time, the spool job and
// the package list in its second page file, then the report.
#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/base/file_times.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/dhl_package_list.h"
#include "foundation/tables/dhl_package_record.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tm/tm_request_listings.h"
#include "foundation/tm/tm_tags.h"
#include "heading_date.h"
#include "manifest.h"

namespace exproll {
namespace {

// Builds the whole report in one call. The request's name is checked and resolved to a path, which
// gives the shipper number and the file time; then the day is opened, the invoice number read from
// it and the spool opened. The package list goes to the spool's second page file, and
// write_details reads it back while filling the totals that the remittance and summary print. The
// first failing step ends the build with its status.
constexpr int16_t kIdToken = 118;
constexpr int16_t kInvoiceTag = 4;
constexpr int kPageFiles = 2;
// Counted from 0, so this is the second of the kPageFiles files.
constexpr int kListPageFile = 1;
constexpr int kLinesPerPage = 52;

// The request's day must be a close-out file of the carrier by its checked name: 0 or 3.
int16_t check_day_name(TokenList* request, std::string& path) {
  const char* name = nullptr;
  if (foundation::tok_get_string(request, kIdToken, 0, &name) == 0 || name == nullptr) return fmtframe::kStatusInvalidCommand;
  TrnFileNameParts parts{};
  if (!trn_checked_close_out_path(name, "", false, path) || !trn_parse_file_name(path.c_str(), parts) ||
      parts.carrier != foundation::kCarrierDhl)
    return fmtframe::kStatusInvalidCommand;
  return 0;
}

// The field need not end in a zero byte, so its length is bounded by the field's size. Text of 64
// bytes or more is cut to 63, leaving room for the terminator.
int16_t read_invoice(Manifest& manifest) {
  std::span<const uint8_t> value;
  if (trn_find_tagged_field(manifest.day, kInvoiceTag, value) != 1) return fmtframe::kStatusUnexpectedContent;
  const size_t length = strnlen(reinterpret_cast<const char*>(value.data()), value.size());
  const size_t kept = length < sizeof manifest.invoice ? length : sizeof manifest.invoice - 1;
  std::memcpy(manifest.invoice, value.data(), kept);
  manifest.invoice[kept] = '\0';
  return 0;
}

}  // namespace

int16_t build_manifest(Manifest& manifest, TokenList* request, const foundation::FormatHostData* host) {
  std::string path;
  if (int16_t status = check_day_name(request, path); status != 0) return status;
  TrnFileNameParts parts{};
  // Parsed again for the shipper number, since check_day_name keeps its parts to itself.
  if (trn_parse_file_name(path.c_str(), parts) == 0) return fmtframe::kStatusInvalidCommand;
  const uint8_t* record = nullptr;
  if (int16_t status = fmtframe::frame_find_shipper(host, nullptr, static_cast<int16_t>(parts.shipper), &record);
      status != 0)
    return status;
  // Copies the smaller of the two sizes: a shorter table record leaves the rest of the shipper
  // zero, a longer one is cut.
  std::memcpy(&manifest.shipper, record, std::min<size_t>(host->shippers->record_size, sizeof manifest.shipper));
  uint16_t dos_date = 0, dos_time = 0;
  if (foundation::fio_get_time(path.c_str(), &dos_date, &dos_time) != 0) return fmtframe::kStatusOpenFailed;
  if (int16_t status = read_manifest_texts(manifest.texts); status != 0) return status;
  if (int16_t status = fmtframe::frame_open_day(request, foundation::kCarrierDhl, foundation::dhl_item_types(), manifest);
      status != 0)
    return status;
  if (int16_t status = read_invoice(manifest); status != 0) return status;
  if (int16_t status = fmtframe::frame_open_spool(manifest, kPageFiles, kLinesPerPage, 0, kReportWidth); status != 0)
    return status;
  // The day comes from the opened day's name and only the time from the file, so dos_date plays no
  // part.
  format_heading_date(manifest.day_name.ship_date, dos_time, manifest.heading_date, sizeof manifest.heading_date);

  const std::string list = spool_file_name(manifest.spool, kListPageFile);
  // Must come after frame_open_spool, which sets up the spool that names the list, and before
  // write_details, which opens it.
  if (int16_t status = foundation::ship_write_package_list(manifest.day, list.c_str()); status != 0) return status;
  ReportWriter out(manifest.spool);
  if (int16_t status = write_details(manifest, out, list.c_str()); status != 0) return status;
  write_remittance(manifest, out);
  write_summary(manifest, out);
  out.new_page();
  // The remittance and summary writers return nothing, so their outcome can reach the caller only
  // through the writer's status.
  return out.status();
}

}  // namespace exproll
