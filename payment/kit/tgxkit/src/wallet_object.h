// The COM class Wallet ("QuorvantaTGX.Wallet") with its dual interface IWalletObj.
#pragma once

#include "platform/com/dispatch_object.h"
#include "tgxkit/wallet_obj.h"
#include "wallet_page.h"

namespace tgxkit {

class WalletObject : public platform::com::DispatchObject<IWalletObj>, public CWallet {
 public:
  WalletObject();
  platform::com::HRESULT Show(platform::com::VARIANT* mbConfig, platform::com::VARIANT* mbArgs,
                              platform::com::BSTR* pHTML) override;
};

platform::com::HRESULT CreateWalletObject(platform::com::REFIID iid, void** object);

}  // namespace tgxkit
