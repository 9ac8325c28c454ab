// The commissioning data file the carrier's link library sends: a head line, the lines of a
// template with every |NAME| replaced by its value, a Ctrl-Z, and the length of what follows the
// head written into the head.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/tables/shipper_record.h"

namespace ups {

// What this machine reports about itself.
struct CmsnSystemValues {
  std::string processor;  // "i586" on x86-64, else "Unknown"
  uint64_t disk_kb = 0;   // the size of the working directory's file system
  uint64_t memory_kb = 0;
  std::string os_version;  // "Win NT" and the kernel's major and minor version
};
CmsnSystemValues cmsn_system_values();

// The template parameters, numbered from 1 (PROCESSOR ... SHIPSTATE); 0 for another name.
int ups_cmsn_param_index(const std::string& name);

// The value of a parameter for the shipper; nothing for a name not in the list.
std::optional<std::string> cmsn_param_value(const std::string& name, const foundation::UpsShipperRecord& shipper,
                                            const CmsnSystemValues& system);

// line with every |NAME| replaced; false with unknown set at the first name not in the list.
[[nodiscard]] bool cmsn_expand_line(const std::string& line, const foundation::UpsShipperRecord& shipper,
                      const CmsnSystemValues& system, std::string& out, std::string& unknown);

// Builds "CMSN.TMP" from "CMSN.TPL" (commissioned) or "ADDSHIP.TMP" from "ADDSHIP.TPL" in the
// current directory; file_name receives the data file's name. 0; 45 when the template cannot be
// opened or the file cannot be written (nothing is left); 3 for an unknown parameter.
[[nodiscard]] int16_t ulink_build_cmsn_file(const foundation::UpsShipperRecord& shipper, bool commissioned, std::string& file_name);

}  // namespace ups
