// The summary and driver code tables.
#include "pkgrecap/summary_codes.h"

#include <utility>

namespace pkgrecap {

// Defines the rows of the two count tables, how they are added to and found, and which section a
// code belongs to. Counting reaches a row by its code, while printing walks the rows in table
// order and picks those of one class, so the code chooses the section and the position chooses the
// place within it. For example 8600 is a service, 9600 an accessorial, 9910 a billing option and
// -1 international.
CodeClass summary_code_class(int16_t code) {
  if (code < 0) return CodeClass::kInternational;
  if (code < 9000) return CodeClass::kService;
  if (code < 9700) return CodeClass::kAccessorial;
  return CodeClass::kBillingOption;
}

SummaryTable SummaryTable::summary_codes() {
  return SummaryTable({
      {"GROUND COMMERCIAL", 1000},
      {"GROUND RESIDENTIAL", 1500},
      {"3 DAY SELECT", 1800},
      {"2ND DAY AIR PACKAGES", 3000},
      {"2ND DAY AIR LETTERS", 3500},
      {"2ND DAY AIR AM PACKAGES", 3600},
      {"2ND DAY AIR AM LETTERS", 3700},
      {"NEXT DAY AIR PACKAGES", 2000},
      {"NEXT DAY AIR LETTERS", 2500},
      {"NEXT DAY AIR SAVER PACKAGES", 2600},
      {"NEXT DAY AIR SAVER LETTERS", 2700},
      {"EARLY AM PACKAGES", 2800},
      {"EARLY AM LETTERS", 2900},
      {"CANADA STANDARD GROUND", 4000},
      {"WORLDWIDE EXPRESS PACKAGES", 5500},
      {"WORLDWIDE EXPRESS LETTERS", 6000},
      {"WORLDWIDE EXPEDITED PACKAGES", 7000},
      {"HUNDREDWEIGHT GROUND", 8500},
      {"HUNDREDWEIGHT 3 DAY SELECT", 8530},
      {"HUNDREDWEIGHT 2ND DAY AIR", 8520},
      {"HUNDREDWEIGHT 2ND DAY AIR AM", 8525},
      {"HUNDREDWEIGHT NEXT DAY AIR", 8510},
      {"HUNDREDWEIGHT NEXT DAY AIR SAVER", 8600},
      {"ADDITIONAL HANDLING", 9020},
      {"COD", 9100},
      {"DECLARED VALUE UNITS", 9200},
      {"DELIVERY CONFIRMATION", 9210},
      {"SATURDAY DELIVERY", 9220},
      {"SATURDAY PICKUP", 9230},
      {"HAZARDOUS MATERIALS", 9240},
      {"VERBAL CONFIRMATION", 9300},
      {"EXTENDED AREA SURCHARGE", 9310},
      {"CALL TAGS", 9600},
      {"COLLECT", 9910},
      {"CREDIT CARD", 9920},
      {"THIRD PARTY", 9930},
      {"CONSIGNEE", 9940},
      {"INTERNATIONAL WAYBILL PACKAGES", -1},
  });
}

// The driver section looks up all five codes and uses the rows directly, so none of them may be
// dropped.
SummaryTable SummaryTable::driver_codes() {
  return SummaryTable({
      {"NEXT DAY AIR PACKAGE", 2000},
      {"NEXT DAY AIR LETTER", 2500},
      {"2ND DAY AIR PACKAGE", 3000},
      {"2ND DAY AIR LETTER", 3500},
      {"WAYBILL", -1},
  });
}

// Only the first row with the code changes, so codes must be unique within a table. A code without
// a row is passed over with no report to the caller.
void SummaryTable::add(int16_t code, int32_t count, int32_t amount) {
  for (SummaryEntry& entry : entries_) {
    if (entry.code != code) continue;
    entry.count += count;
    entry.amount += amount;
    return;
  }
}

// The pointer leads into this table's own rows; it is null for a code without a row.
const SummaryEntry* SummaryTable::find(int16_t code) const {
  for (const SummaryEntry& entry : entries_)
    if (entry.code == code) return &entry;
  return nullptr;
}

}  // namespace pkgrecap
