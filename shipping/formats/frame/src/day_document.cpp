// Day documents: the closed days, the day's file and the spool job.
#include "formats/frame/day_document.h"

#include <cstring>

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tm/tm_request_listings.h"
#include "frame_tokens.h"

namespace fmtframe {

int16_t frame_list_closed_days(TokenList* request, TokenList* reply, const foundation::FormatHostData* host,
                               int16_t carrier) {
  const uint8_t* record = nullptr;
  // A failed lookup returns before anything is added to the reply, and record is only read after a
  // 0.
  if (int16_t status = frame_find_shipper(host, request, 0, &record); status != 0) return status;
  foundation::ShipperHead head{};
  // The table hands out plain bytes, so the head is copied into a local instead of being read
  // through a cast pointer.
  std::memcpy(&head, record, sizeof head);
  // Every file that opens is listed; one that does not is left out rather than failing the list.
  (void)trn_list_closed_days(carrier, head.id, "", reply);
  return 0;
}

// Runs after the derived document's own members are gone. The two checks let it follow a message 3
// that stopped at any step.
DayDocument::~DayDocument() {
  if (spool_opened) spool_close_all(spool);
  if (day.is_open()) trn_close(day);
}

int16_t frame_open_day(TokenList* request, int16_t carrier, std::span<const ItemTypeEntry> types,
                       DayDocument& document) {
  const char* name = nullptr;
  if (foundation::tok_get_string(request, tokens::kId, 0, &name) == 0 || name == nullptr) return kStatusInvalidCommand;
  TrnFileNameParts parts{};
  // The kind and carrier are checked from the name alone, before any file is opened.
  if (!trn_parse_file_name(name, parts) || parts.kind != kTrnCloseOutFile || parts.carrier != carrier)
    return kStatusInvalidCommand;
  uint16_t status = 0;
  if (!trn_open(name, kTrnCloseOutFile, types, document.day, status, false, {})) return static_cast<int16_t>(status);
  // Set only once the day is open, so a failed open leaves day_name zeroed.
  document.day_name = parts;
  return 0;
}

int16_t frame_open_spool(DayDocument& document, int page_files, int lines_per_page, int margin, int width) {
  if (spool_open(document.spool, page_files, lines_per_page, margin, width) != 1) return kStatusOpenFailed;
  // Raised only on success, as both the destructor and frame_send_page take it as proof of a job.
  document.spool_opened = true;
  return 0;
}

int16_t frame_send_page(DayDocument* document, TokenList* reply) {
  // A null document is what the page handler passes for an empty slot, as after message 5.
  if (document == nullptr || !document->spool_opened) return kStatusInvalidCommand;
  return spool_page_to_tokens(document->spool, reply) == 1 ? 0 : kStatusCouldNotPrint;
}

}  // namespace fmtframe
