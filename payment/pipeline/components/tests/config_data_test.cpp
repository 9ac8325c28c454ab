// The direct component's configuration dictionary through its dual interface (dispatch
// identifiers 22 and 23) and through the pipeline's admin interface: the host's dictionary class
// found through the registry, the conversions of what a host stores, a failed conversion, the
// changed flag, and the SSL component, which has none of it.
#include <gtest/gtest.h>

#include <string>

#include "orderpipe/dictionary.h"
#include "orderpipe/pipeline_component.h"
#include "platform/com/persist.h"
#include "support/component_module.h"

namespace cardpipe_test {
namespace {

using orderpipe::Dictionary;
using orderpipe::IDictionary;
using orderpipe::IPipelineComponentAdmin;

constexpr DISPID kSetConfigData = 22;
constexpr DISPID kGetConfigData = 23;

class ConfigDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dictionary_server_.load(BinaryPath("orderpipe_dictionary.so")));
    ASSERT_TRUE(plain_.loaded() && mts_.loaded());
  }

  HRESULT register_dictionary_class() {
    auto* entry = dictionary_server_.function<HRESULT()>("DllRegisterServer");
    return entry ? entry() : E_FAIL;
  }

  ComPtr<IDispatch> make(const ComponentCase& c) {
    return (c.module == std::string("cardpipe.so") ? plain_ : mts_).make<IDispatch>(c.clsid);
  }

  static HRESULT set_by_dispatch(IDispatch* component, IDispatch* dictionary) {
    Variant arguments[] = {Variant::dispatch(dictionary)};
    return invoke(component, kSetConfigData, DISPATCH_METHOD, arguments, nullptr);
  }

  // A failure as the member gave it (a dispatch caller receives it as an exception).
  static HRESULT get_by_dispatch(IDispatch* component, ComPtr<IDictionary>* dictionary) {
    Variant result;
    EXCEPINFO exception{};
    const HRESULT hr = invoke(component, kGetConfigData, DISPATCH_METHOD, {}, &result, &exception);
    const SCODE code = exception.scode;
    clear_excepinfo(&exception);
    if (hr == DISP_E_EXCEPTION) return code;
    if (hr < 0) return hr;
    if (result.vt != VT_DISPATCH || result.pdispVal == nullptr) return E_UNEXPECTED;
    return result.pdispVal->QueryInterface(IDictionary::iid, dictionary->put_void());
  }

  static const VARIANT* value_of(IDictionary* dictionary, const char* name) {
    auto* own = static_cast<Dictionary*>(dictionary);  // made by the registered server, of this class
    return own->find(name);
  }

  TestEnvironment environment_;
  platform::Module dictionary_server_;
  ComponentModule plain_{"cardpipe.so"};
  ComponentModule mts_{"cardpipemts.so"};
};

Variant number(VARTYPE vt, LONG value) {
  Variant v;
  v.vt = vt;
  if (vt == VT_I2) {
    v.iVal = static_cast<SHORT>(value);
  } else {
    v.lVal = value;
  }
  return v;
}

