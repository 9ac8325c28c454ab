// The side a keyed-file operation belongs to: the last-error record it fills, the source name its
// failures carry and the setting that decides shared opens. The nexus and tax sides are here;
// another file layer over the same descriptors (the zip files) brings its own.
#pragma once

#include "taxdata/directories.h"
#include "taxdata/io_error.h"
#include "taxdata/io_file_desc.h"

namespace taxdata {

struct LayerSide {
  IoErrorRecord& (*errors)();
  const char* source;
  bool (*shared)();  // true: record files open shared, else exclusive
};

inline constexpr LayerSide kNexusSide{netio_last_error, "netio", netio_share_mode};
inline constexpr LayerSide kTaxSide{taxio_last_error, "taxiodb", netio_share_mode};

// The record file library's last error code.
std::uint32_t record_library_code();

void descriptor_error(const LayerSide& side, const IoFileDesc& desc, DescriptorError error, int line,
                      const char* source);

[[nodiscard]] bool open_file(const LayerSide& side, IoFileDesc& desc, char mode, DirectoryBuilder builder);
// Resets, opens, and closes again on failure.
[[nodiscard]] bool try_open_file(const LayerSide& side, IoFileDesc& desc, char mode, DirectoryBuilder builder);
// Creates the keyed file; files left by an earlier create are removed and the create repeated.
[[nodiscard]] bool create_file(const LayerSide& side, IoFileDesc& desc, KeyDescription keys, DirectoryBuilder builder);
// record_failure false: a clean-up after an earlier failure, which stays the last error.
bool close_file(const LayerSide& side, IoFileDesc& desc, bool record_failure);
bool close_files(const LayerSide& side, DescriptorList list, bool record_failure);

}  // namespace taxdata
