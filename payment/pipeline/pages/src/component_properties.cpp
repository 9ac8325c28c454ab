#include "component_properties.h"

#include <span>
#include <variant>

#include "pipeline/settings/credit_payment_interfaces.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"

namespace cardpipe_pages {
namespace {

using namespace platform::com;

using Member = std::variant<std::string PageValues::*, std::int16_t PageValues::*, std::int32_t PageValues::*>;

struct Property {
  const char16_t* name;
  Member member;
};

struct VersionProperty {
  const char16_t* name;
  std::string VersionTexts::*member;
};

// The settings in the order they are written; the direct and SSL lists differ in the key's name
// and in the order of their last four.
constexpr Property kDirectSettings[] = {
    {u"QVID", &PageValues::qvid},
    {u"MerchantKey", &PageValues::key},
    {u"Method", &PageValues::method},
    {u"HostLocation", &PageValues::host_location},
    {u"ProxyPassword", &PageValues::proxy_password},
    {u"ProxyUsername", &PageValues::proxy_username},
    {u"ServerPassword", &PageValues::server_password},
    {u"ServerUsername", &PageValues::server_username},
    {u"CurrencyCode", &PageValues::currency_code},
    {u"CurrencyDigits", &PageValues::currency_digits},
    {u"ApplyWhen", &PageValues::apply_when},
    {u"UseProxy", &PageValues::use_proxy},
    {u"ProxyAddress", &PageValues::proxy_address},
    {u"ProxyPort", &PageValues::proxy_port},
    {u"Timeout", &PageValues::timeout},
};

constexpr Property kSslSettings[] = {
    {u"QVID", &PageValues::qvid},
    {u"Secret", &PageValues::key},
    {u"Method", &PageValues::method},
    {u"HostLocation", &PageValues::host_location},
    {u"ProxyPassword", &PageValues::proxy_password},
    {u"ProxyUsername", &PageValues::proxy_username},
    {u"ServerPassword", &PageValues::server_password},
    {u"ServerUsername", &PageValues::server_username},
    {u"CurrencyCode", &PageValues::currency_code},
    {u"CurrencyDigits", &PageValues::currency_digits},
    {u"ApplyWhen", &PageValues::apply_when},
    {u"VerifyTillgateCertificate", &PageValues::verify_certificate},
    {u"UseProxy", &PageValues::use_proxy},
    {u"ProxyAddress", &PageValues::proxy_address},
    {u"ProxyPort", &PageValues::proxy_port},
};

// Read only, for the About dialog.
constexpr VersionProperty kVersionProperties[] = {
    {u"ProductName", &VersionTexts::product_name},     {u"ProductVersion", &VersionTexts::product_version},
    {u"ComponentName", &VersionTexts::component_name}, {u"FileName", &VersionTexts::file_name},
    {u"FileVersion", &VersionTexts::file_version},     {u"LegalCopyright", &VersionTexts::legal_copyright},
};

std::span<const Property> SettingsOf(ComponentKind kind) {
  if (kind == ComponentKind::kDirect) return kDirectSettings;
  return kSslSettings;
}

ComPtr<IDispatch> DualInterface(IDispatch* object, ComponentKind kind) {
  ComPtr<IDispatch> dual;
  if (object == nullptr || FAILED(object->QueryInterface(DualInterfaceOf(kind), dual.put_void()))) return nullptr;
  return dual;
}

// The property read and converted to type; false when either fails.
bool ReadAs(IDispatch* object, const char16_t* name, VARTYPE type, Variant* value) {
  if (FAILED(invoke_by_name(object, name, DISPATCH_PROPERTYGET, {}, value))) return false;
  return SUCCEEDED(VariantChangeType(value, value, 0, type));
}

// A property that cannot be read leaves the member as it was.
void ReadInto(IDispatch* object, const Property& property, PageValues* values) {
  Variant value;
  if (auto* text = std::get_if<std::string PageValues::*>(&property.member)) {
    if (ReadAs(object, property.name, VT_BSTR, &value)) values->*(*text) = ansi_from_bstr(value.bstrVal);
  } else if (auto* i2 = std::get_if<std::int16_t PageValues::*>(&property.member)) {
    if (ReadAs(object, property.name, VT_I2, &value)) values->*(*i2) = value.iVal;
  } else if (auto* i4 = std::get_if<std::int32_t PageValues::*>(&property.member)) {
    if (ReadAs(object, property.name, VT_I4, &value)) values->*(*i4) = value.lVal;
  }
}

Variant ValueOf(const Property& property, const PageValues& values) {
  if (auto* text = std::get_if<std::string PageValues::*>(&property.member)) return Variant::ansi(values.*(*text));
  if (auto* i2 = std::get_if<std::int16_t PageValues::*>(&property.member)) return Variant::i2(values.*(*i2));
  return Variant::i4(values.*std::get<std::int32_t PageValues::*>(property.member));
}

}  // namespace

const IID& DualInterfaceOf(ComponentKind kind) {
  return kind == ComponentKind::kDirect ? cardpipe::IDirectCreditPayment::iid : cardpipe::ISSLCreditPayment::iid;
}

bool ReadComponentProperties(IDispatch* object, ComponentKind kind, PageValues* values) {
  const ComPtr<IDispatch> dual = DualInterface(object, kind);
  if (!dual) return false;
  for (const Property& property : SettingsOf(kind)) ReadInto(dual.get(), property, values);
  for (const VersionProperty& property : kVersionProperties) {
    Variant value;
    if (ReadAs(dual.get(), property.name, VT_BSTR, &value))
      values->version.*property.member = ansi_from_bstr(value.bstrVal);
  }
  return true;
}

bool WriteComponentProperties(IDispatch* object, ComponentKind kind, const PageValues& values) {
  const ComPtr<IDispatch> dual = DualInterface(object, kind);
  if (!dual) return false;
  for (const Property& property : SettingsOf(kind)) {
    Variant value = ValueOf(property, values);
    invoke_by_name(dual.get(), property.name, DISPATCH_PROPERTYPUT, std::span<Variant>(&value, 1), nullptr);
  }
  return true;
}

}  // namespace cardpipe_pages
