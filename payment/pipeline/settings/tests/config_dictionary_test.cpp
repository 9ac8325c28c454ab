// The direct component's configuration dictionary: the keys and types written, the conversions
// of what a host stores, and a failed conversion keeping the keys before it.
#include <gtest/gtest.h>

#include "pipeline/settings/config_dictionary.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"

namespace cardpipe_test {
namespace {

using namespace cardpipe;
using namespace platform::com;
using orderpipe::Dictionary;

Variant number(VARTYPE vt, LONG value) {
  Variant v;
  v.vt = vt;
  if (vt == VT_I2) v.iVal = static_cast<SHORT>(value);
  else v.lVal = value;
  return v;
}

TEST(ConfigDictionary, WritesTheFifteenKeysInOrderWithTheirTypes) {
  DirectSettings s;
  s.qvid = "acct";
  s.use_proxy = -1;
  s.timeout = 60;
  ComPtr<Dictionary> dictionary = Dictionary::make();
  ASSERT_EQ(WriteConfigDictionary(s, dictionary.get()), S_OK);
  const char16_t* names[] = {u"QVID", u"MerchantKey", u"Method", u"HostLocation", u"ProxyPassword",
                             u"ProxyUsername", u"ServerPassword", u"ServerUsername", u"CurrencyCode",
                             u"CurrencyDigits", u"ApplyWhen", u"UseProxy", u"ProxyAddress", u"ProxyPort",
                             u"Timeout"};
  const VARTYPE types[] = {VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR,
                           VT_BSTR, VT_I2,   VT_I2,   VT_I4,   VT_BSTR, VT_BSTR, VT_I2};
  const auto& entries = dictionary->entries();
  ASSERT_EQ(entries.size(), 15u);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].first, names[i]);
    EXPECT_EQ(entries[i].second.vt, types[i]) << i;
  }
  EXPECT_EQ(ansi_from_bstr(dictionary->find("QVID")->bstrVal), "acct");
  EXPECT_EQ(dictionary->find("UseProxy")->lVal, -1);
  EXPECT_EQ(dictionary->find("Timeout")->iVal, 60);
}

TEST(ConfigDictionary, ConvertsWhatTheHostStores) {
  ComPtr<Dictionary> dictionary = Dictionary::make();
  dictionary->set("UseProxy", number(VT_I4, 1));
  dictionary->set_text("Timeout", "60");
  dictionary->set("CurrencyDigits", number(VT_I4, 3));
  dictionary->set("QVID", number(VT_I4, 42));
  Variant empty;
  dictionary->set("Method", empty);
  Variant null_value;
  null_value.vt = VT_NULL;
  dictionary->set("MerchantKey", null_value);

  DirectSettings s;
  s.method = "visa";
  s.merchant_key = "KEY";
  s.host_location = "http://kept/";
  ASSERT_EQ(ReadConfigDictionary(dictionary.get(), s), S_OK);
  EXPECT_EQ(s.use_proxy, -1);
  EXPECT_EQ(s.timeout, 60);
  EXPECT_EQ(s.currency_digits, 3);
  EXPECT_EQ(s.qvid, "42");
  EXPECT_EQ(s.method, "");
  EXPECT_EQ(s.merchant_key, "KEY");          // VT_NULL
  EXPECT_EQ(s.host_location, "http://kept/");  // absent

  ComPtr<Dictionary> written = Dictionary::make();
  ASSERT_EQ(WriteConfigDictionary(s, written.get()), S_OK);
  EXPECT_EQ(written->find("UseProxy")->vt, VT_I4);
  EXPECT_EQ(written->find("UseProxy")->lVal, -1);
}

TEST(ConfigDictionary, FailedConversionKeepsTheKeysBeforeIt) {
  ComPtr<Dictionary> dictionary = Dictionary::make();
  dictionary->set_text("CurrencyCode", "chf");
  dictionary->set_text("ApplyWhen", "often");
  dictionary->set_text("Timeout", "60");
  DirectSettings s;
  const HRESULT status = ReadConfigDictionary(dictionary.get(), s);
  EXPECT_LT(status, 0);
  EXPECT_EQ(s.currency_code, "chf");
  EXPECT_EQ(s.apply_when, kApplyWhenAlways);
  EXPECT_EQ(s.timeout, kDefaultTimeout);
}

}  // namespace
}  // namespace cardpipe_test
