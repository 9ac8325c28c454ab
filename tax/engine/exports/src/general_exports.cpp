// QLTTAXEXEMPT: the nine general records, a tax request.
#include "calc_export.h"
#include "general_records.h"
#include "platform/export.h"
#include "qlttax/qlttax.h"

using namespace taxengine;

// Hands the nine general records to run_calc_export, which clears the blocks, moves the records
// in, dispatches in tax mode and moves the results back. A null header is refused first, since its
// zip_code carries the function code. The adjust step does nothing, as the block needs no change
// after the copy in.
extern "C" API_EXPORT uint8_t QLTTAXEXEMPT(LineHeaderRec* header, AmountsRec* amounts, ProductRec* product,
                                           OverrideRec* overrides, CustomerRec* customer, CodesRec* codes,
                                           TaxesRec* taxes, RatesRec* rates, OptionsRec* options) {
  const GeneralRecords records{header, amounts, product, overrides, customer, codes, taxes, rates, options};
  const auto fail = [codes](int32_t code) {
    if (codes != nullptr) codes->return_code = code;
  };
  if (header == nullptr) return refuse_missing_record("no header record", fail);
  return run_calc_export(
      header->zip_code, QLT_MODE_TAX,
      [&](Tax010Parm& p, Direction d) { transfer_general_records(records, p, d); }, [](Tax010Parm&) {}, fail);
}
