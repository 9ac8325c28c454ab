// Printing a job's listing: the lines of the file as they stand, in a fixed-pitch font, a new
// page at each form feed after the first two lines (a listing that opens with its page header
// starts on the first sheet). The form feed itself is not drawn. The paginator is pure; the
// printer is the shell's ListingPrinter (a Qt printer in the program, a recording one in tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/print_report.h"
#include "shell/shell_state.h"
#include "shell/status.h"

namespace job_kit {

inline constexpr const char* kJobListingFont = "Courier New";
inline constexpr double kJobListingPointSize = 7;

using ListingPages = std::vector<std::vector<std::string>>;

// The pages the lines make; an empty listing is one empty page.
ListingPages PaginateListing(const std::vector<std::string>& lines);

// kSuccess, or kFailure with the message in ErrorMessage: "Report file <path> does not exist."
// (MessageStyle 16), or "ERROR:  <number> <description>" when the file cannot be read or the
// printer fails. A document begun is always ended.
shell::Status PrintJobListing(shell::ShellState& state, const std::string& path, int16_t orientation,
                              shell::ListingPrinter* printer);

}  // namespace job_kit
