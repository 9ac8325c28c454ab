// QLTTAXCMN: the caller's own parameter block and jurisdiction block, used in place.
#include "calc_export.h"
#include "platform/export.h"
#include "qlttax/qlttax.h"

using namespace taxengine;

// Runs one request directly on the caller's two blocks: the function code in zip_code is
// upper-cased, an open request first passes through guard_open_call, and the dispatcher works in
// place. Nothing is cleared beforehand, so whatever the caller left in either block reaches the
// dispatcher.
extern "C" API_EXPORT uint8_t QLTTAXCMN(Tax010Parm* parameters, int32_t mode, JurisBlock* jurisdiction) {
  const auto fail = [parameters](int32_t code) {
    if (parameters != nullptr) parameters->return_code = code;
  };
  // With only the jurisdiction block missing, fail can still leave a return code in the parameter
  // block.
  if (parameters == nullptr || jurisdiction == nullptr) return refuse_missing_record("a block of QLTTAXCMN is missing", fail);
  taxdata::field_upper(parameters->zip_code);
  return guarded_call<uint8_t>(
      [&] {
        if (is_open_function(parameters->zip_code)) guard_open_call();
        int32_t dispatch_mode = mode;
        return tax010_dispatch(*parameters, dispatch_mode, *jurisdiction);
      },
      [&] { fail(QLT_RC_INTERNAL); }, uint8_t{0});
}
