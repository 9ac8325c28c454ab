// tgxkit as an in-process COM server: its class objects, unloading, and self-registration from
// its registry scripts and type library description.
#include <string>

#include "message_block_object.h"
#include "module_resources.h"
#include "platform/com/registrar.h"
#include "platform/com/server.h"
#include "platform/com/type_library.h"
#include "platform/export.h"
#include "socket_object.h"
#include "tgxkit/identity.h"
#include "wallet_object.h"

using namespace platform::com;

namespace {

constexpr ServerClass kClasses[] = {
    {tgxkit::CLSID_MessageBlock, tgxkit::CreateMessageBlockObject},
    {tgxkit::CLSID_socket, tgxkit::CreateSocketObject},
    {tgxkit::CLSID_Wallet, tgxkit::CreateWalletObject},
};

constexpr std::uint32_t kScripts[] = {tgxkit::kMessageBlockScript, tgxkit::kSocketScript, tgxkit::kWalletScript};

constexpr TypeLibraryInterface kInterfaces[] = {
    {tgxkit::IID_IMessageBlockObj, "IMessageBlockObj"},
    {tgxkit::IID_IsocketObj, "IsocketObj"},
    {tgxkit::IID_IWalletObj, "IWalletObj"},
};
constexpr TypeLibrary kTypeLibrary{tgxkit::LIBID_QuorvantaTGX, 1, 0, 0, tgxkit::kTypeLibraryHelp, kInterfaces};

}  // namespace

extern "C" API_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return get_class_object(kClasses, clsid, iid, object);
}

extern "C" API_EXPORT HRESULT DllCanUnloadNow() { return can_unload_now(); }

extern "C" API_EXPORT HRESULT DllRegisterServer() {
  try {
    const std::string path = tgxkit::module_path();
    const ScriptVariable variables[] = {{"MODULE", path}};
    for (const std::uint32_t script : kScripts) {
      if (const HRESULT hr = register_script(tgxkit::resource_text(RESOURCE_REGISTRY, script), variables); FAILED(hr)) {
        return hr;
      }
    }
    return register_type_library(kTypeLibrary, path);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

extern "C" API_EXPORT HRESULT DllUnregisterServer() {
  try {
    const std::string path = tgxkit::module_path();
    const ScriptVariable variables[] = {{"MODULE", path}};
    for (const std::uint32_t script : kScripts)
      unregister_script(tgxkit::resource_text(RESOURCE_REGISTRY, script), variables);
    unregister_type_library(kTypeLibrary);
  } catch (...) {
  }
  return S_OK;
}
