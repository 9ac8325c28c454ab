// What documents print for a shipment's coded fields: a country by its number, and a date in the
// short layout (5) of the forms and invoices.
#pragma once

#include <cstdint>
#include <string>

namespace fmtframe {

// The country's name from the name and address library; empty when it does not know the number.
std::string frame_country_name(int16_t country);

std::string frame_short_date(uint32_t date);

}  // namespace fmtframe
