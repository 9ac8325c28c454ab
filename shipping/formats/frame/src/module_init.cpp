// Message 9.
#include "formats/frame/module_init.h"

#include "foundation/tables/fmt_contract.h"
#include "foundation/tm/tm_engine.h"

namespace fmtframe {
namespace {

// The record manager is already loaded by the host; binding finds the same library. A failure
// leaves the module's reads failing with the manager's status, which its documents pass on.
void bind_engine() {
  char message[256];
  (void)trn_bind_engine(message, sizeof message, false);
}

}  // namespace

int16_t frame_init(void* host_data, InitOrder order) {
  if (order == InitOrder::kBindThenAdopt) bind_engine();
  foundation::fmt_init_module(host_data);
  if (order == InitOrder::kAdoptThenBind) bind_engine();
  return 0;
}

}  // namespace fmtframe
