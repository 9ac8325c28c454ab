// Validation and order of prodseq records.
#include "tax006_checks.h"

#include "jobs/frame/job_text.h"
#include "product_records.h"
#include "taxdata/field.h"

namespace qltinstl {
namespace {

using namespace prodseq;
using jobframe::format;

bool blank(std::string_view line, std::size_t column, std::size_t width) {
  return taxdata::field_is_blank(line.data() + column, width);
}

bool digits(std::string_view line, std::size_t column, std::size_t width) {
  return taxdata::field_is_numeric(line.data() + column, width);
}

std::string detail(std::string_view line) {
  // The fields are not terminated inside the line, so each is printed with an explicit length.
  return format("\n         Product Code = /%.*s/ \n\tState Code   = /%.*s/ \n \tRecord Type  = /%c/\n \tLocation     = /%.*s/ \n",
                5, line.data() + product_code, 2, line.data() + state_code, line[record_type], 14,
                line.data() + location);
}

// The message is itself the format and must hold exactly one %s, the place of the detail.
std::string with_detail(const char* message, std::string_view line) { return format(message, detail(line).c_str()); }

// The state, product and first eleven description characters of a county or local record are
// those of its state record.
bool matches(std::string_view record, std::string_view state) {
  return record.substr(state_code, 2) == state.substr(state_code, 2) &&
         record.substr(product_code, 5) == state.substr(product_code, 5) &&
         record.substr(description, 11) == state.substr(description, 11);
}

}  // namespace

std::string validate_prodseq(std::string_view line) {
  const std::string_view state = line.substr(state_code, 2);
  // Compared as text, so blanks and 00 fall below 01.
  if (state < "01" || state > "99") return with_detail("TAX006 - Invalid State Code - %s\n", line);
  if (blank(line, product_code, 5)) return with_detail("TAX006 - Invalid Product Code - %s\n", line);
  // The type decides what the location may hold: nothing for a state, a county code in the first
  // three columns for a county, something in the fourteen for a local record.
  switch (line[record_type]) {
    case '1':
      if (!blank(line, location, 14)) return with_detail("TAX006 - Invalid State Key - %s\n", line);
      break;
    case '2':
      if (blank(line, location, 3)) return with_detail("TAX006 - Missing County Code - %s\n", line);
      break;
    case '3':
      if (blank(line, location, 14)) return with_detail("TAX006 - Missing City Name   - %s\n", line);
      break;
    default: return with_detail("TAX006 - Invalid Record Type - %s\n", line);
  }
  // Only a blank date is refused here. A year that is not two digits shows up when the record is
  // built, and that ends the load.
  if (blank(line, effective_date, 6)) return with_detail("TAX006 - Invalid Effective Date - %s\n", line);
  // The eight amounts and maximum rates are adjacent, so one test covers them: 2 x 7 + 2 x 9 + 4 x
  // 5 = 52 columns.
  if (!digits(line, current_rate, 5) || !digits(line, prior_rate, 5) || !digits(line, amounts, amounts_width))
    return "TAX006 - Numeric Field Does Not Contain Numeric Value\n";
  // These are not opposites. When only one of the two codes is filled both are false, and the
  // record passes with or without a date.
  const bool codes_blank = blank(line, max_tax_code, 2) && blank(line, prior_max_tax_code, 2);
  const bool codes_given = !blank(line, max_tax_code, 2) && !blank(line, prior_max_tax_code, 2);
  if (digits(line, max_effective_date, 6)) {
    if (codes_blank) return "TAX006 - Max Code Required With Max Effective Date\n";
  } else if (codes_given) {
    return "TAX006 - Max Code Not Allowed Without Effective Date\n";
  }
  if (blank(line, description, 12)) return "TAX006 - Invalid Product Description\n";
  return {};
}

// Full width, so the flag columns can be read before a state record has come. Its blank keys match
// no validated line.
ProdseqOrder::ProdseqOrder() : state_(kProdseqWidth, ' ') {}

std::string ProdseqOrder::check(std::string_view line) {
  switch (line[record_type]) {
    case '1': {
      std::string message;
      // A new state record ends the group before it, whose flags promised a county or city record.
      // The message shows the keys of the new record, though the missing one belongs to the
      // earlier state.
      if (state_[county_records_flag] == 'Y' && !county_seen_) {
        message = with_detail("TAX006 - No County Found - %s\n", line);
      } else if (state_[city_records_flag] == 'Y' && !city_seen_) {
        message = with_detail("TAX006 - No City Found - %s\n", line);
      } else {
        county_seen_ = city_seen_ = false;
      }
      // Kept even when a message is returned, so the records that follow are compared with this
      // state and not the one before.
      state_ = line;
      return message;
    }
    case '2':
      if (!matches(line, state_)) return with_detail("TAX006 - Cnty Record Found With No Matching State Record %s\n", line);
      // Set before the flag is tested, so a county the state record does not announce still counts
      // as found.
      county_seen_ = true;
      if (state_[county_records_flag] != 'Y') return with_detail("TAX006 - Cnty Found, No Cnty Flag On State Record%s\n", line);
      return {};
    // Local records; validate_prodseq has already refused types other than 1 to 3.
    default:
      if (!matches(line, state_)) return with_detail("TAX006 - City Record Found With No Matching State Record %s\n", line);
      city_seen_ = true;
      if (state_[city_records_flag] != 'Y') return with_detail("TAX006 - City Found, No City Flag On State Record%s\n", line);
      return {};
  }
}

void ProdseqOrder::written(std::string_view line) {
  // The load does not call check for the first record it reads, so a state record in that place is
  // remembered here. For later ones this stores the same line again.
  if (line[record_type] == '1') state_ = line;
}

}  // namespace qltinstl
