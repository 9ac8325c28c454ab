// Class factories and the shared steps of a server's exports.
#include "platform/com/server.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

namespace platform::com {

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // The out pointer is already null here, so a caller refused for aggregation is not left with a
  // stale pointer.
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  return create_(iid, object);
}

HRESULT ClassFactory::LockServer(int lock) {
  if (lock) {
    module_lock();
  } else {
    module_unlock();
  }
  return S_OK;
}

HRESULT get_class_object(std::span<const ServerClass> classes, REFCLSID clsid, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  for (const ServerClass& entry : classes) {
    // The entry's create function goes into the factory, whose CreateInstance calls it later. The
    // first match wins, so a duplicate CLSID further down is not reached.
    if (entry.clsid == clsid) return make_instance<ClassFactory>(iid, object, entry.create);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT can_unload_now() { return module_lock_count() == 0 ? S_OK : S_FALSE; }

std::string module_path_of(const void* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return std::string();
  char resolved[PATH_MAX];
  // realpath fails if the file can no longer be reached; the loader's own name for the image,
  // possibly relative, is returned then.
  if (realpath(info.dli_fname, resolved) == nullptr) return info.dli_fname;
  return resolved;
}

}  // namespace platform::com
