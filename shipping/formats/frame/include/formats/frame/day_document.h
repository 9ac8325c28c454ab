// Day documents (TYPE 2) print one closed transaction file into the pages of a spool job: message
// 1 lists the days they can print, message 3 opens the day and the job, message 4 sends a page
// per call and message 5 closes what message 3 opened.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/server/print_spool.h"
#include "foundation/tables/fmt_contract.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_file_names.h"

struct TokenList;

namespace fmtframe {

// Message 1: the request's shipper (its lookup's status as it is), then a pair 119 NAME and 118 ID
// for every closed transaction file of the carrier and that shipper in the current directory. 0.
int16_t frame_list_closed_days(TokenList* request, TokenList* reply, const foundation::FormatHostData* host,
                               int16_t carrier);

// What every day document's context holds; the document's own context derives from it. Whatever
// message 3 opened, the destructor closes: the spool job (its page files deleted) and the day.
struct DayDocument {
  DayDocument() = default;
  virtual ~DayDocument();
  DayDocument(const DayDocument&) = delete;
  DayDocument& operator=(const DayDocument&) = delete;

  SpoolJob spool;
  bool spool_opened = false;
  TransactionFile day;
  TrnFileNameParts day_name{};
};

// Message 3's first steps: 118 ID must name a closed file of the carrier (else 3), which is opened
// read-only with the item types (its open status passes on).
int16_t frame_open_day(TokenList* request, int16_t carrier, std::span<const ItemTypeEntry> types,
                       DayDocument& document);
// Opens the spool job: 0 or 45.
int16_t frame_open_spool(DayDocument& document, int page_files, int lines_per_page, int margin, int width);
// Message 4: the next page of the job (9 MORE = True while lines remain). 0; 3 without a job.
int16_t frame_send_page(DayDocument* document, TokenList* reply);

// Messages 3 and 5 on the slot: a new zero-filled document stored in the slot before anything can
// fail, and its release (none is no effect).
template <typename Document>
Document* frame_new_document(void** slot) {
  auto* document = new Document();
  *slot = document;
  return document;
}
template <typename Document>
void frame_free_document(void** slot) {
  if (slot == nullptr) return;
  delete static_cast<Document*>(*slot);
  *slot = nullptr;
}

}  // namespace fmtframe
