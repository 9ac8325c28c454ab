// State product taxability record, file "prdstpf" (QLTOUT); key 0 is product code and state.
#pragma once

namespace taxdata {

struct ProdStPF {
  char product_code[5];
  char state_code[2];
  char gap1;
  float current_rate;
  float prior_rate;
  char effective_date[8];
  double max_tax;
  double prior_max_tax;
  double max_taxable;
  double prior_max_taxable;
  float max_rate_1;          // also the link to the county and local records
  float prior_max_rate_1;
  float max_rate_2;          // the marker
  float prior_max_rate_2;
  char max_effective_date[8];
  char max_tax_code[2];
  char prior_max_tax_code[2];
  char gap2[4];
  char description[12];
  char gap3[4];
  char max_record;           // 1 when a maximum record follows
  char city_records;         // 1 when city records follow
  char county_records;       // 1 when county records follow
  char state_taxability;
  char city_taxability;
  char county_taxability;
  char special_taxability;
  char gap4;
};
static_assert(sizeof(ProdStPF) == 112);

}  // namespace taxdata
