// Work record of the product update job, file "ptmpupd" (QLTTEMP): a produpdt line as read and the
// rest of the job's read buffer. Key 0: product code, state, record type, location key.
#pragma once

namespace taxdata {

struct ProdUp {
  char transaction_code;
  char product_code[5];
  char state_code[2];
  char record_type;
  char location_key[14];
  char rate[5];
  char effective_date[6];    // YYMMDD
  char max_tax[7];
  char max_taxable[9];
  char max_rate_1[5];
  char max_rate_2[5];
  char max_effective_date[6];
  char max_tax_code[2];
  char description[12];
  char flags[7];
  char buffer_tail[14];
};
static_assert(sizeof(ProdUp) == 101);

}  // namespace taxdata
