// Printing the job's listing from the form: landscape, the tax master listings are wide.
#include "masters/job_kit/listing_print.h"
#include "masters/tax_master/tax_master_form.h"

namespace masters {

shell::Status TaxMasterForm::PrintJobReport(const std::string& path) {
  shell::ListingPrinter* printer = services_.printer != nullptr ? services_.printer : shell().DefaultPrinter;
  platform::BusyMark busy(owner_);
  return job_kit::PrintJobListing(shell(), path, shell::kLandscape, printer);
}

void TaxMasterForm::PrintCommand() {
  if (shell().ScreenFilling) return;
  if (boxes_.Show("Do you want to print the report file?", shell::kStyleYesNoQuestion, shell::kProgramTitle) ==
      platform::IDNO) {
    return;
  }
  if (PrintJobReport(LastListingPath) == shell::kFailure)
    boxes_.Show(shell().ErrorMessage, shell::kStyleExclamation, shell::kProgramTitle);
}

}  // namespace masters
