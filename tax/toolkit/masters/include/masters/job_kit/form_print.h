// A job form's Print command: the question first, then the job's listing on the printer the form
// was given (the program's default without one) under the busy pointer; a failed print says why.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "masters/job_kit/form_boxes.h"
#include "platform/window.h"
#include "shell/print_report.h"
#include "shell/shell_state.h"
#include "shell/status.h"

namespace job_kit {

// The listing at path printed as PrintJobListing prints it; given null: the default printer.
shell::Status PrintFormListing(shell::ShellState& state, platform::HWND owner, shell::ListingPrinter* given,
                               const std::string& path, int16_t orientation);

// Nothing while the form fills its controls; otherwise asks whether to print and runs print.
void AskAndPrintListing(shell::ShellState& state, const FormBoxes& boxes, const std::function<shell::Status()>& print);

}  // namespace job_kit
