// Work record of the tax master update job, file "ttmpupd" (QLTTEMP): a taxupdt line as read.
// Key 0 (equal values allowed): state, record type, zip and geo.
#pragma once

namespace taxdata {

struct TaxTran {
  char transaction_code;
  char state_code[2];
  char record_type;
  char zip_code[5];
  char geo_code[2];
  char first_zip_ext[4];
  char last_zip_ext[4];
  char effective_date[6];    // YYMMDD
  char sales_rate[5];
  char use_rate[5];
  char special_rate[5];
  char county_code[3];       // state record: 41 county transit, 42 local transit
  char indicator_1;          // state: county indicator; local: local indicator
  char indicator_2;          // state: local indicator; local: duplicate city mark
  char name[26];
  char administration_code;
  char tax_code[6];          // state: 72-76 maximum rate, 77 state tax code character
  char exception_code;
  char unused;
  char extensions[30];
  char blank[71];
};
static_assert(sizeof(TaxTran) == 181);

}  // namespace taxdata
