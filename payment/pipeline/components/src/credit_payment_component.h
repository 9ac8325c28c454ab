// What the two payment components have in common: the settings both carry and the version texts
// as properties, taking the settings once (by InitNew or Load), the changed mark, the stream, the
// property page, the component description and design mode.
//
// Kind says what sets a component apart: its dual interface and settings, their defaults and
// stream form, and its entries in the build's identity (see DirectComponentKind).
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "pipeline/orderform/declared_values.h"
#include "pipeline/settings/credit_payment_interfaces.h"
#include "orderpipe/pipeline_component.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/error_info.h"
#include "platform/com/persist.h"
#include "platform/com/property_pages.h"
#include "build_identity.h"
#include "property_access.h"
#include "version_record.h"

namespace cardpipe {

// The dispatch entries both interfaces give the same identifiers, all but the key's.
template <typename I>
constexpr std::array<DispatchMember<I>, 18> SharedSettingMembers() {
  return {{
      TextProperty<I, &I::get_QVID, &I::put_QVID>::get("QVID", kDispQvid),
      TextProperty<I, &I::get_QVID, &I::put_QVID>::put("QVID", kDispQvid),
      TextProperty<I, &I::get_HostLocation, &I::put_HostLocation>::get("HostLocation", kDispHostLocation),
      TextProperty<I, &I::get_HostLocation, &I::put_HostLocation>::put("HostLocation", kDispHostLocation),
      TextProperty<I, &I::get_ProxyPassword, &I::put_ProxyPassword>::get("ProxyPassword", kDispProxyPassword),
      TextProperty<I, &I::get_ProxyPassword, &I::put_ProxyPassword>::put("ProxyPassword", kDispProxyPassword),
      TextProperty<I, &I::get_ProxyUsername, &I::put_ProxyUsername>::get("ProxyUsername", kDispProxyUsername),
      TextProperty<I, &I::get_ProxyUsername, &I::put_ProxyUsername>::put("ProxyUsername", kDispProxyUsername),
      TextProperty<I, &I::get_ServerPassword, &I::put_ServerPassword>::get("ServerPassword", kDispServerPassword),
      TextProperty<I, &I::get_ServerPassword, &I::put_ServerPassword>::put("ServerPassword", kDispServerPassword),
      TextProperty<I, &I::get_ServerUsername, &I::put_ServerUsername>::get("ServerUsername", kDispServerUsername),
      TextProperty<I, &I::get_ServerUsername, &I::put_ServerUsername>::put("ServerUsername", kDispServerUsername),
      TextProperty<I, &I::get_Method, &I::put_Method>::get("Method", kDispMethod),
      TextProperty<I, &I::get_Method, &I::put_Method>::put("Method", kDispMethod),
      TextProperty<I, &I::get_CurrencyCode, &I::put_CurrencyCode>::get("CurrencyCode", kDispCurrencyCode),
      TextProperty<I, &I::get_CurrencyCode, &I::put_CurrencyCode>::put("CurrencyCode", kDispCurrencyCode),
      ShortProperty<I, &I::get_CurrencyDigits, &I::put_CurrencyDigits>::get("CurrencyDigits", kDispCurrencyDigits),
      ShortProperty<I, &I::get_CurrencyDigits, &I::put_CurrencyDigits>::put("CurrencyDigits", kDispCurrencyDigits),
  }};
}

// One table of the shared entries followed by a component's own; members are found by identifier
// and name, so their order in the table says nothing.
template <typename I, std::size_t Shared, std::size_t Own>
constexpr std::array<DispatchMember<I>, Shared + Own> JoinMembers(const std::array<DispatchMember<I>, Shared>& shared,
                                                                  const std::array<DispatchMember<I>, Own>& own) {
  std::array<DispatchMember<I>, Shared + Own> table{};
  for (std::size_t i = 0; i < Shared; ++i) table[i] = shared[i];
  for (std::size_t i = 0; i < Own; ++i) table[Shared + i] = own[i];
  return table;
}

template <typename Kind, typename... Others>
class CreditPaymentComponent
    : public DispatchObject<typename Kind::Interface, ISupportErrorInfo, IPersistStreamInit,
                            orderpipe::IPipelineComponent, ISpecifyPropertyPages, Others...> {
  using Base = DispatchObject<typename Kind::Interface, ISupportErrorInfo, IPersistStreamInit,
                              orderpipe::IPipelineComponent, ISpecifyPropertyPages, Others...>;

 public:
  using Interface = typename Kind::Interface;
  using Settings = typename Kind::Settings;

  // The settings both interfaces carry.
  HRESULT get_QVID(BSTR* value) override { return read_text(settings_.qvid, value); }
  HRESULT put_QVID(BSTR value) override { return changed(write_text(&settings_.qvid, value)); }
  HRESULT get_HostLocation(BSTR* value) override { return read_text(settings_.host_location, value); }
  HRESULT put_HostLocation(BSTR value) override { return changed(write_text(&settings_.host_location, value)); }
  HRESULT get_ProxyPassword(BSTR* value) override { return read_text(settings_.proxy_password, value); }
  HRESULT put_ProxyPassword(BSTR value) override { return changed(write_text(&settings_.proxy_password, value)); }
  HRESULT get_ProxyUsername(BSTR* value) override { return read_text(settings_.proxy_username, value); }
  HRESULT put_ProxyUsername(BSTR value) override { return changed(write_text(&settings_.proxy_username, value)); }
  HRESULT get_ServerPassword(BSTR* value) override { return read_text(settings_.server_password, value); }
  HRESULT put_ServerPassword(BSTR value) override {
    return changed(write_text(&settings_.server_password, value));
  }
  HRESULT get_ServerUsername(BSTR* value) override { return read_text(settings_.server_username, value); }
  HRESULT put_ServerUsername(BSTR value) override {
    return changed(write_text(&settings_.server_username, value));
  }
  HRESULT get_Method(BSTR* value) override { return read_text(settings_.method, value); }
  HRESULT put_Method(BSTR value) override { return changed(write_text(&settings_.method, value)); }
  HRESULT get_CurrencyCode(BSTR* value) override { return read_text(settings_.currency_code, value); }
  HRESULT put_CurrencyCode(BSTR value) override { return changed(write_text(&settings_.currency_code, value)); }
  HRESULT get_CurrencyDigits(SHORT* value) override { return read_number(settings_.currency_digits, value); }
  HRESULT put_CurrencyDigits(SHORT value) override {
    settings_.currency_digits = value;
    return changed(S_OK);
  }
  HRESULT get_ApplyWhen(SHORT* value) override { return read_number(settings_.apply_when, value); }
  HRESULT put_ApplyWhen(SHORT value) override {
    settings_.apply_when = value;
    return changed(S_OK);
  }
  HRESULT get_UseProxy(LONG* value) override { return read_number(settings_.use_proxy, value); }
  HRESULT put_UseProxy(LONG value) override {
    settings_.use_proxy = value;
    return changed(S_OK);
  }
  HRESULT get_ProxyAddress(BSTR* value) override { return read_text(settings_.proxy_address, value); }
  HRESULT put_ProxyAddress(BSTR value) override { return changed(write_text(&settings_.proxy_address, value)); }
  HRESULT get_ProxyPort(BSTR* value) override { return read_text(settings_.proxy_port, value); }
  HRESULT put_ProxyPort(BSTR value) override { return changed(write_text(&settings_.proxy_port, value)); }

  // The version texts, read only.
  HRESULT get_ProductName(BSTR* value) override { return read_text(version_->product_name, value); }
  HRESULT get_ProductVersion(BSTR* value) override { return read_text(version_->product_version, value); }
  HRESULT get_FileName(BSTR* value) override { return read_text(version_->file_name, value); }
  HRESULT get_ComponentName(BSTR* value) override { return read_text(ModuleString(Kind::NameString()), value); }
  HRESULT get_FileVersion(BSTR* value) override { return read_text(version_->file_version, value); }
  HRESULT get_LegalCopyright(BSTR* value) override { return read_text(version_->legal_copyright, value); }

  // ISupportErrorInfo: S_OK for the dual interface only.
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override { return riid == Interface::iid ? S_OK : S_FALSE; }

  // IPersistStreamInit. The object takes its settings once, by InitNew or Load (E_INVALIDARG for
  // a second time); every property write marks it changed, a save with clear_dirty unchanged.
  HRESULT GetClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_INVALIDARG;
    *clsid = Kind::ClassId();
    return S_OK;
  }
  HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  HRESULT Load(IStream* stream) override {
    if (stream == nullptr) return STG_E_INVALIDPOINTER;  // refused before the object takes anything
    if (const HRESULT hr = InitNew(); FAILED(hr)) return hr;
    try {
      return Kind::Load(stream, settings_);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  HRESULT Save(IStream* stream, BOOL clear_dirty) override {
    try {
      const HRESULT hr = Kind::Save(stream, settings_);
      if (SUCCEEDED(hr) && clear_dirty) dirty_ = false;
      return hr;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  HRESULT GetSizeMax(ULARGE_INTEGER* size) override {
    if (size == nullptr) return E_INVALIDARG;
    size->QuadPart = Kind::StreamSizeMax(settings_);
    return S_OK;
  }
  HRESULT InitNew() override {
    if (initialised_.exchange(true)) return E_INVALIDARG;
    dirty_ = false;
    design_mode_ = false;
    try {
      settings_ = Kind::Defaults();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

  // ISpecifyPropertyPages: the build's page for this component.
  HRESULT GetPages(CAUUID* pages) override { return copy_pages(&Kind::PageId(), 1, pages); }

  // IPipelineComponent, but for Execute.
  HRESULT EnableDesign(INT enable) override {
    design_mode_ = enable != 0;
    return S_OK;
  }

 protected:
  explicit CreditPaymentComponent(typename Base::Members members)
      : Base(members),
        description_(static_cast<orderpipe::IPipelineComponent*>(this), Kind::ValuesRead()),
        settings_(Kind::Defaults()), version_text_(VersionText()),
        version_(AcquireVersionRecord(Kind::kVersionClass)) {}

  // The component description is answered by its member.
  void* find_interface(REFIID iid) override {
    if (iid == orderpipe::IPipelineComponentDescription::iid) return &description_;
    return Base::find_interface(iid);
  }

  // A write's result, the object marked changed when it succeeded.
  HRESULT changed(HRESULT hr) {
    if (hr >= 0) mark_changed();
    return hr;
  }
  void mark_changed() { dirty_ = true; }

  Settings& settings() { return settings_; }
  const std::string& version_text() const { return version_text_; }

 private:
  ComponentDescription description_;
  std::atomic<bool> initialised_{false};
  std::atomic<bool> dirty_{false};
  Settings settings_;
  std::string version_text_;
  std::shared_ptr<const VersionRecord> version_;
  bool design_mode_ = false;  // recorded; nothing reads it
};

}  // namespace cardpipe
