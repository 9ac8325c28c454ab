// The COM class socket ("QuorvantaTGX.socket.1"): the socket sender behind the dual interface
// IsocketObj, with a trace record of every call and the call's diagnostics as its error object.
#pragma once

#include "kit/socket_sender.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/error_info.h"
#include "tgxkit/socket_obj.h"

namespace tgxkit {

class SocketObject : public platform::com::DispatchObject<IsocketObj, platform::com::ISupportErrorInfo>,
                     public paykit::Csocket {
 public:
  SocketObject();

  platform::com::HRESULT SendQVServer(platform::com::BSTR sPaymentURL, platform::com::BSTR sConfigFile,
                                      platform::com::VARIANT* pArgs, platform::com::VARIANT* pResult) override;
  platform::com::HRESULT SendMessageBlock(platform::com::VARIANT* pVarConfig, platform::com::VARIANT* pVarRequest,
                                          platform::com::VARIANT* pVarResponse) override;
  platform::com::HRESULT SendRawString(platform::com::VARIANT* mbConfig, platform::com::BSTR request,
                                       platform::com::BSTR* psResponse) override;

  platform::com::HRESULT InterfaceSupportsErrorInfo(platform::com::REFIID riid) override;
};

platform::com::HRESULT CreateSocketObject(platform::com::REFIID iid, void** object);

}  // namespace tgxkit
