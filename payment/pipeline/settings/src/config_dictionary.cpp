// The configuration dictionary's keys and their conversions.
#include "pipeline/settings/config_dictionary.h"

#include "platform/com/ansi.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"

namespace cardpipe {
namespace {

using namespace platform::com;

enum class Kind { kText, kShort, kBool };

struct Key {
  const char* name;
  Kind kind;
  std::string DirectSettings::*text = nullptr;
  std::int16_t DirectSettings::*number = nullptr;
};

const Key kKeys[] = {
    {"QVID", Kind::kText, &DirectSettings::qvid},
    {"MerchantKey", Kind::kText, &DirectSettings::merchant_key},
    {"Method", Kind::kText, &DirectSettings::method},
    {"HostLocation", Kind::kText, &DirectSettings::host_location},
    {"ProxyPassword", Kind::kText, &DirectSettings::proxy_password},
    {"ProxyUsername", Kind::kText, &DirectSettings::proxy_username},
    {"ServerPassword", Kind::kText, &DirectSettings::server_password},
    {"ServerUsername", Kind::kText, &DirectSettings::server_username},
    {"CurrencyCode", Kind::kText, &DirectSettings::currency_code},
    {"CurrencyDigits", Kind::kShort, nullptr, &DirectSettings::currency_digits},
    {"ApplyWhen", Kind::kShort, nullptr, &DirectSettings::apply_when},
    {"UseProxy", Kind::kBool},
    {"ProxyAddress", Kind::kText, &DirectSettings::proxy_address},
    {"ProxyPort", Kind::kText, &DirectSettings::proxy_port},
    {"Timeout", Kind::kShort, nullptr, &DirectSettings::timeout},
};

BSTR ansi_to_new_bstr(const std::string& text) {
  const std::u16string wide = ansi_to_wide(text);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

HRESULT write_key(const Key& key, const DirectSettings& settings, orderpipe::IDictionary* dictionary) {
  Variant value;
  switch (key.kind) {
    case Kind::kText:
      value.vt = VT_BSTR;
      value.bstrVal = ansi_to_new_bstr(settings.*key.text);
      if (value.bstrVal == nullptr) return E_OUTOFMEMORY;
      break;
    case Kind::kShort:
      value.vt = VT_I2;
      value.iVal = settings.*key.number;
      break;
    case Kind::kBool:
      value.vt = VT_I4;
      value.lVal = settings.use_proxy;
      break;
  }
  Bstr name = Bstr::from_ansi(key.name);
  if (name.get() == nullptr) return E_OUTOFMEMORY;
  return dictionary->put_Value(name.get(), value);
}

HRESULT read_key(const Key& key, orderpipe::IDictionary* dictionary, DirectSettings& settings) {
  Bstr name = Bstr::from_ansi(key.name);
  if (name.get() == nullptr) return E_OUTOFMEMORY;
  Variant value;
  if (dictionary->get_Value(name.get(), &value) < 0 || value.vt == VT_NULL) return S_OK;
  const VARTYPE wanted = key.kind == Kind::kText ? VT_BSTR : key.kind == Kind::kShort ? VT_I2 : VT_BOOL;
  if (key.kind == Kind::kText && value.vt == VT_EMPTY) {
    (settings.*key.text).clear();
    return S_OK;
  }
  Variant converted;
  const HRESULT status = VariantChangeType(&converted, &value, 0, wanted);
  if (status < 0) return status;
  switch (key.kind) {
    case Kind::kText:
      settings.*key.text = ansi_from_bstr(converted.bstrVal);
      break;
    case Kind::kShort:
      settings.*key.number = converted.iVal;
      break;
    case Kind::kBool:
      settings.use_proxy = converted.boolVal;
      break;
  }
  return S_OK;
}

}  // namespace

HRESULT WriteConfigDictionary(const DirectSettings& settings, orderpipe::IDictionary* dictionary) {
  for (const Key& key : kKeys) {
    const HRESULT status = write_key(key, settings, dictionary);
    if (status < 0) return status;
  }
  return S_OK;
}

HRESULT ReadConfigDictionary(orderpipe::IDictionary* dictionary, DirectSettings& settings) {
  for (const Key& key : kKeys) {
    const HRESULT status = read_key(key, dictionary, settings);
    if (status < 0) return status;
  }
  return S_OK;
}

}  // namespace cardpipe
