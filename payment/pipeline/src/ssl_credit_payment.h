// SSLCreditPayment: the pipeline component that authorises an order's card payment with signed
// blocks posted to the gateway, relying on a secure connection instead of a sealed request.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "component_settings.h"
#include "credit_payment_interfaces.h"
#include "declared_values.h"
#include "orderpipe/pipeline_component.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/error_info.h"
#include "platform/com/persist.h"
#include "platform/com/property_pages.h"
#include "version_record.h"

namespace cardpipe {

class CSslCreditPayment
    : public DispatchObject<ISSLCreditPayment, ISupportErrorInfo, IPersistStreamInit, orderpipe::IPipelineComponent,
                            ISpecifyPropertyPages> {
 public:
  CSslCreditPayment();

  // A new object answering iid, for the class factory.
  static HRESULT Create(REFIID iid, void** object);

  // ISSLCreditPayment
  HRESULT get_QVID(BSTR* value) override;
  HRESULT put_QVID(BSTR value) override;
  HRESULT get_Secret(BSTR* value) override;
  HRESULT put_Secret(BSTR value) override;
  HRESULT get_HostLocation(BSTR* value) override;
  HRESULT put_HostLocation(BSTR value) override;
  HRESULT get_ProxyPassword(BSTR* value) override;
  HRESULT put_ProxyPassword(BSTR value) override;
  HRESULT get_ProxyUsername(BSTR* value) override;
  HRESULT put_ProxyUsername(BSTR value) override;
  HRESULT get_ServerPassword(BSTR* value) override;
  HRESULT put_ServerPassword(BSTR value) override;
  HRESULT get_ServerUsername(BSTR* value) override;
  HRESULT put_ServerUsername(BSTR value) override;
  HRESULT get_Method(BSTR* value) override;
  HRESULT put_Method(BSTR value) override;
  HRESULT get_CurrencyCode(BSTR* value) override;
  HRESULT put_CurrencyCode(BSTR value) override;
  HRESULT get_CurrencyDigits(SHORT* value) override;
  HRESULT put_CurrencyDigits(SHORT value) override;
  HRESULT get_VerifyTillgateCertificate(LONG* value) override;
  HRESULT put_VerifyTillgateCertificate(LONG value) override;
  HRESULT get_ApplyWhen(SHORT* value) override;
  HRESULT put_ApplyWhen(SHORT value) override;
  HRESULT get_ProductName(BSTR* value) override;
  HRESULT get_ProductVersion(BSTR* value) override;
  HRESULT get_FileName(BSTR* value) override;
  HRESULT get_ComponentName(BSTR* value) override;
  HRESULT get_FileVersion(BSTR* value) override;
  HRESULT get_LegalCopyright(BSTR* value) override;
  HRESULT get_UseProxy(LONG* value) override;
  HRESULT put_UseProxy(LONG value) override;
  HRESULT get_ProxyAddress(BSTR* value) override;
  HRESULT put_ProxyAddress(BSTR value) override;
  HRESULT get_ProxyPort(BSTR* value) override;
  HRESULT put_ProxyPort(BSTR value) override;

  // ISupportErrorInfo: S_OK for the dual interface only.
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  // IPersistStreamInit. The object takes its settings once, by InitNew or Load (E_INVALIDARG for
  // a second time); every property write marks it changed, a save with clear_dirty unchanged.
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT IsDirty() override;
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT GetSizeMax(ULARGE_INTEGER* size) override;
  HRESULT InitNew() override;

  // ISpecifyPropertyPages: the build's page for this component.
  HRESULT GetPages(CAUUID* pages) override;

  // IPipelineComponent: S_OK or S_FALSE, never a failure; lFlags is not used.
  HRESULT Execute(IDispatch* order, IDispatch* context, LONG flags, LONG* error_level) override;
  HRESULT EnableDesign(INT enable) override;

 protected:
  // The component description is answered by its member.
  void* find_interface(REFIID iid) override;

 private:
  // A write's result, the object marked changed when it succeeded.
  HRESULT changed(HRESULT hr) {
    if (hr >= 0) dirty_ = true;
    return hr;
  }

  ComponentDescription description_;
  std::atomic<bool> initialised_{false};
  std::atomic<bool> dirty_{false};
  SslSettings settings_;
  std::string version_text_;
  std::shared_ptr<const VersionRecord> version_;
  bool design_mode_ = false;  // recorded; nothing reads it
};

}  // namespace cardpipe
