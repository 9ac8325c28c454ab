// The two company reports, each written into QLTAUDIT from record files opened read-only and
// exclusively: the company profile report of NEXBASE (profiles, addresses, state and local
// nexus, business locations) and the product code conversion report of the toolkit library.
//
// message receives the report's full name on success and the reason on failure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "taxdata/io_error.h"

namespace adminlib {

// The company profile report's own error record (source "nexrept").
taxdata::IoErrorRecord& company_report_error();

// keep: an existing report file is kept and the report takes the next free name. production:
// the nexus files of QLTOUT, else of TOOLKITOUT. An empty name is "domicarp".
bool write_company_report(const std::vector<std::string>& ids, std::int32_t count, const char* name, bool keep,
                          bool production, std::string& message);

// The same for the conversion file; failures go to the toolkit library's tax record (source
// "pccrept"). An empty name is "prodconv".
bool write_conversion_report(const std::vector<std::string>& ids, std::int32_t count, const char* name, bool keep,
                             bool production, std::string& message);

}  // namespace adminlib
