// listbridge as an in-process COM server: its class object, unloading, self-registration from
// its registry script and type library description, and its resources.
#include <string>

#include "comtoken_object.h"
#include "platform/com/registrar.h"
#include "platform/com/server.h"
#include "platform/com/type_library.h"
#include "platform/export.h"
#include "platform/module.h"
#include "platform/module_tables.h"

using namespace platform::com;

namespace {

constexpr std::uint32_t kComtokenScript = 101;

constexpr char kComtokenRgs[] = R"(
HKCR
{
  comtoken.comtoken.1 = s 'comtoken Class'
  {
    CLSID = s '{AE304453-044D-11D1-8009-00AA00361F31}'
  }
  comtoken.comtoken = s 'comtoken Class'
  {
    CLSID = s '{AE304453-044D-11D1-8009-00AA00361F31}'
    CurVer = s 'comtoken.comtoken.1'
  }
  NoRemove CLSID
  {
    ForceRemove {AE304453-044D-11D1-8009-00AA00361F31} = s 'comtoken Class'
    {
      ProgID = s 'comtoken.comtoken.1'
      VersionIndependentProgID = s 'comtoken.comtoken'
      ForceRemove 'Programmable'
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Apartment'
      }
    }
  }
}
)";

constexpr char kVersion[] =
    "FileVersion=1, 0, 0, 1\n"
    "ProductVersion=1, 0, 0, 1\n"
    "FileDescription=listbridge Module\n"
    "InternalName=listbridge\n"
    "OriginalFilename=listbridge.so\n";

constexpr ServerClass kClasses[] = {{listbridge::CLSID_comtoken, listbridge::CreateComtokenObject}};

constexpr TypeLibraryInterface kInterfaces[] = {{listbridge::IID_Icomtoken, "Icomtoken"}};
constexpr TypeLibrary kTypeLibrary{listbridge::LIBID_LISTBRIDGELib, 1, 0, 0, "Dravenport Token 1.0 Type Library",
                                   kInterfaces};

}  // namespace

extern "C" {
extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_VERSION, 1, kVersion, sizeof kVersion - 1},
    {RESOURCE_REGISTRY, kComtokenScript, kComtokenRgs, sizeof kComtokenRgs - 1},
    {0, 0, nullptr, 0},
};
}

namespace {

std::string script() {
  const auto bytes = platform::find_resource(module_resources, RESOURCE_REGISTRY, kComtokenScript);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string();
}

std::string module_path() { return module_path_of(reinterpret_cast<const void*>(&module_resources)); }

}  // namespace

extern "C" API_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return get_class_object(kClasses, clsid, iid, object);
}

extern "C" API_EXPORT HRESULT DllCanUnloadNow() { return can_unload_now(); }

extern "C" API_EXPORT HRESULT DllRegisterServer() {
  try {
    const std::string path = module_path();
    const ScriptVariable variables[] = {{"MODULE", path}};
    if (const HRESULT hr = register_script(script(), variables); FAILED(hr)) return hr;
    return register_type_library(kTypeLibrary, path);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

extern "C" API_EXPORT HRESULT DllUnregisterServer() {
  try {
    const std::string path = module_path();
    const ScriptVariable variables[] = {{"MODULE", path}};
    unregister_script(script(), variables);
    unregister_type_library(kTypeLibrary);
  } catch (...) {
  }
  return S_OK;
}
