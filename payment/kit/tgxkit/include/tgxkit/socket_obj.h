// IsocketObj: the dual interface of the COM class socket ("QuorvantaTGX.socket.1"), which sends
// requests to the payment gateway.
#pragma once

#include "platform/com/dispatch.h"
#include "tgxkit/identity.h"

namespace tgxkit {

struct IsocketObj : platform::com::IDispatch {
  static constexpr platform::com::IID iid = IID_IsocketObj;
  using base = platform::com::IDispatch;

  // [1] Reads the configuration from a file of "name = value" lines and sends the block pArgs to
  // sPaymentURL (empty: the configuration's QVPS_HOST); the reply block comes back in pResult.
  virtual platform::com::HRESULT SendQVServer(platform::com::BSTR sPaymentURL, platform::com::BSTR sConfigFile,
                                              platform::com::VARIANT* pArgs, platform::com::VARIANT* pResult) = 0;
  // [2] Sends a request block with a configuration block; the reply block in pVarResponse.
  virtual platform::com::HRESULT SendMessageBlock(platform::com::VARIANT* pVarConfig,
                                                  platform::com::VARIANT* pVarRequest,
                                                  platform::com::VARIANT* pVarResponse) = 0;
  // [3] Sends a raw request text; the reply text is handed out only on success.
  virtual platform::com::HRESULT SendRawString(platform::com::VARIANT* mbConfig, platform::com::BSTR request,
                                               platform::com::BSTR* psResponse) = 0;

 protected:
  ~IsocketObj() = default;
};

}  // namespace tgxkit
