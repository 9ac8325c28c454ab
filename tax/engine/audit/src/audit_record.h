// Building a line's audit record and appending it to the merchant's audit file.
#pragma once

#include "engine_state.h"
#include "qlttax/audit_record.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

// The state's one-letter rule code of the line (offset 1019): by state number, else the product
// class letter the computation left. State 14 takes 'G' for a line without a product code.
char audit_state_rule_code(EngineState& s, const Tax010Parm& p);

// Fills the record from the block, the jurisdiction block and the line's tax master records.
// Unless the calculation type is 'E', an exempt amount above gross plus freight is cut to it in
// the block itself.
void audit_build(EngineState& s, Tax010Parm& p, const JurisBlock& j, TaxAuditRec& record);

// Builds the record and appends it; false with return code 25 when the audit file cannot be
// opened, written or closed.
[[nodiscard]] bool audit_build_and_write(EngineState& s, Tax010Parm& p, const JurisBlock& j);

}  // namespace taxengine
