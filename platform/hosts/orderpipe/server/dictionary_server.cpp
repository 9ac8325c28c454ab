// orderpipe_dictionary.so: the host's dictionary class as an in-process server, so that components
// create dictionaries (their configuration) by class identifier through the registry, as they do
// in the commerce server.
#include <string>

#include "orderpipe/dictionary.h"
#include "platform/com/registrar.h"
#include "platform/com/server.h"
#include "platform/export.h"

using namespace platform::com;

namespace {

constexpr char kScript[] = R"(
HKCR
{
  OrderPipe.Dictionary.1 = s 'Dictionary Class'
  {
    CLSID = s '{B7990D09-45FD-11D0-8176-00A0C90A90C7}'
  }
  OrderPipe.Dictionary = s 'Dictionary Class'
  {
    CLSID = s '{B7990D09-45FD-11D0-8176-00A0C90A90C7}'
    CurVer = s 'OrderPipe.Dictionary.1'
  }
  NoRemove CLSID
  {
    ForceRemove {B7990D09-45FD-11D0-8176-00A0C90A90C7} = s 'Dictionary Class'
    {
      ProgID = s 'OrderPipe.Dictionary.1'
      VersionIndependentProgID = s 'OrderPipe.Dictionary'
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Both'
      }
    }
  }
}
)";

HRESULT create_dictionary(REFIID iid, void** object) {
  try {
    ComPtr<orderpipe::Dictionary> dictionary = orderpipe::Dictionary::make();
    return dictionary->QueryInterface(iid, object);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

constexpr ServerClass kClasses[] = {{orderpipe::CLSID_Dictionary, create_dictionary}};

std::string own_path() { return module_path_of(reinterpret_cast<const void*>(&create_dictionary)); }

}  // namespace

extern "C" API_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return get_class_object(kClasses, clsid, iid, object);
}

extern "C" API_EXPORT HRESULT DllCanUnloadNow() { return can_unload_now(); }

extern "C" API_EXPORT HRESULT DllRegisterServer() {
  try {
    const std::string path = own_path();
    const ScriptVariable variables[] = {{"MODULE", path}};
    return register_script(kScript, variables);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

extern "C" API_EXPORT HRESULT DllUnregisterServer() {
  try {
    const std::string path = own_path();
    const ScriptVariable variables[] = {{"MODULE", path}};
    unregister_script(kScript, variables);
  } catch (...) {
  }
  return S_OK;
}
