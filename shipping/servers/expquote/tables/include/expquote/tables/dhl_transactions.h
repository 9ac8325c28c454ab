// EXPQUOTE's Transaction Manager files: the field table its switch table gives and the
// transactions file of carrier 9 in the current directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/tm/tm_layout.h"
#include "foundation/tm/tm_request_close_out.h"

namespace dhl {

// The switch table's rows ended by a row of id 0, or empty without a table.
std::vector<FieldRow> dhl_field_rows();
std::string dhl_transactions_path();
TrnFilePlace dhl_transactions_place();
// Opens (creating when missing) today's transactions file: 0 or the Transaction Manager's status.
[[nodiscard]] uint16_t dhl_open_transactions();
[[nodiscard]] int16_t dhl_reopen_transactions();

}  // namespace dhl
