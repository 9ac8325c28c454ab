// The amount rules a product record carries (a cap, a threshold, an exempt excess): applied to
// one level of a line of calculation type 'G' after the product step has chosen its rates.
#pragma once

#include "engine_state.h"
#include "levels.h"
#include "qlttax/parameter_block.h"
#include "taxdata/prod_cn_pf.h"
#include "taxdata/prod_lo_pf.h"
#include "taxdata/prod_st_pf.h"

namespace taxengine {

// The rule fields in force on the invoice date.
struct ProductRule {
  double amount_1;
  double amount_2;
  float value;
  int code;  // 0 when the code is blank or not two digits
};

ProductRule product_rule_of(const Tax010Parm& p, const taxdata::ProdStPF& r);
ProductRule product_rule_of(const Tax010Parm& p, const taxdata::ProdCnPF& r);
ProductRule product_rule_of(const Tax010Parm& p, const taxdata::ProdLoPF& r);

// Applies the rule to the level; true when it changed the level. exempt is what it exempted.
bool taxcalc_apply_product_rule(EngineState& s, Tax010Parm& p, const ProductRule& rule, Level level, double& exempt);

}  // namespace taxengine