TEST_F(ConfigDataTest, GetConfigDataNeedsTheHostsDictionaryClass) {
  for (const ComponentCase& c : kComponentCases) {
    if (!c.direct) continue;
    SCOPED_TRACE(CaseName(c));
    ComPtr<IDispatch> component = make(c);
    ComPtr<IDictionary> dictionary;
    EXPECT_EQ(get_by_dispatch(component.get(), &dictionary), REGDB_E_CLASSNOTREG);
    ComPtr<IPipelineComponentAdmin> admin;
    ASSERT_EQ(component.query(&admin), S_OK);
    IDispatch* out = reinterpret_cast<IDispatch*>(0x1);
    EXPECT_EQ(admin->GetConfigData(&out), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(admin->GetConfigData(nullptr), E_POINTER);
  }
}

TEST_F(ConfigDataTest, GetConfigDataGivesTheFifteenKeysInANewDictionary) {
  ASSERT_EQ(register_dictionary_class(), S_OK);
  for (const ComponentCase& c : kComponentCases) {
    if (!c.direct) continue;
    SCOPED_TRACE(CaseName(c));
    ComPtr<IDispatch> component = make(c);
    ASSERT_EQ(PutProperty(component.get(), "MerchantKey", "KEY"), S_OK);
    ASSERT_EQ(PutProperty(component.get(), "UseProxy", "1"), S_OK);
    ComPtr<IDictionary> dictionary;
    ASSERT_EQ(get_by_dispatch(component.get(), &dictionary), S_OK);
    LONG count = 0;
    ASSERT_EQ(dictionary->get_Count(&count), S_OK);
    EXPECT_EQ(count, 15);
    Bstr first;
    ASSERT_EQ(dictionary->get_Key(0, first.out()), S_OK);
    EXPECT_EQ(first.ansi(), "QVID");
    EXPECT_EQ(ansi_from_bstr(value_of(dictionary.get(), "MerchantKey")->bstrVal), "KEY");
    EXPECT_EQ(value_of(dictionary.get(), "UseProxy")->vt, VT_I4);
    EXPECT_EQ(value_of(dictionary.get(), "UseProxy")->lVal, 1);
    EXPECT_EQ(value_of(dictionary.get(), "Timeout")->vt, VT_I2);

    // The admin interface gives the same, each call a dictionary of its own.
    ComPtr<IPipelineComponentAdmin> admin;
    ASSERT_EQ(component.query(&admin), S_OK);
    ComPtr<IDispatch> again;
    ASSERT_EQ(admin->GetConfigData(again.put()), S_OK);
    ComPtr<IDictionary> second;
    ASSERT_EQ(again.query(&second), S_OK);
    EXPECT_NE(second.get(), dictionary.get());
    EXPECT_EQ(ansi_from_bstr(value_of(second.get(), "MerchantKey")->bstrVal), "KEY");
  }
}

struct Stored {
  const char* key;
  Variant value;
  const char* property;
  const char* expected;
};

TEST_F(ConfigDataTest, SetConfigDataConvertsWhatTheHostStores) {
  ASSERT_EQ(register_dictionary_class(), S_OK);
  auto null_value = [] {
    Variant v;
    v.vt = VT_NULL;
    return v;
  };
  const Stored cases[] = {
      {"UseProxy", number(VT_I4, 1), "UseProxy", "-1"},
      {"Timeout", Variant::ansi("60"), "Timeout", "60"},
      {"CurrencyDigits", number(VT_I4, 3), "CurrencyDigits", "3"},
      {"QVID", number(VT_I4, 42), "QVID", "42"},
      {"Method", Variant(), "Method", ""},
      {"MerchantKey", null_value(), "MerchantKey", "before"},
      {"ProxyPort", Variant::ansi("3128"), "ProxyPort", "3128"},
  };
  for (const ComponentCase& c : kComponentCases) {
    if (!c.direct) continue;
    for (bool through_admin : {false, true}) {
      SCOPED_TRACE(CaseName(c) + (through_admin ? " (admin)" : " (dispatch)"));
      ComPtr<IDispatch> component = make(c);
      ASSERT_EQ(PutProperty(component.get(), "Method", "visa"), S_OK);
      ASSERT_EQ(PutProperty(component.get(), "MerchantKey", "before"), S_OK);
      ComPtr<Dictionary> dictionary = Dictionary::make();
      for (const Stored& s : cases) dictionary->set(s.key, s.value);
      if (through_admin) {
        ComPtr<IPipelineComponentAdmin> admin;
        ASSERT_EQ(component.query(&admin), S_OK);
        ASSERT_EQ(admin->SetConfigData(dictionary.get()), S_OK);
      } else {
        ASSERT_EQ(set_by_dispatch(component.get(), dictionary.get()), S_OK);
      }
      for (const Stored& s : cases) EXPECT_EQ(PropertyText(component.get(), s.property), s.expected) << s.key;
      EXPECT_EQ(PropertyText(component.get(), "HostLocation"), "") << "a key not stored keeps its member";

      // Read back, UseProxy is the boolean widened: VT_I4 -1.
      ComPtr<IDictionary> written;
      ASSERT_EQ(get_by_dispatch(component.get(), &written), S_OK);
      EXPECT_EQ(value_of(written.get(), "UseProxy")->vt, VT_I4);
      EXPECT_EQ(value_of(written.get(), "UseProxy")->lVal, -1);
    }
  }
}

TEST_F(ConfigDataTest, AFailedConversionEndsTheCallWithTheKeysBeforeItTaken) {
  for (const ComponentCase& c : kComponentCases) {
    if (!c.direct) continue;
    SCOPED_TRACE(CaseName(c));
    ComPtr<IDispatch> component = make(c);
    ComPtr<Dictionary> dictionary = Dictionary::make();
    dictionary->set_text("QVID", "taken");
    dictionary->set_text("ApplyWhen", "often");
    dictionary->set_text("Timeout", "30");
    ComPtr<IPipelineComponentAdmin> admin;
    ASSERT_EQ(component.query(&admin), S_OK);
    EXPECT_EQ(admin->SetConfigData(dictionary.get()), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(PropertyText(component.get(), "QVID"), "taken");
    EXPECT_EQ(PropertyText(component.get(), "ApplyWhen"), "2");
    EXPECT_EQ(PropertyText(component.get(), "Timeout"), "120");
  }
}

TEST_F(ConfigDataTest, SetConfigDataMarksTheObjectChangedOnlyWhenItTakesADictionary) {
  for (const ComponentCase& c : kComponentCases) {
    if (!c.direct) continue;
    SCOPED_TRACE(CaseName(c));
    ComPtr<IDispatch> component = make(c);
    ComPtr<IPersistStreamInit> persist;
    ASSERT_EQ(component.query(&persist), S_OK);
    ComPtr<IPipelineComponentAdmin> admin;
    ASSERT_EQ(component.query(&admin), S_OK);

    EXPECT_EQ(admin->SetConfigData(nullptr), E_INVALIDARG);
    EXPECT_EQ(admin->SetConfigData(component.get()), E_NOINTERFACE);  // a dispatch object, no dictionary
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    EXPECT_EQ(PropertyText(component.get(), "QVID"), "test-tgx");

    ComPtr<Dictionary> empty = Dictionary::make();
    ASSERT_EQ(admin->SetConfigData(empty.get()), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_OK);
  }
}

TEST_F(ConfigDataTest, TheSslComponentHasNoConfigurationDictionary) {
  ASSERT_EQ(register_dictionary_class(), S_OK);
  for (const ComponentCase& c : kComponentCases) {
    if (c.direct) continue;
    SCOPED_TRACE(CaseName(c));
    ComPtr<IDispatch> component = make(c);
    ComPtr<IPipelineComponentAdmin> admin;
    EXPECT_EQ(component.query(&admin), E_NOINTERFACE);
    for (const char16_t* name : {u"SetConfigData", u"GetConfigData"}) {
      DISPID id = 0;
      EXPECT_EQ(get_dispid(component.get(), name, &id), DISP_E_UNKNOWNNAME);
    }
    Variant result;
    EXPECT_EQ(invoke(component.get(), kGetConfigData, DISPATCH_METHOD, {}, &result), DISP_E_MEMBERNOTFOUND);
  }
}

TEST_F(ConfigDataTest, MethodsHaveTheirDispatchIdentifiers) {
  for (const ComponentCase& c : kComponentCases) {
    if (!c.direct) continue;
    ComPtr<IDispatch> component = make(c);
    DISPID id = 0;
    ASSERT_EQ(get_dispid(component.get(), u"SetConfigData", &id), S_OK);
    EXPECT_EQ(id, kSetConfigData);
    ASSERT_EQ(get_dispid(component.get(), u"GetConfigData", &id), S_OK);
    EXPECT_EQ(id, kGetConfigData);
  }
}

}  // namespace
}  // namespace cardpipe_test
