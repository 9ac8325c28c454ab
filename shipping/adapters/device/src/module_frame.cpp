// KMRCOMDevice as an in-process COM server: its three class objects, unloading, and
// self-registration from its registry scripts and type library description.
#include "adapters/frame/server_registration.h"
#include "device_io_object.h"
#include "platform/com/registrar.h"
#include "platform/com/server.h"
#include "platform/com/type_library.h"
#include "platform/export.h"
#include "platform/module_tables.h"
#include "settings_object.h"

using namespace platform::com;

namespace {

#define KMR_CLASS_SCRIPT(name, clsid)                          \
  "HKCR\n"                                                     \
  "{\n"                                                        \
  "  KMRCOMDevice." name ".1 = s '" name " Class'\n"           \
  "  {\n"                                                      \
  "    CLSID = s '{" clsid "}'\n"                              \
  "  }\n"                                                      \
  "  KMRCOMDevice." name " = s '" name " Class'\n"             \
  "  {\n"                                                      \
  "    CLSID = s '{" clsid "}'\n"                              \
  "    CurVer = s 'KMRCOMDevice." name ".1'\n"                 \
  "  }\n"                                                      \
  "  NoRemove CLSID\n"                                         \
  "  {\n"                                                      \
  "    ForceRemove {" clsid "} = s '" name " Class'\n"         \
  "    {\n"                                                    \
  "      ProgID = s 'KMRCOMDevice." name ".1'\n"               \
  "      VersionIndependentProgID = s 'KMRCOMDevice." name "'\n" \
  "      InprocServer32 = s '%MODULE%'\n"                      \
  "      {\n"                                                  \
  "        val ThreadingModel = s 'both'\n"                    \
  "      }\n"                                                  \
  "    }\n"                                                    \
  "  }\n"                                                      \
  "}\n"

constexpr char kSettingsRgs[] = KMR_CLASS_SCRIPT("KMRPortSettings", "2F9E6ADE-E162-11D1-A187-3277EB000000");
constexpr char kDeviceIORgs[] = KMR_CLASS_SCRIPT("KMRDeviceIO", "AC186A31-E1F6-11D1-A189-463ACF000000");
constexpr char kNotifyRgs[] = KMR_CLASS_SCRIPT("KMRCOMDeviceNotify", "0719B402-E2EB-11D1-A18D-4890AE000000");
#undef KMR_CLASS_SCRIPT

constexpr char kVersion[] =
    "FileVersion=1, 0, 0, 1\n"
    "ProductVersion=1, 0, 0, 1\n"
    "FileDescription=KMRCOMDevice Module\n"
    "InternalName=KMRCOMDevice\n"
    "OriginalFilename=KMRCOMDevice.so\n";

constexpr std::uint32_t kScripts[] = {101, 102, 103};

constexpr ServerClass kClasses[] = {
    {device::CLSID_KMRPortSettings, device::CreateSettingsObject},
    {device::CLSID_KMRDeviceIO, device::CreateDeviceIOObject},
    {device::CLSID_KMRCOMDeviceNotify, device::CreateNotifyObject},
};

constexpr TypeLibraryInterface kInterfaces[] = {
    {device::IID_IKMRPortSettings, "IKMRPortSettings"},
    {device::IID_IKMRDeviceIO, "IKMRDeviceIO"},
    {device::IID_IKMRDeviceNotify, "IKMRDeviceNotify"},
};
constexpr TypeLibrary kTypeLibrary{device::LIBID_KMRCOMDEVICELib, 1, 0, 0, "KMRCOMDevice 1.0 Type Library",
                                   kInterfaces};

}  // namespace

extern "C" {
extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_VERSION, 1, kVersion, sizeof kVersion - 1},
    {RESOURCE_REGISTRY, kScripts[0], kSettingsRgs, sizeof kSettingsRgs - 1},
    {RESOURCE_REGISTRY, kScripts[1], kDeviceIORgs, sizeof kDeviceIORgs - 1},
    {RESOURCE_REGISTRY, kScripts[2], kNotifyRgs, sizeof kNotifyRgs - 1},
    {0, 0, nullptr, 0},
};
}

namespace {

const adapterframe::ServerModule kServer{module_resources, kScripts, kTypeLibrary};

}  // namespace

extern "C" API_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return get_class_object(kClasses, clsid, iid, object);
}

extern "C" API_EXPORT HRESULT DllCanUnloadNow() { return can_unload_now(); }

extern "C" API_EXPORT HRESULT DllRegisterServer() { return adapterframe::register_server(kServer); }

extern "C" API_EXPORT HRESULT DllUnregisterServer() { return adapterframe::unregister_server(kServer); }
