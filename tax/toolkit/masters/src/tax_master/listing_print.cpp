// Printing the job's listing from the form: landscape, the tax master listings are wide.
#include "masters/job_kit/form_print.h"
#include "masters/tax_master/tax_master_form.h"

namespace masters {

shell::Status TaxMasterForm::PrintJobReport(const std::string& path) {
  return job_kit::PrintFormListing(shell(), owner_, services_.printer, path, shell::kLandscape);
}

void TaxMasterForm::PrintCommand() {
  job_kit::AskAndPrintListing(shell(), boxes_, [this] { return PrintJobReport(LastListingPath); });
}

}  // namespace masters
