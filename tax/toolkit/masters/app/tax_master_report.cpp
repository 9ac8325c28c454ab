// The tax master file report without a display: the tax master form's logic in its report
// mode over the real toolkit library and QLTREPRT, as a user would run it from the form
// with the card as it stands. Boxes and progress lines go to standard error, each box taking its
// default answer; the report's closing message is printed.
//
//   tax_master_report     (WINDIR names the directory of QLTTAX.INI)
#include "console_job.h"
#include "masters/tax_master/tax_master_form.h"

int main() { return console_job::RunFormReport<masters::TaxMasterForm>(masters::kModeTaxReport); }
