// The COM class Wallet: both blocks from their objects, the page back as a new BSTR.
#include "wallet_object.h"

#include <new>

#include "block_conversions.h"
#include "com_text.h"

namespace tgxkit {

using namespace platform::com;

namespace {

const DispatchMember<IWalletObj> kMembers[] = {
    {"Show", 1, DISPATCH_METHOD, {arg(VT_VARIANT), arg(VT_VARIANT)}, [](IWalletObj* self, DispatchArgs& a) {
       a.result()->vt = VT_BSTR;
       return self->Show(a.variant(0), a.variant(1), &a.result()->bstrVal);
     }}};

}  // namespace

WalletObject::WalletObject() : DispatchObject(kMembers) {}

HRESULT WalletObject::Show(VARIANT* mbConfig, VARIANT* mbArgs, BSTR* pHTML) {
  try {
    if (pHTML == nullptr) return paykit::TGX_E_POINTER;
    paykit::CMessageBlock config, args;
    if (const HRESULT hr = BlockFromVariant(mbConfig, &config); FAILED(hr)) return hr;
    if (const HRESULT hr = BlockFromVariant(mbArgs, &args); FAILED(hr)) return hr;
    std::string page;
    if (const HRESULT hr = BuildWalletPage(config, args, &page); FAILED(hr)) return hr;
    return hand_out(page, pHTML);
  } catch (const std::bad_alloc&) {
    return paykit::TGX_E_OUTOFMEMORY;
  } catch (...) {
    return paykit::TGX_E_UNKNOWN_EXCEPTION;
  }
}

HRESULT CreateWalletObject(REFIID iid, void** object) { return make_instance<WalletObject>(iid, object); }

}  // namespace tgxkit
