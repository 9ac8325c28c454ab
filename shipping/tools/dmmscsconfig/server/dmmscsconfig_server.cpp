// DMMSCSConfig.so: the property dialogs of the shipping pipeline components as an in-process
// server. ShowProperties asks the component for its configuration interface and shows the
// dialog modally without an owner; the classes keep no settings of their own.
#include <QApplication>
#include <string>

#include "dialogs.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/registrar.h"
#include "platform/com/server.h"
#include "platform/export.h"
#include "ui_classes.h"

namespace dmmscsconfig {
namespace {

using orderpipe::IPipelineComponentUI;

// Dialogs need an application; a host without one gets one for as long as the process runs.
void EnsureApplication() {
  // Qt allows one application object per process, so a host's own is used as it is.
  if (QApplication::instance() != nullptr) return;
  // Static because QApplication refers to argc and argv for as long as it lives, long after this
  // function returns.
  static int argc = 1;
  static char name[] = "DMMSCSConfig";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// Config is the interface asked of the component, Dialog the window that edits through it. S_OK
// means the dialog was shown and closed, by OK or Cancel alike.
template <typename Config, typename Dialog>
HRESULT ShowDialogFor(IDispatch* component) {
  if (component == nullptr) return E_POINTER;
  ComPtr<Config> config;
  // A component without the interface is turned away here, before an application or window is
  // made.
  if (const HRESULT hr = component->QueryInterface(Config::iid, config.put_void()); FAILED(hr)) return hr;
  EnsureApplication();
  // The dialog takes a raw pointer; config is declared first, so its reference is released after
  // the dialog is gone.
  Dialog dialog(config.get(), MessageBox());
  dialog.exec();
  return S_OK;
}

template <typename Config, typename Dialog>
class ComponentUI : public DispatchObject<IDMComponentUI, IPipelineComponentUI> {
 public:
  ComponentUI() : DispatchObject(Members{}) {}
  HRESULT ShowProperties(IDispatch* component) override { return ShowDialogFor<Config, Dialog>(component); }
};

using RateUI = ComponentUI<shippipe::IShippingComponentConfig, ComponentUIDialog>;
using ConfirmUI = ComponentUI<shippipe::IShippingComponentConfig, ComponentUIDialog>;
using ReceiveUI = ComponentUI<shippipe::IReceiveComponentConfig, ReceiveUIDialog>;

// RateUI and ConfirmUI are the same type, so the first two functions make alike objects; the class
// ID alone tells them apart.
HRESULT CreateRate(REFIID iid, void** object) { return make_instance<RateUI>(iid, object); }
HRESULT CreateConfirm(REFIID iid, void** object) { return make_instance<ConfirmUI>(iid, object); }
HRESULT CreateReceive(REFIID iid, void** object) { return make_instance<ReceiveUI>(iid, object); }

// The same identifiers stand as text in kScript. Class lookup goes by this table and registration
// by the script, so a change must be made in both.
constexpr ServerClass kClasses[] = {
    {CLSID_DMRateUI, CreateRate}, {CLSID_DMConfirmUI, CreateConfirm}, {CLSID_DMReceiveUI, CreateReceive}};

// %MODULE% is filled in with this library's path. NoRemove keeps the CLSID key, which other
// classes share, when unregistering; ForceRemove clears an old class key before writing it.
constexpr const char* kScript = R"(
HKCR
{
  DMMSCSConfig.DMRateUI = s 'DMRateUI Class'
  {
    CLSID = s '{8E3B4D61-7A21-4F0C-B5E9-6C1D2A9F3E01}'
  }
  DMMSCSConfig.DMConfirmUI = s 'DMConfirmUI Class'
  {
    CLSID = s '{8E3B4D62-7A21-4F0C-B5E9-6C1D2A9F3E01}'
  }
  DMMSCSConfig.DMReceiveUI = s 'DMReceiveUI Class'
  {
    CLSID = s '{8E3B4D63-7A21-4F0C-B5E9-6C1D2A9F3E01}'
  }
  NoRemove CLSID
  {
    ForceRemove {8E3B4D61-7A21-4F0C-B5E9-6C1D2A9F3E01} = s 'DMRateUI Class'
    {
      ProgID = s 'DMMSCSConfig.DMRateUI'
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Apartment'
      }
    }
    ForceRemove {8E3B4D62-7A21-4F0C-B5E9-6C1D2A9F3E01} = s 'DMConfirmUI Class'
    {
      ProgID = s 'DMMSCSConfig.DMConfirmUI'
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Apartment'
      }
    }
    ForceRemove {8E3B4D63-7A21-4F0C-B5E9-6C1D2A9F3E01} = s 'DMReceiveUI Class'
    {
      ProgID = s 'DMMSCSConfig.DMReceiveUI'
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Apartment'
      }
    }
  }
}
)";

// The address of a function in this library leads to the library's own file rather than the host
// program's.
std::string OwnPath() { return module_path_of(reinterpret_cast<const void*>(&CreateRate)); }

}  // namespace
}  // namespace dmmscsconfig

using namespace dmmscsconfig;

extern "C" API_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return get_class_object(kClasses, clsid, iid, object);
}

extern "C" API_EXPORT HRESULT DllCanUnloadNow() { return can_unload_now(); }

extern "C" API_EXPORT HRESULT DllRegisterServer() {
  const std::string path = OwnPath();
  const ScriptVariable variables[] = {{"MODULE", path}};
  return register_script(kScript, variables);
}

extern "C" API_EXPORT HRESULT DllUnregisterServer() {
  // Unregistering gives the same variable as registering, since the script still contains
  // %MODULE%.
  const std::string path = OwnPath();
  const ScriptVariable variables[] = {{"MODULE", path}};
  return unregister_script(kScript, variables);
}
