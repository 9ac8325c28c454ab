// The records of failed requests: the calculation error record (taxercpf, 1224 bytes) and the
// jurisdiction error record (taxerjpf, 338 bytes), and their writing.
#pragma once

#include "engine_state.h"
#include "qlttax/parameter_block.h"
#include "tax_files.h"

namespace taxengine {

void build_calc_error(const Tax010Parm& p, char mode, char (&record)[kCalcErrorRecordSize]);
void build_jur_error(const JurisBlock& j, char mode, char (&record)[kJurErrorRecordSize]);

// Appends the request to the calculation error file when errors are enabled; a failure sets
// return_code 29 and gives false.
bool taxerr_write_calc_error(const EngineState& s, Tax010Parm& p, char mode);

// Appends the jurisdiction block to its error file when errors are enabled; a failure sets
// return_code 31 and gives false. Otherwise true only when juris_rc is 0.
bool taxerr_write_jur_error(const EngineState& s, const JurisBlock& j, char mode, int32_t& return_code);

}  // namespace taxengine
