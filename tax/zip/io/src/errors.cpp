// The zip last-error record and its text.
#include "zip/io/errors.h"

#include <cstdio>

namespace zipio {
namespace {

// Keeps one last-error record, overwritten by toolkit_set_error, and words it on request. The text
// is built in one static buffer, so a pointer from an earlier zipio_error_text call shows the
// newest text.
constexpr const char* kUnknown = "Unknown I/O Error";
constexpr std::uint32_t kLastDataDetail = 12;

char g_text[512];

}  // namespace

taxdata::IoErrorRecord& zipio_last_error() {
  static taxdata::IoErrorRecord record;
  return record;
}

void toolkit_set_error(std::uint32_t kind, IoOp operation, int line, const char* source, const char* file_name,
                       std::uint32_t detail) {
  zipio_last_error().set(kind, operation, line, source, file_name, detail);
}

const char* zipio_error_text() {
  taxdata::IoErrorRecord& record = zipio_last_error();
  const std::uint32_t kind = record.kind();
  // The record-length kind of the shared descriptors keeps its own, clearer wording.
  const bool worded_alike = kind <= io_kind::setting || kind == io_kind::record_length;
  // Tested before worded_alike, so a data error with detail 13 gives the unknown text whatever its
  // kind number, while detail 12 goes on to the next test.
  if (kind == io_kind::data && record.detail() > kLastDataDetail) {
    std::snprintf(g_text, sizeof g_text, "%s", kUnknown);
  } else if (worded_alike) {
    std::snprintf(g_text, sizeof g_text, "%s", record.text());
  } else {
    // Indexed by the operation's numeric value, so the order must follow IoOp; a value past the
    // end prints as an empty word.
    static constexpr const char* kOperations[] = {
        "", "Opening", "Reading", "Writing", "Closing", "Allocating Cache Buffers for", "Allocating I/O Buffers for",
        "Deleting records in ", "Allocating", "Reading environment variable for",
    };
    const auto op = static_cast<std::uint32_t>(record.operation());
    // The precisions cap the source at 31 and the name at 255 characters, which keeps the whole
    // line within g_text.
    std::snprintf(g_text, sizeof g_text, "*** Error (line %d - %.31s) when %s file %.255s - %s", record.line(),
                  record.source(), op < sizeof kOperations / sizeof kOperations[0] ? kOperations[op] : "",
                  record.file_name(), kUnknown);
  }
  return g_text;
}

}  // namespace zipio
