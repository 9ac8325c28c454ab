// The records of QLTTAXSIMPL and QLTTAXMIN and their fields in the parameter block; the amounts,
// codes, taxes and rates records are those of QLTTAXCALC.
#pragma once

#include "qlttax/caller_records.h"
#include "record_transfer.h"

namespace taxengine {

// Every record is required.
struct SimplRecords {
  SimplAddressRec* address;
  ShortAmountsRec* amounts;
  SimplProductRec* product;
  SimplCustomerRec* customer;
  ShortCodesRec* codes;
  ShortTaxesRec* taxes;
  ShortRatesRec* rates;

  bool complete() const;
};

struct MinRecords {
  MinAddressRec* address;
  ShortAmountsRec* amounts;
  MinProductRec* product;
  ShortCodesRec* codes;
  ShortTaxesRec* taxes;
  ShortRatesRec* rates;

  bool complete() const;
};

void transfer_simpl_records(const SimplRecords& r, Tax010Parm& p, Direction direction);
void transfer_min_records(const MinRecords& r, Tax010Parm& p, Direction direction);

// After the copy in. Simpl: only the state keeps a type letter, and the line is not exempt at
// all levels. Min: only the state keeps a type letter, and the line is a gross line.
void simpl_letters(Tax010Parm& p);
void min_letters(Tax010Parm& p);

}  // namespace taxengine
