// The country names and short dates documents print.
#include "formats/frame/shipment_texts.h"

#include "formats/frame/field_text.h"
#include "foundation/base/date.h"
#include "foundation/ipc/address_stubs.h"
#include "kmrnaadt/name_address.h"

namespace fmtframe {

// Looks up a country's name and formats a date as short text, both returned as strings that the
// caller owns.
std::string frame_country_name(int16_t country) {
  const CountryRow* row = foundation::na_get_country_info(-1, country, nullptr, nullptr);
  // A country that is not found gives an empty text, so a document can print the result without a
  // check.
  return row != nullptr ? frame_field_text(row->name) : "";
}

std::string frame_short_date(uint32_t date) {
  char text[foundation::kDateTextSize];
  foundation::date_format(5, date, nullptr, text, sizeof text);
  return text;
}

}  // namespace fmtframe
