// Implementing objects: reference counting, QueryInterface over the interfaces an object declares
// and the interfaces they extend, and this module's count of live objects and server locks.
//
// An object class derives from ComObject<Interfaces...> and overrides the interfaces' functions.
// It is made with new, holds no reference until the first QueryInterface (make_instance does
// both) and deletes itself on its last Release. IUnknown answers with the first interface.
//
// Every module that links this library keeps its own count, as each server keeps its own: the
// count is what DllCanUnloadNow reports. Objects made for a caller by the component model itself
// (RuntimeObject: error objects) are not counted, as they were never the server's.
#pragma once

#include <atomic>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/com/unknown.h"

namespace platform::com {

// The module's objects and server locks together.
void module_lock();
void module_unlock();
long module_lock_count();

namespace object_detail {
// The address of the interface of p (an interface whose chain down to IUnknown holds iid), or
// null. Each step casts along the chain itself, so an object with two interfaces that extend the
// same one (two dual interfaces) answers with the first chain's.
template <typename Interface>
void* find_in_chain(Interface* p, REFIID iid) {
  if constexpr (std::is_void_v<typename Interface::base>) {
    return nullptr;  // IUnknown itself always answers with the first interface
  } else {
    if (Interface::iid == iid) return p;
    if constexpr (std::is_same_v<typename Interface::base, IUnknown>) {
      return nullptr;
    } else {
      return find_in_chain<typename Interface::base>(static_cast<typename Interface::base*>(p), iid);
    }
  }
}

template <bool counted, typename First, typename... Others>
class Object : public First, public Others... {
 public:
  Object() {
    if constexpr (counted) module_lock();
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() {
    if constexpr (counted) module_unlock();
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = find_interface(iid);
    if (*object == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Classes that answer more (an interface they implement through a member) extend this.
  virtual void* find_interface(REFIID iid) {
    if (iid == IID_IUnknown) return static_cast<IUnknown*>(static_cast<First*>(this));
    void* found = find_in_chain<First>(static_cast<First*>(this), iid);
    ((found = found ? found : find_in_chain<Others>(static_cast<Others*>(this), iid)), ...);
    return found;
  }

 private:
  std::atomic<ULONG> references_{0};
};
}  // namespace object_detail

// A server's object: it keeps the server loaded while it lives.
template <typename First, typename... Others>
using ComObject = object_detail::Object<true, First, Others...>;

// An object the component model makes on a caller's behalf (an error object), which says nothing
// about whether the module that made it is in use.
template <typename First, typename... Others>
using RuntimeObject = object_detail::Object<false, First, Others...>;

// A new object of class T (built from args) asked for iid. E_OUTOFMEMORY when it cannot be made
// (E_FAIL when its constructor fails otherwise); the object goes again when it does not answer iid.
template <typename T, typename... Args>
HRESULT make_instance(REFIID iid, void** object, Args&&... args) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  T* made = nullptr;
  try {
    made = new T(std::forward<Args>(args)...);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
  made->AddRef();
  const HRESULT hr = made->QueryInterface(iid, object);
  made->Release();
  return hr;
}

}  // namespace platform::com
