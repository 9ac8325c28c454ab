// The request gate held for a supervisory request: closed by close(), opened again by
// open() or at the end of the scope.
#pragma once

#include <cstdint>

#include "foundation/tm/tm_request_hooks.h"

class TrnGateScope {
 public:
  TrnGateScope() = default;
  ~TrnGateScope() { open(); }
  TrnGateScope(const TrnGateScope&) = delete;
  TrnGateScope& operator=(const TrnGateScope&) = delete;

  // 0 once the gate is closed for this request, else the gate's status.
  uint16_t close() {
    const uint16_t status = trn_close_gate();
    closed_ = status == 0;
    return status;
  }
  void open() {
    if (closed_) trn_open_gate();
    closed_ = false;
  }

 private:
  bool closed_ = false;
};
