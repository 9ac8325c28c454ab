// The module's exports: the class factories of its two components and their property pages,
// whether it may be unloaded, its registration and unregistration, and the ordinals they are
// bound by.
#include <string>

#include "build_identity.h"
#include "direct_credit_payment.h"
#include "platform/com/registrar.h"
#include "property_page_object.h"
#include "platform/com/server.h"
#include "platform/com/type_library.h"
#include "platform/export.h"
#include "platform/module_tables.h"
#include "platform/registry.h"
#include "ssl_credit_payment.h"

using namespace platform::com;
using cardpipe::ClassIdentity;
using cardpipe::ThisBuild;

namespace {

// COM reaches the module through these exports: it asks for a class factory, asks whether the
// module may be unloaded, and has it write or remove its registry entries. The identifiers and
// script names come from ThisBuild, so the same code serves both builds. Registration runs the
// four scripts, then registers the type library, then adds the details of the two components;
// unregistration runs the scripts' removal and then the type library's. The exports that can meet
// an exception turn it into a result code.
constexpr CATID kPipelineCategories[] = {make_guid("CF7536D0-43C5-11D0-B85D-00C04FD7A0FA"),
                                         make_guid("D82C3498-43C5-11D0-B85D-00C04FD7A0FA")};

constexpr TypeLibraryInterface kInterfaces[] = {
    {cardpipe::ISSLCreditPayment::iid, "ISSLCreditPayment"},
    {cardpipe::IDirectCreditPayment::iid, "IDirectCreditPayment"},
};

TypeLibrary type_library() {
  return {ThisBuild().library_id, 1, 0, 0x409, ThisBuild().library_help, kInterfaces};
}

// The scripts in the order they are run: SSL component and page, direct component and page.
const ClassIdentity* const kScripted[] = {&ThisBuild().ssl_component, &ThisBuild().ssl_page,
                                          &ThisBuild().direct_component, &ThisBuild().direct_page};

// Registry calls report Win32 error codes, and callers of the exports expect an HRESULT. Access
// denied, 5, becomes 0x80070005.
HRESULT registry_result(long error) { return error == platform::ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(error); }

// What a component's registration adds after its script: the pipeline categories, its short name
// and the threading model, each key created afresh.
HRESULT register_component_details(const ClassIdentity& component) {
  const std::string key = "CLSID\\" + guid_to_string(component.clsid);
  // The key alone puts the class in a category, so no value is written. The first error ends the
  // function, and keys made before it stay.
  for (const CATID& category : kPipelineCategories) {
    platform::RegKey created;
    if (const long e = created.create(platform::HKEY_CLASSES_ROOT, key + "\\Implemented Categories\\" +
                                                                       guid_to_string(category));
        e != platform::ERROR_SUCCESS) {
      return registry_result(e);
    }
  }
  platform::RegKey aux;
  if (const long e = aux.create(platform::HKEY_CLASSES_ROOT, key + "\\AuxUserType\\2"); e != platform::ERROR_SUCCESS) {
    return registry_result(e);
  }
  if (const long e = aux.set_string("", component.description); e != platform::ERROR_SUCCESS) {
    return registry_result(e);
  }
  platform::RegKey server;
  if (const long e = server.create(platform::HKEY_CLASSES_ROOT, key + "\\InProcServer32");
      e != platform::ERROR_SUCCESS) {
    return registry_result(e);
  }
  // With "both", COM makes an object directly in the apartment of the creating thread, so state
  // shared between objects needs a lock of its own.
  return registry_result(server.set_string("ThreadingModel", "both"));
}

}  // namespace

extern "C" API_EXPORT HRESULT DllCanUnloadNow() { return can_unload_now(); }

extern "C" API_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  try {
    const ServerClass classes[] = {{ThisBuild().ssl_component.clsid, cardpipe::CSslCreditPayment::Create},
                                   {ThisBuild().direct_component.clsid, cardpipe::CDirectCreditPayment::Create}};
    const HRESULT hr = get_class_object(classes, clsid, iid, object);
    // Only "class not available" leads on to the property pages. Any other answer, such as a
    // refused interface, is final for a component class.
    if (hr != CLASS_E_CLASSNOTAVAILABLE) return hr;
    constexpr auto kBuild = CARDPIPE_MTS ? cardpipe_pages::Build::kMts : cardpipe_pages::Build::kPlain;
    return get_class_object(cardpipe_pages::PropertyPageClasses(kBuild), clsid, iid, object);
  } catch (...) {
    // An exception must not leave a C export, so each kind is reported as lack of memory.
    return E_OUTOFMEMORY;
  }
}

extern "C" API_EXPORT HRESULT DllRegisterServer() {
  try {
    const std::string path = cardpipe::ModulePath();
    const ScriptVariable variables[] = {{"MODULE", path}};
    for (const ClassIdentity* entry : kScripted) {
      // The first failing script ends the registration, and what earlier scripts wrote is not
      // undone here.
      if (const HRESULT hr = register_script(cardpipe::ModuleScript(entry->script), variables); FAILED(hr)) return hr;
    }
    if (const HRESULT hr = register_type_library(type_library(), path); FAILED(hr)) return hr;
    // Only the components get categories, a short name and a threading model; the property pages
    // rely on their scripts alone.
    for (const ClassIdentity* component : {&ThisBuild().ssl_component, &ThisBuild().direct_component}) {
      if (const HRESULT hr = register_component_details(*component); FAILED(hr)) return hr;
    }
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

// The categories, short names and threading model lie below the class keys the scripts remove.
extern "C" API_EXPORT HRESULT DllUnregisterServer() {
  try {
    const std::string path = cardpipe::ModulePath();
    const ScriptVariable variables[] = {{"MODULE", path}};
    for (const ClassIdentity* entry : kScripted) unregister_script(cardpipe::ModuleScript(entry->script), variables);
    unregister_type_library(type_library());
  } catch (...) {
  }
  // The answer is S_OK even when an exception cut the removal short.
  return S_OK;
}

extern "C" {

// A const array would have internal linkage in C++, so extern is needed to make it visible
// outside. The zero entry marks the end, and callers may be bound to these numbers, so they must
// stay as they are.
extern API_EXPORT const ModuleOrdinal module_ordinals[] = {
    {1, "DllCanUnloadNow"},
    {2, "DllGetClassObject"},
    {3, "DllRegisterServer"},
    {4, "DllUnregisterServer"},
    {0, nullptr},
};

}
