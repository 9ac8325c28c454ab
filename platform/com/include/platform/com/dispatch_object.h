// Dual interfaces: objects whose members are called through their function table and through
// IDispatch alike. A table of members (name, DISPID, kind, arguments with their types and
// defaults) turns each Invoke into a call of the interface function.
//
// Invoke finds the member by DISPID and kind (a property get and put share a DISPID), checks the
// argument count (DISP_E_BADPARAMCOUNT), fills optional arguments left out (missing, or passed as
// VT_ERROR DISP_E_PARAMNOTFOUND) with their defaults, converts each argument to its declared type
// with VariantChangeType (its failure, with the argument's position in argument_error), calls the
// member and hands its result out. A failing member gives DISP_E_EXCEPTION, with its code and the
// error object it left (source, description) in EXCEPINFO, when the caller passed one; otherwise
// its own code. Names match without regard to case.
#pragma once

#include <array>
#include <cstddef>
#include <new>
#include <span>

#include "platform/com/dispatch.h"
#include "platform/com/error_info.h"
#include "platform/com/object.h"
#include "platform/com/variant.h"

namespace platform::com {

struct DispatchArg {
  // VT_BSTR, VT_I2, VT_I4, VT_BOOL or VT_DISPATCH: converted; VT_VARIANT: the caller's VARIANT as
  // given (possibly a reference, for in/out arguments); VT_EMPTY ends the list.
  VARTYPE type = VT_EMPTY;
  bool optional = false;
  LONG default_number = 0;
  LPCOLESTR default_text = nullptr;
};

constexpr DispatchArg arg(VARTYPE type) { return {type, false, 0, nullptr}; }
constexpr DispatchArg optional_arg(VARTYPE type, LONG default_number) { return {type, true, default_number, nullptr}; }
constexpr DispatchArg optional_text(LPCOLESTR default_text) { return {VT_BSTR, true, 0, default_text}; }
// An optional VARIANT left out is passed as VT_ERROR DISP_E_PARAMNOTFOUND.
constexpr DispatchArg optional_variant() { return {VT_VARIANT, true, 0, nullptr}; }

inline constexpr std::size_t kMaxDispatchArgs = 6;

// The arguments of one call, converted, and the slot of its result.
class DispatchArgs {
 public:
  BSTR text(std::size_t i) const { return converted_[i].bstrVal; }
  SHORT i2(std::size_t i) const { return converted_[i].iVal; }
  LONG i4(std::size_t i) const { return converted_[i].lVal; }
  VARIANT_BOOL boolean(std::size_t i) const { return converted_[i].boolVal; }
  IDispatch* dispatch(std::size_t i) const { return converted_[i].pdispVal; }
  VARIANT* variant(std::size_t i) const { return given_[i]; }
  VARIANT* result() { return &result_; }
  // Moves the result into the caller's VARIANT, which is cleared first.
  void take_result(VARIANT* into) {
    VariantClear(into);
    result_.detach(into);
  }

 private:
  friend HRESULT prepare_dispatch_args(const DispatchArg* args, WORD kind, DISPPARAMS* params, DispatchArgs* out,
                                       UINT* argument_error);
  std::array<Variant, kMaxDispatchArgs> converted_;
  std::array<VARIANT*, kMaxDispatchArgs> given_{};
  Variant missing_ = Variant::error(DISP_E_PARAMNOTFOUND);
  Variant result_;
};

template <typename Interface>
struct DispatchMember {
  const char* name;
  DISPID id;
  WORD kind;  // DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT
  std::array<DispatchArg, kMaxDispatchArgs> args;  // a put's new value comes last
  HRESULT (*call)(Interface* self, DispatchArgs& args);
};

// The steps of Invoke that do not depend on the interface.
HRESULT prepare_dispatch_args(const DispatchArg* args, WORD kind, DISPPARAMS* params, DispatchArgs* out,
                              UINT* argument_error);
HRESULT finish_dispatch(HRESULT hr, DispatchArgs* args, VARIANT* result, EXCEPINFO* exception);
bool dispatch_name_matches(const char* name, LPCOLESTR candidate);
// Answers GetIDsOfNames for the names after the first (argument names, which are not offered).
HRESULT unknown_argument_names(UINT count, DISPID* ids);

// An object with dual interface Interface (first) and any others; Invoke runs the table.
template <typename Interface, typename... Others>
class DispatchObject : public ComObject<Interface, Others...> {
 public:
  using Members = std::span<const DispatchMember<Interface>>;
  explicit DispatchObject(Members members) : members_(members) {}

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
    ids[0] = DISPID_UNKNOWN;
    for (const auto& member : members_) {
      if (dispatch_name_matches(member.name, names[0])) {
        ids[0] = member.id;
        break;
      }
    }
    if (ids[0] == DISPID_UNKNOWN) {
      unknown_argument_names(count, ids);
      return DISP_E_UNKNOWNNAME;
    }
    return unknown_argument_names(count, ids);
  }
  HRESULT Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argument_error) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    const DispatchMember<Interface>* found = nullptr;
    for (const auto& member : members_) {
      if (member.id == id && (member.kind & flags) != 0) {
        found = &member;
        break;
      }
    }
    if (found == nullptr) return DISP_E_MEMBERNOTFOUND;
    try {
      DispatchArgs args;
      if (const HRESULT hr = prepare_dispatch_args(found->args.data(), found->kind, params, &args, argument_error);
          FAILED(hr)) {
        return hr;
      }
      SetErrorInfo(0, nullptr);  // only what this member leaves is reported
      const HRESULT hr = found->call(static_cast<Interface*>(this), args);
      return finish_dispatch(hr, &args, result, exception);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_UNEXPECTED;
    }
  }

 private:
  Members members_;
};

}  // namespace platform::com
