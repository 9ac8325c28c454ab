// Which return codes count as success.
#include "judge.h"

#include "qlttax/parameter_block.h"

namespace taxengine {

// Sorts return codes into success and failure; a code not listed is a failure, so a new success
// code has to be added here.
bool judge(const EngineState& s, int32_t return_code) {
  switch (return_code) {
    case QLT_RC_DONE:
    case QLT_RC_NO_RATE:
    case QLT_RC_DATE_REPLACED:
    case QLT_RC_MILITARY:
    case QLT_RC_PRODCONV_NOT_OPEN:
    case QLT_RC_PRODCONV_NOT_FOUND:
    case QLT_RC_PRODCONV_CLOSE:
    case QLT_RC_NO_NEXUS:
    case QLT_RC_NO_COMPANY:
    case QLT_RC_NO_STATE_NEXUS:
      return true;
    case QLT_RC_ZIP_NOT_DIGITS:
      // Needs line_state set first; an unknown state is judged by row 0.
      return line_row(s).prizp_flag != 0;
    default:
      return false;
  }
}

}  // namespace taxengine
