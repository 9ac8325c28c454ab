// PCCREPORT: the product code conversion report.
#include <string>

#include "adminlib/company_reports.h"
#include "adminlib/toolkit.h"
#include "adminlib/error_text.h"
#include "adminlib/report_files.h"
#include "adminlib/toolkit_errors.h"
#include "export_call.h"
#include "platform/export.h"
#include "report_blocks.h"

using namespace adminlib;

extern "C" {

// keep 0 keeps an existing report; production reads the conversion file of QLTOUT.
API_EXPORT std::uint8_t PCCREPORT_SIZED(const char* ids, std::int32_t count, std::uint8_t keep, const char* name,
                                        std::uint8_t production, char* message, std::int32_t size) {
  // Only a keep of 0 counts as keeping here: 'N' (78) gives false, unlike in NEXREPORT, where it
  // gives true.
  return guarded_fresh_call<std::uint8_t>(toolkit_tax_error(), 0, [&] {
    std::string text;
    // ids is cut into 20-character pieces without looking for a NUL, so the block must really hold
    // count * 20 characters; a null block gives an empty list.
    const bool ok = write_conversion_report(company_ids(ids, count), count, name, keep == 0, production != 0, text);
    // Copied on failure as well as success, and skipped for a null message or a size below 1.
    if (message != nullptr && size > 0) copy_error_text(message, static_cast<std::size_t>(size), text.c_str());
    return static_cast<std::uint8_t>(ok ? 1 : 0);
  });
}

// A message that is not null needs TOOLKIT_REPORT_MESSAGE_MAX + 1 bytes.
API_EXPORT std::uint8_t PCCREPORT(const char* ids, std::int32_t count, std::uint8_t keep, const char* name,
                                  std::uint8_t production, char* message) {
  return PCCREPORT_SIZED(ids, count, keep, name, production, message, TOOLKIT_REPORT_MESSAGE_MAX + 1);
}

}  // extern "C"
