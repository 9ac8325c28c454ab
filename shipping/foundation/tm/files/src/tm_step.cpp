// The step operations of the record manager.
#include "foundation/tm/tm_step.h"

#include "tm_btrieve.h"

namespace {

// Sends the record manager's begin, end and abort calls, which concern no single file, so the
// position block is blank. Begin and end return 1 on success; abort reports nothing.
int16_t step_call(uint16_t op) {
  unsigned char block[trn_btrieve::kPositionBlockSize] = {};
  char key[trn_btrieve::kKeyLength] = {};
  uint32_t length = 0;
  return trn_btrieve::call(op, block, nullptr, &length, key, 0);
}

}  // namespace

int trn_begin_step() { return step_call(trn_btrieve::kBeginStep) == trn_btrieve::kOk; }
int trn_end_step() { return step_call(trn_btrieve::kEndStep) == trn_btrieve::kOk; }
void trn_abort_step() { step_call(trn_btrieve::kAbortStep); }
