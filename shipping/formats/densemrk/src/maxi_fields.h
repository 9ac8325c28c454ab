// The UPS texts of the MaxiCode label that follow from the tracking number and the ship-to postal
// code alone: the service name and level, the shipment number and the barcode data with their
// Code 128 subset switches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace densemrk {

struct ServiceTexts {
  const char* name;   // null: none
  const char* level;  // null: the black box instead
};

// By the two digits after "1Z" and the shipper number (tracking characters 9 and 10).
ServiceTexts ups_service_texts(std::string_view tracking);

// The international shipment number: the shipper number (tracking characters 3 to 8) and five
// base-26 characters of the seven digits from position 11.
std::string ups_shipment_number(std::string_view tracking);

// The postal barcode data before its switch: "420" and the ZIP (domestic), else "421", the ISO
// numeric country code and up to 9 letters or digits of the postal code.
std::string postal_barcode_data(bool domestic, uint32_t zip_number, const char* iso_numeric, std::string_view postal);
// Where the switch from subset C to B goes into that data, or npos for none: before the last
// character of an all-digit text of odd length, else at the first non-digit, rounded down to an
// even position.
size_t postal_switch_position(std::string_view data);

// How many characters of the tracking number stay in subset B before the switch to C: 2 when
// everything after "1Z" is a digit, else 8.
size_t tracking_switch_position(std::string_view tracking);

}  // namespace densemrk
