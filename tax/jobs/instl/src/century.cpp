// The century rules of the jobs' writers.
#include "century.h"

#include <cstring>

#include "taxdata/field.h"

namespace qltinstl {
namespace {

// Expands a six-character date to eight by choosing its first two characters from a table row.
// date_with_century settles blank dates itself, then row_of finds the row of the rule and century
// compares the year with the limit in that row. The row's ZeroDate says whether a zero month or
// day overrides the comparison.
enum class ZeroDate { no_rule, month_and_day_in_twenties, month };

struct CenturyRow {
  CenturyRule rule;
  int last_year_of_twenties;  // years up to it get "20", later ones "19"
  ZeroDate zero_date;         // dates that get "00" instead
};

constexpr CenturyRow kCenturies[] = {
    {CenturyRule::product_load, 51, ZeroDate::no_rule},
    {CenturyRule::product_change, 50, ZeroDate::no_rule},
    {CenturyRule::master_load, 50, ZeroDate::month_and_day_in_twenties},
    {CenturyRule::update_check, 49, ZeroDate::no_rule},
    {CenturyRule::update_write, 51, ZeroDate::no_rule},
    {CenturyRule::update_listing, 51, ZeroDate::month},
};

const CenturyRow& row_of(CenturyRule rule) {
  for (const CenturyRow& row : kCenturies)
    if (row.rule == rule) return row;
  // A rule without a row of its own gets the first row, product_load.
  return kCenturies[0];
}

const char* century(const CenturyRow& row, const char* yymmdd, int year) {
  const bool twenties = year <= row.last_year_of_twenties;
  switch (row.zero_date) {
    case ZeroDate::no_rule: break;
    case ZeroDate::month_and_day_in_twenties:
      // The year counts here too: 500000 becomes 00500000, but 510000 becomes 19510000.
      if (twenties && std::memcmp(yymmdd + 2, "0000", 4) == 0) return "00";
      break;
    case ZeroDate::month:
      // The year plays no part here: 990012 becomes 00990012.
      if (std::memcmp(yymmdd + 2, "00", 2) == 0) return "00";
      break;
  }
  return twenties ? "20" : "19";
}

}  // namespace

bool date_with_century(CenturyRule rule, const char* yymmdd, char* out) {
  if (taxdata::field_is_blank(yymmdd, 6)) {
    std::memset(out, ' ', 8);
    return true;
  }
  const int year = taxdata::two_digit_number(yymmdd);
  // Only the year is checked; month and day are copied as they come.
  if (year < 0) return false;
  std::memcpy(out, century(row_of(rule), yymmdd, year), 2);
  std::memcpy(out + 2, yymmdd, 6);
  return true;
}

}  // namespace qltinstl
