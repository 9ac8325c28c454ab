// Product code conversion record, file "prodconv": a company's own product code, or a range of
// them, and the tax system's product code it stands for.
#pragma once

namespace taxdata {

struct prodconv_data {
  char company_id[20];
  char business_location[13];  // blank: every location of the company
  char first_code[25];
  char last_code[25];          // blank: the first code alone
  char tax_product_code[9];    // the engine uses the first five characters
};
static_assert(sizeof(prodconv_data) == 92);

}  // namespace taxdata
