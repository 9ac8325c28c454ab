// County product taxability record, file "prdcnpf" (QLTOUT); key 0 is product code, state and
// county code.
#pragma once

namespace taxdata {

struct ProdCnPF {
  char product_code[5];
  char state_code[2];
  char county_code[3];
  char gap1[6];
  float current_rate;
  float prior_rate;
  char effective_date[8];
  double max_tax;
  double prior_max_tax;
  double max_taxable;
  double prior_max_taxable;
  float max_rate_1;
  float prior_max_rate_1;
  float max_rate_2;
  float prior_max_rate_2;
  char max_effective_date[8];
  char max_tax_code[2];
  char prior_max_tax_code[2];
  char gap2[4];
  char description[12];      // the twelfth character is the use-tax mark 'U'
  char gap3[4];
};
static_assert(sizeof(ProdCnPF) == 112);

}  // namespace taxdata
