// The product taxability file report without a display: the product master form's logic in its
// report mode over the real toolkit library and QLTREPRT, as a user would run it from the form
// with the card as it stands. Boxes and progress lines go to standard error, each box taking its
// default answer; the report's closing message is printed.
//
//   product_report        (WINDIR names the directory of QLTTAX.INI)
#include "console_job.h"
#include "masters/product_master/product_master_form.h"

int main() { return console_job::RunFormReport<masters::ProductMasterForm>(masters::kModeProductReport); }
