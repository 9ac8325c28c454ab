// The module's exports: the class factories of its two components, whether it may be unloaded,
// and the ordinals they are bound by.
#include "build_identity.h"
#include "direct_credit_payment.h"
#include "platform/com/server.h"
#include "platform/export.h"
#include "platform/module_tables.h"
#include "ssl_credit_payment.h"

using namespace platform::com;

extern "C" API_EXPORT HRESULT DllCanUnloadNow() { return can_unload_now(); }

extern "C" API_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  try {
    const ServerClass classes[] = {{cardpipe::ThisBuild().ssl_component, cardpipe::CSslCreditPayment::Create},
                                   {cardpipe::ThisBuild().direct_component, cardpipe::CDirectCreditPayment::Create}};
    return get_class_object(classes, clsid, iid, object);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

extern "C" {

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {
    {1, "DllCanUnloadNow"},
    {2, "DllGetClassObject"},
    {0, nullptr},
};

}
