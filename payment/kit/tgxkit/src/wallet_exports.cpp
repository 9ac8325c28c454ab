// The wallet C exports.
#include <new>

#include "export_guard.h"
#include "tgxkit/exports.h"
#include "wallet_page.h"

using namespace paykit;
using tgxkit::CWallet;
using tgxkit::HandleKind;

void* WalletCreate() {
  auto* wallet = new (std::nothrow) CWallet();
  if (wallet == nullptr) return nullptr;
  if (!tgxkit::add_live_handle(wallet, HandleKind::wallet)) {
    delete wallet;
    return nullptr;
  }
  return wallet;
}

int32_t WalletDestroy(void* wallet) {
  if (!tgxkit::remove_live_handle(wallet, HandleKind::wallet)) return 0;
  delete static_cast<CWallet*>(wallet);
  return 1;
}

int32_t WalletShow(void* wallet, void* config, void* args, void* output, const char* name) {
  return tgxkit::guard_export([&] {
    CMessageBlock* config_block = tgxkit::live_block(config);
    CMessageBlock* args_block = tgxkit::live_block(args);
    CMessageBlock* output_block = tgxkit::live_block(output);
    if (!tgxkit::is_live_handle(wallet, HandleKind::wallet) || config_block == nullptr || args_block == nullptr ||
        output_block == nullptr) {
      return TGX_E_INVALIDARG;
    }
    std::string page;
    if (const TgxResult failed = tgxkit::BuildWalletPage(*config_block, *args_block, &page)) return failed;
    return tgxkit::store_result(output_block, name, page);
  });
}
