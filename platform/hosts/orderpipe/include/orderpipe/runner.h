// One run of a pipeline component on an order file, as the runner program and the tests do it:
// the component made from its module, its settings put, Execute on a new order form and context
// (inside a transaction when asked), and the outcome as text.
#pragma once

#include <string>

#include "orderpipe/order_file.h"
#include "platform/com/guid.h"

namespace orderpipe {

struct RunOptions {
  std::string module_path;
  CLSID clsid{};
  bool in_transaction = false;
};

struct RunOutcome {
  HRESULT result = E_FAIL;
  LONG error_level = 0;
  LONG complete_votes = 0;
  LONG abort_votes = 0;
  ComPtr<Dictionary> order;
};

// False with a message when the component cannot be made or a setting is refused.
bool RunComponent(const RunOptions& options, const OrderFile& file, RunOutcome* outcome, std::string* error);

// "result=0x00000000", "error_level=1", with a transaction "votes=complete 1, abort 0", then the
// order form after the run.
std::string FormatOutcome(const RunOutcome& outcome, bool in_transaction);

}  // namespace orderpipe
