// Stand-ins for the shipping product's rate, confirm and receive pipeline components, as far as
// their property dialogs reach them: the configuration properties, held as given (the mapping
// dictionaries by reference), and a switch that makes the next write of a property fail.
#pragma once

#include <string>

#include "platform/com/bstr.h"
#include "platform/com/dispatch_object.h"
#include "shippipe/component_config.h"

namespace shippipe {

class ShippingComponent : public DispatchObject<IShippingComponentConfig> {
 public:
  // kind: "Rate" or "Confirm"; starts with three empty dictionaries.
  static ComPtr<ShippingComponent> make(const char* kind);

  HRESULT get_ProfileName(BSTR* name) override;
  HRESULT put_ProfileName(BSTR name) override;
  HRESULT get_Debug(VARIANT_BOOL* debug) override;
  HRESULT put_Debug(VARIANT_BOOL debug) override;
  HRESULT get_DebugFile(BSTR* file) override;
  HRESULT put_DebugFile(BSTR file) override;
  HRESULT get_OrderAttributes(IDispatch** dictionary) override;
  HRESULT putref_OrderAttributes(IDispatch* dictionary) override;
  HRESULT get_ProductAttributes(IDispatch** dictionary) override;
  HRESULT putref_ProductAttributes(IDispatch* dictionary) override;
  HRESULT get_ResultAttributes(IDispatch** dictionary) override;
  HRESULT putref_ResultAttributes(IDispatch* dictionary) override;
  HRESULT get_ShippingMethodElement(BSTR* element) override;
  HRESULT put_ShippingMethodElement(BSTR element) override;

  const std::string& kind() const { return kind_; }
  // The next property write fails with E_FAIL and an error object.
  void FailNextWrite() { fail_next_write_ = true; }

 private:
  explicit ShippingComponent(const char* kind);
  HRESULT Written();

  std::string kind_;
  Bstr profile_;
  bool debug_ = false;
  Bstr debug_file_;
  ComPtr<IDispatch> order_;
  ComPtr<IDispatch> product_;
  ComPtr<IDispatch> result_;
  Bstr ship_method_;
  bool fail_next_write_ = false;
};

class ReceiveComponent : public DispatchObject<IReceiveComponentConfig> {
 public:
  static ComPtr<ReceiveComponent> make();

  HRESULT get_InputName(BSTR* name) override;
  HRESULT put_InputName(BSTR name) override;
  HRESULT get_OutputName(BSTR* name) override;
  HRESULT put_OutputName(BSTR name) override;
  HRESULT get_Debug(VARIANT_BOOL* debug) override;
  HRESULT put_Debug(VARIANT_BOOL debug) override;
  HRESULT get_DebugFile(BSTR* file) override;
  HRESULT put_DebugFile(BSTR file) override;

 private:
  ReceiveComponent();

  Bstr input_;
  Bstr output_;
  bool debug_ = false;
  Bstr debug_file_;
};

}  // namespace shippipe
