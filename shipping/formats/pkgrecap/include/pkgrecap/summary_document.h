// The context of one summary manifest, from message 3 to message 5, and the steps of its build.
#pragma once

#include <cstdint>

#include "formats/frame/day_document.h"
#include "foundation/base/date.h"
#include "foundation/tables/shipper_record.h"
#include "pkgrecap/summary_codes.h"

struct TokenList;
struct UpsPackageRecord;

namespace pkgrecap {

inline constexpr int kSummaryWidth = 105;
inline constexpr int kSummaryLines = 58;

struct SummaryDocument : fmtframe::DayDocument {
  foundation::DateLong ship_day = 0;  // of the file's name
  foundation::UpsShipperRecord shipper{};
  bool has_pickup_record = false;
  int32_t pickup_book = 0;  // the two numbers of the pickup record number
  int32_t pickup_page = 0;
  bool declared_value_section = false;  // while the high value packages print
  // Cleared with every build.
  SummaryTable summary = SummaryTable::summary_codes();
  SummaryTable driver = SummaryTable::driver_codes();
};

// The pickup record number's check digit: the number the text "%07ld%02ld" of the two numbers
// reads as, modulo 7.
long summary_check_digit(int32_t book, int32_t page);

// The page head; 0 or 50.
int16_t summary_page_head(SummaryDocument& document);
// A line through the page-full test: a full page starts with a new head. false when it could not
// be written.
bool summary_line(SummaryDocument& document, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool summary_rule(SummaryDocument& document, char mark);

// Counts one package into both tables.
void summary_count(SummaryDocument& document, const UpsPackageRecord& package);
// The sections after the counting walk, the second walk over the high value packages and the
// driver summary: 0, 50, or the transaction file's status.
int16_t summary_print(SummaryDocument& document);

// Message 3: 0, or 3, 45, 50, 180 or a lookup or file status.
int16_t summary_build(SummaryDocument& document, TokenList* request, const foundation::FormatHostData* host);

}  // namespace pkgrecap
