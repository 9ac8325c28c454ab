// Printing the report's listing from the form.
#include "masters/job_kit/listing_print.h"
#include "masters/product_master/product_master_form.h"

namespace masters {

shell::Status ProductMasterForm::PrintJobReport(const std::string& path) {
  // The update's listing is wider than a portrait page.
  const int16_t orientation = mode() == kModeProductUpdate ? shell::kLandscape : shell::kPortrait;
  shell::ListingPrinter* printer = services_.printer != nullptr ? services_.printer : shell().DefaultPrinter;
  platform::BusyMark busy(owner_);
  return job_kit::PrintJobListing(shell(), path, orientation, printer);
}

void ProductMasterForm::PrintCommand() {
  if (shell().ScreenFilling) return;
  if (boxes_.Show("Do you want to print the report file?", shell::kStyleYesNoQuestion, shell::kProgramTitle) ==
      platform::IDNO) {
    return;
  }
  if (PrintJobReport(LastListingPath) == shell::kFailure)
    boxes_.Show(shell().ErrorMessage, shell::kStyleExclamation, shell::kProgramTitle);
}

}  // namespace masters
