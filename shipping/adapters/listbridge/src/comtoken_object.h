// The class comtoken: one token list and one named-pipe client end to a shipping server.
#pragma once

#include "foundation/ipc/ipc_connection.h"
#include "listbridge/comtoken.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/error_info.h"
#include "token_library.h"

namespace listbridge {

class ComtokenObject : public platform::com::DispatchObject<Icomtoken, platform::com::ISupportErrorInfo> {
 public:
  explicit ComtokenObject(TokenLibrary library);
  ~ComtokenObject() override;

  platform::com::HRESULT Init(platform::com::BSTR name, platform::com::VARIANT timeout) override;
  platform::com::HRESULT Dispose() override;
  platform::com::HRESULT StartAdd() override;
  platform::com::HRESULT AddToken(platform::com::VARIANT tkid, platform::com::VARIANT val) override;
  platform::com::HRESULT GetToken(platform::com::VARIANT tkid, platform::com::VARIANT offset,
                                  platform::com::VARIANT* val) override;
  platform::com::HRESULT Execute() override;
  platform::com::HRESULT GetTokenAt(platform::com::VARIANT offset, platform::com::VARIANT* var) override;
  platform::com::HRESULT GetTokenValueAt(platform::com::VARIANT offset, platform::com::VARIANT* val) override;

  platform::com::HRESULT InterfaceSupportsErrorInfo(platform::com::REFIID riid) override;

 private:
  void release_connection();
  const TokenCalls& tok() const { return library_.calls(); }

  TokenLibrary library_;
  IpcConnection connection_{};
  TokenList* list_ = nullptr;
  bool initialized_ = false;
  bool connected_ = false;
};

platform::com::HRESULT CreateComtokenObject(platform::com::REFIID iid, void** object);

}  // namespace listbridge
