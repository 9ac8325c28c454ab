// IUnknown and IClassFactory, and ComPtr, the owner of one interface reference.
//
// Interfaces are abstract classes of pure virtual functions without a virtual destructor, so that
// their table of functions has the slots the component model fixes: QueryInterface, AddRef and
// Release first, then each derived interface's functions in declaration order. Each interface
// names its identifier (iid) and the interface it extends (base), which lets objects answer
// QueryInterface for a whole chain (object.h).
#pragma once

#include <utility>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/types.h"

namespace platform::com {

struct IUnknown {
  static constexpr IID iid = make_guid("00000000-0000-0000-C000-000000000046");
  using base = void;

  virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
  static constexpr IID iid = make_guid("00000001-0000-0000-C000-000000000046");
  using base = IUnknown;

  // A new object of the factory's class answering riid; outer must be null (no aggregation).
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
  // Keeps the server loaded while locked (counted).
  virtual HRESULT LockServer(int lock) = 0;

 protected:
  ~IClassFactory() = default;
};

inline constexpr IID IID_IUnknown = IUnknown::iid;
inline constexpr IID IID_IClassFactory = IClassFactory::iid;

// One counted reference to an interface; released when the owner goes.
template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}  // NOLINT: a null owner stands where a pointer would
  // Takes a new reference to p.
  explicit ComPtr(Interface* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~ComPtr() { reset(); }

  // Adopts a reference the caller already holds.
  static ComPtr adopt(Interface* p) {
    ComPtr owner;
    owner.p_ = p;
    return owner;
  }

  Interface* get() const { return p_; }
  Interface* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

  void reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  // Hands the reference to the caller.
  Interface* detach() { return std::exchange(p_, nullptr); }
  // For out parameters: releases what is held and gives the slot to fill.
  Interface** put() {
    reset();
    return &p_;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }

  // Asks the object for another interface.
  template <typename Other>
  HRESULT query(ComPtr<Other>* other) const {
    if (!p_) return E_POINTER;
    return p_->QueryInterface(Other::iid, other->put_void());
  }

 private:
  Interface* p_ = nullptr;
};

}  // namespace platform::com
