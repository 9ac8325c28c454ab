// The zip layer's side of the shared descriptor operations, and the failures its own steps record.
#pragma once

#include "taxdata/layer_side.h"
#include "zip/io/directories.h"
#include "zip/io/errors.h"

namespace zipio::detail {

inline constexpr taxdata::LayerSide kZipSide{zipio_last_error, "zipiodb", zipio_share_mode};

// A record file library failure of a step on the descriptor's file (kind 3).
inline void record_file_failure(const taxdata::IoFileDesc& desc, IoOp operation, int line) {
  toolkit_set_error(io_kind::record_file, operation, line, "zipiodb", desc.full_name, taxdata::record_library_code());
}

// A step on a file that is not open (kind 5, code 9).
inline void not_open(const taxdata::IoFileDesc& desc, IoOp operation, int line) {
  toolkit_set_error(io_kind::data, operation, line, "zipiodb", desc.full_name, data_detail::not_open);
}

}  // namespace zipio::detail
