// In-process servers: the class factory, and the parts of DllGetClassObject and DllCanUnloadNow
// that every server shares.
//
// A server lists its classes (CLSID and a function that makes an object answering an interface);
// get_class_object hands out a factory for one of them, can_unload_now tells from this module's
// count of objects and locks (object.h) whether the server may go.
#pragma once

#include <span>
#include <string>

#include "platform/com/object.h"
#include "platform/com/unknown.h"

namespace platform::com {

using CreateFunction = HRESULT (*)(REFIID iid, void** object);

struct ServerClass {
  CLSID clsid;
  CreateFunction create;
};

class ClassFactory : public ComObject<IClassFactory> {
 public:
  explicit ClassFactory(CreateFunction create) : create_(create) {}

  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT LockServer(int lock) override;

 private:
  CreateFunction create_;
};

// The factory of clsid from the server's classes, asked for iid; CLASS_E_CLASSNOTAVAILABLE for a
// class the server does not have.
HRESULT get_class_object(std::span<const ServerClass> classes, REFCLSID clsid, REFIID iid, void** object);
// S_OK when no object and no lock of this module is alive, else S_FALSE.
HRESULT can_unload_now();

// The full path of the shared library (or program) whose code or data holds address; empty when
// it cannot be told.
std::string module_path_of(const void* address);

}  // namespace platform::com
