// PKGQUOTE's Transaction Manager files: the field table its switch table gives, the
// transactions file of carrier 2 in the current directory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/tm/tm_layout.h"
#include "foundation/tm/tm_request_close_out.h"

namespace ups {

// The switch table's rows ended by a row of id 0, or empty without a table.
std::vector<FieldRow> ups_field_rows();

// "TRANS." and carrier 2's digit.
std::string ups_transactions_path();

// The open transactions file, where its close-out files lie, and the item types.
TrnFilePlace ups_transactions_place();

// Opens (creating when missing) the transactions file with the switch table's fields: 0 or the
// Transaction Manager's status.
[[nodiscard]] uint16_t ups_open_transactions();
// Closes it and opens it again (after the switches changed).
[[nodiscard]] int16_t ups_reopen_transactions();

}  // namespace ups
