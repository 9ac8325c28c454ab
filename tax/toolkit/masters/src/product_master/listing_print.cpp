// Printing the report's listing from the form.
#include "masters/job_kit/form_print.h"
#include "masters/product_master/product_master_form.h"

namespace masters {

shell::Status ProductMasterForm::PrintJobReport(const std::string& path) {
  // The update's listing is wider than a portrait page.
  const int16_t orientation = mode() == kModeProductUpdate ? shell::kLandscape : shell::kPortrait;
  return job_kit::PrintFormListing(shell(), owner_, services_.printer, path, orientation);
}

void ProductMasterForm::PrintCommand() {
  job_kit::AskAndPrintListing(shell(), boxes_, [this] { return PrintJobReport(LastListingPath); });
}

}  // namespace masters
