// IWalletObj: the dual interface of the COM class Wallet ("QuorvantaTGX.Wallet").
#pragma once

#include "platform/com/dispatch.h"
#include "tgxkit/identity.h"

namespace tgxkit {

struct IWalletObj : platform::com::IDispatch {
  static constexpr platform::com::IID iid = IID_IWalletObj;
  using base = platform::com::IDispatch;

  // [1] The wallet page for a configuration block and the merchant offer's block (both message
  // block objects, directly or by reference).
  virtual platform::com::HRESULT Show(platform::com::VARIANT* mbConfig, platform::com::VARIANT* mbArgs,
                                      platform::com::BSTR* pHTML) = 0;

 protected:
  ~IWalletObj() = default;
};

}  // namespace tgxkit
