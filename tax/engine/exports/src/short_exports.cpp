// QLTTAXSIMPL and QLTTAXMIN: tax requests over the smallest record sets, every record required.
#include "calc_export.h"
#include "platform/export.h"
#include "qlttax/qlttax.h"
#include "short_records.h"

using namespace taxengine;

namespace {

// Builds the callback through which a failed call reports its code. The pointer is captured by
// value, so the lambda stays usable after this function returns. The null test is needed because
// refuse_missing_record gets this callback too, and codes may be the very record that is missing.
auto codes_fail(ShortCodesRec* codes) {
  return [codes](int32_t code) {
    if (codes != nullptr) codes->return_code = code;
  };
}

}  // namespace

extern "C" API_EXPORT uint8_t QLTTAXSIMPL(SimplAddressRec* address, ShortAmountsRec* amounts,
                                          SimplProductRec* product, SimplCustomerRec* customer,
                                          ShortCodesRec* codes, ShortTaxesRec* taxes, ShortRatesRec* rates) {
  const SimplRecords records{address, amounts, product, customer, codes, taxes, rates};
  const auto fail = codes_fail(codes);
  // This has to come before address->zip_code is read and before the transfer, which dereferences
  // the address, product and customer pointers without a test.
  if (!records.complete()) return refuse_missing_record("a record of QLTTAXSIMPL is missing", fail);
  // The transfer lambda refers to the local records, so it must not be kept beyond this call.
  return run_calc_export(
      address->zip_code, QLT_MODE_TAX, [&](Tax010Parm& p, Direction d) { transfer_simpl_records(records, p, d); },
      simpl_letters, fail);
}

extern "C" API_EXPORT uint8_t QLTTAXMIN(MinAddressRec* address, ShortAmountsRec* amounts, MinProductRec* product,
                                        ShortCodesRec* codes, ShortTaxesRec* taxes, ShortRatesRec* rates) {
  const MinRecords records{address, amounts, product, codes, taxes, rates};
  const auto fail = codes_fail(codes);
  if (!records.complete()) return refuse_missing_record("a record of QLTTAXMIN is missing", fail);
  return run_calc_export(
      address->zip_code, QLT_MODE_BLANK, [&](Tax010Parm& p, Direction d) { transfer_min_records(records, p, d); },
      min_letters, fail);
}
