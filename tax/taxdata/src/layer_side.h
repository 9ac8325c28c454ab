// Which side a keyed-file operation records its failures on: the nexus side (netio) or the tax
// side (taxiodb).
#pragma once

#include "taxdata/io_error.h"
#include "taxdata/io_file_desc.h"

namespace taxdata::detail {

struct LayerSide {
  IoErrorRecord& (*errors)();
  const char* source;
};

inline constexpr LayerSide kNexusSide{netio_last_error, "netio"};
inline constexpr LayerSide kTaxSide{taxio_last_error, "taxiodb"};

// The record file library's last error code.
std::uint32_t record_library_code();

void descriptor_error(const LayerSide& side, const IoFileDesc& desc, DescriptorError error, int line,
                      const char* source);

bool open_file(const LayerSide& side, IoFileDesc& desc, char mode, DirectoryBuilder builder);
// record_failure false: a clean-up after an earlier failure, which stays the last error.
bool close_file(const LayerSide& side, IoFileDesc& desc, bool record_failure);
bool close_files(const LayerSide& side, DescriptorList list, bool record_failure);

}  // namespace taxdata::detail
