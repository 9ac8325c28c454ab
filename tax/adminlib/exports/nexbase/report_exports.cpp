// NEXREPORT: the company profile report.
#include <string>

#include "adminlib/company_reports.h"
#include "adminlib/nexbase.h"
#include "adminlib/error_text.h"
#include "adminlib/report_files.h"
#include "platform/export.h"
#include "report_blocks.h"
#include "status.h"

using namespace adminlib;

extern "C" {

// keep 'N' or 0 keeps an existing report; production (low byte) reads the nexus files of QLTOUT.
API_EXPORT std::int16_t NEXREPORT_SIZED(const char* ids, std::int32_t count, const char* name, std::int16_t keep,
                                        std::int16_t production, char* message, std::int32_t size) {
  // keep is compared at full width but production is masked: a production of 0x0100 counts as off,
  // while a keep of 0x014E is not 'N'.
  return guarded_call<std::int16_t>(company_report_error(), 0, [&] {
    std::string text;
    // Null ids or a count below 1 gives an empty list, yet count itself is still passed on as
    // received.
    const bool ok = write_company_report(company_ids(ids, count), count, name, keep == 'N' || keep == 0,
                                         (production & 0xFF) != 0, text);
    // The text is copied whether or not the report succeeded; a null message merely skips the
    // copy.
    if (message != nullptr && size > 0) copy_error_text(message, static_cast<std::size_t>(size), text.c_str());
    return static_cast<std::int16_t>(ok ? 1 : 0);
  });
}

// A message that is not null must have room for NEXBASE_REPORT_MESSAGE_MAX + 1 bytes.
API_EXPORT std::int16_t NEXREPORT(const char* ids, std::int32_t count, const char* name, std::int16_t keep,
                                  std::int16_t production, char* message) {
  return NEXREPORT_SIZED(ids, count, name, keep, production, message, NEXBASE_REPORT_MESSAGE_MAX + 1);
}

}  // extern "C"
