// Clearing the parameter and jurisdiction blocks. The blocks are packed: numbers are assigned
// through the block, never through references to them.
#include "blocks.h"

#include <cstring>

namespace taxengine {

// Brings both blocks to their empty values in two passes: spaces over all bytes, then the numbers
// and binary flags that spaces would spoil.
void tax010_clear_block(Tax010Parm& p) {
  // Must come first, as it overwrites everything; a 32-bit integer left at spaces would read
  // 538976288, not 0.
  std::memset(&p, ' ', sizeof p);
  p.gross_amount = 0.0;
  p.tax_amount = 0.0;
  for (int i = 0; i < 8; ++i) p.exempt_amount[i] = 0.0;
  p.contract_amount = 0.0;
  p.installation_amount = 0.0;
  p.freight_amount = 0.0;
  p.discount_amount = 0.0;
  p.credit_flag = 0;
  p.item_count = 0;
  p.basis_percent = 0.0f;
  p.no_tax_all = 0;
  std::memset(p.level_not_taxed, 0, sizeof p.level_not_taxed);
  p.exempt_all = 0;
  std::memset(p.level_exempt, 0, sizeof p.level_exempt);
  // Seven pairs only: the district override lives in two fields of its own, cleared below.
  for (int i = 0; i < 7; ++i) {
    p.override_pair[i].amount = 0.0;
    p.override_pair[i].percent = 0.0f;
  }
  p.district_override_amount = 0.0;
  p.district_override_percent = 0.0f;
  p.invoice_line = 0;
  p.audit_flag = 1;
  p.return_code = 0;
  for (int i = 0; i < 12; ++i) p.level_code[i] = 0;
  for (int i = 0; i < 8; ++i) {
    p.level_tax[i] = 0.0;
    p.level_rate[i] = 0.0f;
    p.basis_amount[i] = 0.0;
  }
  p.line_flags[1] = 'N';
}

void tax010_clear_result(JurisBlock& j) {
  std::memset(&j, ' ', sizeof j);
  j.juris_rc = 0;
  for (int i = 0; i < 5; ++i) j.point_rc[i] = 0;
}

}  // namespace taxengine
