// State tax master record, file "taxstpf" (QLTOUT). Written by the tax master jobs, read by the
// engine from first to last at open.
#pragma once

#include "taxdata/rate_group.h"

namespace taxdata {

struct TSTaxMst {
  char state_code[2];       // key 0
  char state_name[26];
  char county_indicator;    // 1 when the state has county tax records
  char local_indicator;     // 1 when the state has local tax records
  char sec_county_ok;       // county transit character: '0' no secondary county
  char sec_local_ok;        // local transit character: '0' no secondary local
  RateGroup current;
  RateGroup previous;
  float max_rate;           // maximum combined rate of the state
  char state_tax_code;
  char state_option;        // administration code
  char blanks[107];
  char gap[3];
};
static_assert(sizeof(TSTaxMst) == 188);

}  // namespace taxdata
