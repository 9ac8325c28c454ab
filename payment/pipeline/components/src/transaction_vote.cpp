// Error levels and the transaction vote.
#include "transaction_vote.h"

#if CARDPIPE_MTS
#include "txserver/object_context.h"
#endif

namespace cardpipe {

// Stores the level and, in the voting build, goes on to vote even when the caller gave no place
// for it.
void SetErrorLevel(platform::com::LONG* error_level, platform::com::LONG level) {
  if (error_level != nullptr) *error_level = level;
#if CARDPIPE_MTS
  txserver::IObjectContext* context = nullptr;
  if (GetObjectContext(&context) != platform::com::S_OK || context == nullptr) return;  // outside a transaction
  if (level == 1 || level == 2) {
    context->SetComplete();
  } else {
    context->SetAbort();
  }
  // GetObjectContext handed out a reference, which is given back after either vote.
  context->Release();
#endif
}

}  // namespace cardpipe
