// KMRCOMNameAddress as an in-process COM server: its class object, unloading, self-registration from
// its registry script and type library description, and its resources.
#include "adapters/frame/server_registration.h"
#include "foundation/base/popup.h"
#include "name_address_object.h"
#include "platform/com/registrar.h"
#include "platform/com/server.h"
#include "platform/com/type_library.h"
#include "platform/export.h"
#include "platform/module_tables.h"
#include "platform/window.h"

using namespace platform::com;

namespace {

constexpr std::uint32_t kNameAddressScript = 101;

// The ProgID is also the version-independent one, so its key is named twice.
constexpr char kNameAddressRgs[] = R"(
HKCR
{
  Dravenport.NameAddress = s 'Dravenport Name/Address Object'
  {
    CLSID = s '{CE0653B4-1990-11D1-98BF-00AA0017A6BA}'
  }
  Dravenport.NameAddress = s 'Dravenport Name/Address Object'
  {
    CurVer = s 'Dravenport.NameAddress'
  }
  NoRemove CLSID
  {
    ForceRemove {CE0653B4-1990-11D1-98BF-00AA0017A6BA} = s 'Dravenport Name/Address Object'
    {
      ProgID = s 'Dravenport.NameAddress'
      VersionIndependentProgID = s 'Dravenport.NameAddress'
      ForceRemove 'Programmable'
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Free'
      }
    }
  }
}
)";

constexpr char kVersion[] =
    "FileVersion=1, 0, 0, 1\n"
    "ProductVersion=1, 0, 0, 1\n"
    "FileDescription=KMRCOMNameAddress Module\n"
    "InternalName=KMRCOMNameAddress\n"
    "OriginalFilename=KMRCOMNameAddress.so\n";

// Inside a script's process nobody can answer a full-screen pop-up: the stubs' messages (a
// library that cannot be bound) go to the process's window, the console unless it set one.
void show_in_window(const char* text, uint32_t) {
  platform::message_box(nullptr, text, "KMRCOMNameAddress", platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

[[maybe_unused]] const bool kPopupsInWindow = (foundation::popup_set_presenter(show_in_window), true);

constexpr ServerClass kClasses[] = {{nameaddress::CLSID_NameAddress, nameaddress::CreateNameAddressObject}};

constexpr TypeLibraryInterface kInterfaces[] = {{nameaddress::IID_IKMRNameAddress, "IKMRNameAddress"}};
constexpr TypeLibrary kTypeLibrary{nameaddress::LIBID_KMRCOMNAMEADDRESSLib, 1, 0, 0,
                                   "KMRCOMNameAddress 1.0 Type Library", kInterfaces};

}  // namespace

extern "C" {
extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_VERSION, 1, kVersion, sizeof kVersion - 1},
    {RESOURCE_REGISTRY, kNameAddressScript, kNameAddressRgs, sizeof kNameAddressRgs - 1},
    {0, 0, nullptr, 0},
};
}

namespace {

constexpr std::uint32_t kScripts[] = {kNameAddressScript};
const adapterframe::ServerModule kServer{module_resources, kScripts, kTypeLibrary};

}  // namespace

extern "C" API_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return get_class_object(kClasses, clsid, iid, object);
}

extern "C" API_EXPORT HRESULT DllCanUnloadNow() { return can_unload_now(); }

extern "C" API_EXPORT HRESULT DllRegisterServer() { return adapterframe::register_server(kServer); }

extern "C" API_EXPORT HRESULT DllUnregisterServer() { return adapterframe::unregister_server(kServer); }
