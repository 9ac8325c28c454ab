#include "masters/job_kit/form_print.h"

#include "masters/job_kit/listing_print.h"

namespace job_kit {

shell::Status PrintFormListing(shell::ShellState& state, platform::HWND owner, shell::ListingPrinter* given,
                               const std::string& path, int16_t orientation) {
  shell::ListingPrinter* printer = given != nullptr ? given : state.DefaultPrinter;
  platform::BusyMark busy(owner);
  return PrintJobListing(state, path, orientation, printer);
}

void AskAndPrintListing(shell::ShellState& state, const FormBoxes& boxes, const std::function<shell::Status()>& print) {
  if (state.LoadingControls) return;
  if (boxes.Show("Do you want to print the report file?", shell::kStyleYesNoQuestion, shell::kProgramTitle) ==
      platform::IDNO) {
    return;
  }
  if (print() == shell::kFailure) boxes.Show(state.ErrorMessage, shell::kStyleExclamation, shell::kProgramTitle);
}

}  // namespace job_kit
