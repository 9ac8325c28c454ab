// The records of QLTTAXCALC and their fields in the parameter block.
#pragma once

#include "qlttax/caller_records.h"
#include "record_transfer.h"

namespace taxengine {

// Any record but the address record may be null; a null record is skipped both ways.
struct CalcRecords {
  CalcAddressRec* address;
  ShortAmountsRec* amounts;
  CalcProductRec* product;
  CalcOverrideRec* overrides;
  CalcCustomerRec* customer;
  ShortCodesRec* codes;
  ShortTaxesRec* taxes;
  ShortRatesRec* rates;
};

// In: the records into the block. Out: the block back into the records, with the totals of
// the taxes and rates.
void transfer_calc_records(const CalcRecords& r, Tax010Parm& p, Direction direction);

}  // namespace taxengine
