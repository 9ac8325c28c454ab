// listbridge as an in-process COM server: its class object, unloading, self-registration from
// its registry script and type library description, and its resources.
#include "adapters/frame/server_registration.h"
#include "comtoken_object.h"
#include "platform/com/registrar.h"
#include "platform/com/server.h"
#include "platform/com/type_library.h"
#include "platform/export.h"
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

constexpr std::uint32_t kScripts[] = {kComtokenScript};
const adapterframe::ServerModule kServer{module_resources, kScripts, kTypeLibrary};

}  // namespace

extern "C" API_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return get_class_object(kClasses, clsid, iid, object);
}

extern "C" API_EXPORT HRESULT DllCanUnloadNow() { return can_unload_now(); }

extern "C" API_EXPORT HRESULT DllRegisterServer() { return adapterframe::register_server(kServer); }

extern "C" API_EXPORT HRESULT DllUnregisterServer() { return adapterframe::unregister_server(kServer); }
