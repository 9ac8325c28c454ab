// The zip layer's last-error record: one per library that links the layer, apart from the tax
// layers' records. It has the fields of the tax record (kind, operation, source line and unit,
// file name, detail) and the zip texts: kinds 1 to 6 as the tax record words them, any other kind
// as "Unknown I/O Error".
#pragma once

#include <cstdint>

#include "taxdata/io_error.h"

namespace zipio {

using taxdata::IoOp;
namespace io_kind = taxdata::io_kind;
namespace data_detail = taxdata::data_detail;
namespace layer_detail = taxdata::layer_detail;
namespace setting_detail = taxdata::setting_detail;

taxdata::IoErrorRecord& zipio_last_error();

// Stores the zip last-error record (the toolkit library's name for it).
void toolkit_set_error(std::uint32_t kind, IoOp operation, int line, const char* source, const char* file_name,
                       std::uint32_t detail);

// The text of the last error, valid until the next call.
const char* zipio_error_text();

}  // namespace zipio
