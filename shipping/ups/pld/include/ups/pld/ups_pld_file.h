// The PLD file of a close-out file: the header, "*A" shipper and "*B" book records, then per
// shipment its "*D" record, "*E" (international), "*I" (third-party billing), a "*K" per commodity
// line and an "*L" per package. The file is named after the close-out file with the grave accent
// as seventh character and the extension "PLD".
#pragma once

#include <cstdint>
#include <string>

#include "foundation/tables/shipper_record.h"

struct TokenList;

namespace ups {

// Writes the PLD file of the close-out file at close_out. 0; 2 when the close-out file cannot be
// opened; 45 when the PLD file cannot be created; 50 when any write fails (no file is left).
[[nodiscard]] int16_t pld_write_file(const foundation::UpsShipperRecord& shipper, const std::string& close_out,
                       std::string* written = nullptr);

// For a PLD shipper, the PLD file of the close-out file named by the request's ID (118) (2 when
// it names none of the transactions directory's close-out files); 0 for other shippers.
[[nodiscard]] int16_t ups_write_pld_file(const foundation::UpsShipperRecord& shipper, TokenList* request);

}  // namespace ups
