// The toolkit library's last-error records beside the nexus side's: the tax record, which
// CALL_TIOGERR hands out, and the update-file record of the update-file helpers.
//
// The tax record is the tax side's record of the file layer (taxdata::taxio_last_error()); the
// nexus operations linked into the toolkit library record on the nexus side, and their callers
// move the failure over with toolkit_take_nexus_error().
#pragma once

#include <cstdint>

#include "taxdata/io_error.h"

namespace adminlib {

taxdata::IoErrorRecord& toolkit_tax_error();

// Copies the nexus side's last error into the tax record.
void toolkit_take_nexus_error();

taxdata::IoErrorRecord& toolkit_update_error();

// Fills the update-file record (the update-file helpers pass the source "fcutils").
void toolkit_set_error(std::uint32_t kind, taxdata::IoOp operation, int line, const char* source,
                       const char* name, std::uint32_t code);

}  // namespace adminlib
