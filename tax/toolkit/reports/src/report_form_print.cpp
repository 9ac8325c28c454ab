// Printing the report's listing, and the public procedures through which the form's dialogs
// exchange the company ID and the detail query with it.
#include "masters/job_kit/listing_print.h"
#include "reports/report_form.h"

namespace reports {

shell::Status ReportForm::PrintReportFile(const std::string& path) {
  shell::ListingPrinter* printer = services_.printer != nullptr ? services_.printer : shell().DefaultPrinter;
  return job_kit::PrintJobListing(shell(), path, shell::kPortrait, printer);
}

int16_t ReportForm::SetCompanyID(std::string_view company) {
  Parameters.RptCompanyID = company;
  return 0;
}

int16_t ReportForm::GetCompanyID(std::string& company) const {
  company = Parameters.RptCompanyID.str();
  return 0;
}

int16_t ReportForm::GetRptParms(std::string& second, std::string& third) const {
  second = Parameters.RptCard2.str();
  third = Parameters.RptCard3.str();
  return 0;
}

int16_t ReportForm::SetReptParm(std::string_view invoice, char reason, std::string_view location,
                                std::string_view user_code, std::string_view product_code, std::string_view customer) {
  ReportParameters& p = Parameters;
  p.RptCustomerID = customer;
  p.RptInvoiceID = invoice;
  p.RptReasonFlag = reason;
  p.RptLocationID = location;
  p.RptUserProdCode = user_code;
  p.RptProdCode = product_code;
  // A changed query must be saved before it can be run.
  shell().RecordChanged = true;
  controls_.Enable({"btnSave", "mnuFileOptSave", "btnReSet", "mnuFileOptReset"}, true);
  controls_.Enable({"cmdPrint", "mnuPrint", "mnuFileOptRun"}, false);
  return 0;
}

}  // namespace reports
