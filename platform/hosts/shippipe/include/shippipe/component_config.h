// The configuration the shipping product's pipeline components offer their property dialogs:
// the rate and confirm components' merchant profile, debugging and attribute mappings, and the
// receive component's input and output object names. Each property is read and written; the
// mapping dictionaries are set by reference.
#pragma once

#include "platform/com/dispatch.h"

namespace shippipe {

using namespace platform::com;

struct IShippingComponentConfig : IDispatch {
  static constexpr IID iid = make_guid("5D7A1C20-4E8B-4C1F-9A36-2B7E0D51C801");
  using base = IDispatch;

  virtual HRESULT get_ProfileName(BSTR* name) = 0;
  virtual HRESULT put_ProfileName(BSTR name) = 0;
  virtual HRESULT get_Debug(VARIANT_BOOL* debug) = 0;
  virtual HRESULT put_Debug(VARIANT_BOOL debug) = 0;
  virtual HRESULT get_DebugFile(BSTR* file) = 0;
  virtual HRESULT put_DebugFile(BSTR file) = 0;
  virtual HRESULT get_OrderAttributes(IDispatch** dictionary) = 0;
  virtual HRESULT putref_OrderAttributes(IDispatch* dictionary) = 0;
  virtual HRESULT get_ProductAttributes(IDispatch** dictionary) = 0;
  virtual HRESULT putref_ProductAttributes(IDispatch* dictionary) = 0;
  virtual HRESULT get_ResultAttributes(IDispatch** dictionary) = 0;
  virtual HRESULT putref_ResultAttributes(IDispatch* dictionary) = 0;
  virtual HRESULT get_ShippingMethodElement(BSTR* element) = 0;
  virtual HRESULT put_ShippingMethodElement(BSTR element) = 0;

 protected:
  ~IShippingComponentConfig() = default;
};

struct IReceiveComponentConfig : IDispatch {
  static constexpr IID iid = make_guid("5D7A1C21-4E8B-4C1F-9A36-2B7E0D51C801");
  using base = IDispatch;

  virtual HRESULT get_InputName(BSTR* name) = 0;
  virtual HRESULT put_InputName(BSTR name) = 0;
  virtual HRESULT get_OutputName(BSTR* name) = 0;
  virtual HRESULT put_OutputName(BSTR name) = 0;
  virtual HRESULT get_Debug(VARIANT_BOOL* debug) = 0;
  virtual HRESULT put_Debug(VARIANT_BOOL debug) = 0;
  virtual HRESULT get_DebugFile(BSTR* file) = 0;
  virtual HRESULT put_DebugFile(BSTR file) = 0;

 protected:
  ~IReceiveComponentConfig() = default;
};

}  // namespace shippipe
