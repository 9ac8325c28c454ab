// The nine records of the general set and their fields in the parameter block.
#pragma once

#include "qlttax/caller_records.h"
#include "record_transfer.h"

namespace taxengine {

// Any record but the header may be null; a null record is skipped both ways.
struct GeneralRecords {
  LineHeaderRec* header;
  AmountsRec* amounts;
  ProductRec* product;
  OverrideRec* overrides;
  CustomerRec* customer;
  CodesRec* codes;
  TaxesRec* taxes;
  RatesRec* rates;
  OptionsRec* options;
};

// In: the records into the block. Out: the block back into the records, with the totals of
// the taxes and rates (their caller values are ignored on the way in).
void transfer_general_records(const GeneralRecords& r, Tax010Parm& p, Direction direction);

}  // namespace taxengine
