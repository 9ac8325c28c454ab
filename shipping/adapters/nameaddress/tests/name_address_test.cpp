// Dravenport.NameAddress as a store's script uses it: created by ProgID once registered, driven
// by name through IDispatch, over the real KMRNAADT and KMRTOKEN.
#include <gtest/gtest.h>

#include "adapter_test.h"
#include "foundation/tables/address_record.h"
#include "nameaddress/name_address.h"
#include "platform/com/activation.h"
#include "platform/module.h"

namespace {

using namespace platform::com;
using namespace nameaddress;
using adapter_test::Arg;
using adapter_test::Call;
using adapter_test::call;
using adapter_test::registry_value;
using adapter_test::text;
using adapter_test::text_of;

// Drives the registered server as a script would, from ProgID to properties and methods. The
// fixture loads the module, registers it and makes one object per test; short helpers wrap calls
// by name and unpack the results. The tests go through text cuts, failed conversions, countries,
// the library's rules, validation, formatting, token strings, postal ranges and registration.
// Status and flags describe the last put only, so a test must read them before it puts again.
constexpr int kUnitedStates = 998, kCanada = 999;

// Each test gets a newly registered server and an empty record, so none depends on what another
// one stored.
class NameAddress : public adapter_test::AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    ASSERT_TRUE(server_.load(NAMEADDRESS_PATH));
    // Registration must come before create, which finds the class through its ProgID.
    ASSERT_EQ(server_.function<HRESULT()>("DllRegisterServer")(), S_OK);
    object_ = create();
  }
  void TearDown() override {
    // The object is released while the module and the base fixture's environment still exist.
    object_.reset();
    AdapterTest::TearDown();
  }
  ComPtr<IDispatch> create() {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"Dravenport.NameAddress", &clsid), S_OK);
    ComPtr<IDispatch> made;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, made.put_void()), S_OK);
    return made;
  }
  // Works on the fixture's object unless another is passed, which lets a test compare two records.
  Call put(const char16_t* name, Variant value, IDispatch* on = nullptr) {
    std::vector<Arg> args;
    args.emplace_back(std::move(value));
    return call(on ? on : object_.get(), name, std::move(args), DISPATCH_PROPERTYPUT);
  }
  Call get(const char16_t* name, IDispatch* on = nullptr) {
    return call(on ? on : object_.get(), name, {}, DISPATCH_PROPERTYGET);
  }
  std::string get_text(const char16_t* name) { return text_of(get(name).value); }
  // Reads lVal without looking at the type, so it suits only the members that return a LONG.
  LONG get_long(const char16_t* name) { return get(name).value.lVal; }
  Call method(const char16_t* name, std::vector<Arg> args = {}) { return call(object_.get(), name, std::move(args)); }
  // The country goes first because setting it can alter the state, postal code and phone. The
  // result is a record that Validate accepts.
  void fill_us_address() {
    put(u"CountryID", Variant::i4(kUnitedStates));
    put(u"Company", text("Acme Supply"));
    put(u"Address1", text("1 Main St"));
    put(u"City", text("Chicago"));
    put(u"StateProvince", text("IL"));
    put(u"PostalCode", text("60601"));
    put(u"Phone", text("3125551212"));
  }

  platform::Module server_;
  // Declared after the module, so it is destroyed first even if TearDown did not reset it.
  ComPtr<IDispatch> object_;
};

TEST_F(NameAddress, TextPropertiesAreCutAndSayWhenTheyWere) {
  struct Case {
    const char16_t* name;
    size_t cap;
    LONG flag;
  } cases[] = {{u"Company", 35, _KMRNA_CF_COMPANY},   {u"Contact", 35, _KMRNA_CF_CONTACT},
               {u"Address1", 35, _KMRNA_CF_ADDRESS1}, {u"Address2", 35, _KMRNA_CF_ADDRESS2},
               {u"City", 35, _KMRNA_CF_CITY},         {u"CountryAlternateName", 30, _KMRNA_CF_COUNTRYALTERNATENAME}};
  for (const Case& c : cases) {
    // One text fills the field exactly and the other is a byte too long, 36 for a cap of 35, so
    // both sides of the limit are tried.
    const std::string whole(c.cap, 'w'), longer = std::string(c.cap, 'l') + "X";
    ASSERT_EQ(put(c.name, text(longer.c_str())).hr, S_OK);
    EXPECT_EQ(get_text(c.name), longer.substr(0, c.cap));
    EXPECT_EQ(get_long(u"ChangeFlags"), c.flag);
    // The second put must also clear the flag that the first one raised.
    put(c.name, text(whole.c_str()));
    EXPECT_EQ(get_text(c.name), whole);
    EXPECT_EQ(get_long(u"ChangeFlags"), 0);
    EXPECT_EQ(get_long(u"propputStatus"), 0);
  }
  put(u"Company", Variant::i4(42));  // other types through the standard conversion
  EXPECT_EQ(get_text(u"Company"), "42");
  put(u"Company", text("Caf\xe9"));  // the ANSI code page both ways
  EXPECT_EQ(get_text(u"Company"), "Caf\xe9");
}

TEST_F(NameAddress, AValueThatCannotBeConvertedChangesNothing) {
  fill_us_address();
  // 44 characters, so it is cut to 35 and sets the company flag; the kept part ends in the space
  // after "and".
  put(u"Company", text("Acme Supply Company of Chicago and Elsewhere"));  // flags from this put...
  struct Case {
    const char16_t* name;
    const char* description;
  } cases[] = {{u"CountryID", "Unable to convert to variant type 2"},
               {u"Residential", "Unable to convert to variant type 11"},
               {u"Company", "Unable to convert to variant type 8"},
               {u"StateProvince", "Unable to convert to variant type 8"}};
  const ComPtr<IDispatch> other = create();  // an object reference has no value to convert
  for (const Case& c : cases) {
    const Call failed = put(c.name, Variant::dispatch(other.get()));
    EXPECT_EQ(failed.code, kConversionFailed);
    EXPECT_EQ(failed.description, c.description);
    // A failed conversion is an error of the call, not bad data, so the status reads 0.
    EXPECT_EQ(get_long(u"propputStatus"), 0);
    EXPECT_EQ(get_long(u"ChangeFlags"), 0);  // ...are gone
  }
  EXPECT_EQ(get_long(u"CountryID"), kUnitedStates);
  EXPECT_EQ(get_text(u"Company"), "Acme Supply Company of Chicago and ");
  // The first argument is the bad one, so the error names type 2; in the next call it is the
  // second, a text, and the error names type 8.
  const Call range = method(u"PostalCodeRangeValidate", {Variant::dispatch(other.get()), text("1"), text("2")});
  EXPECT_EQ(range.description, "Unable to convert to variant type 2");
  const Call in = method(u"PostalCodeRangeInRange", {Variant::i4(2), Variant::dispatch(other.get()), text("1"), text("2")});
  EXPECT_EQ(in.description, "Unable to convert to variant type 8");
}

TEST_F(NameAddress, CountriesByIdAndBySymbol) {
  put(u"CountryID", Variant::i4(kUnitedStates));
  EXPECT_EQ(get_long(u"ChangeFlags"), _KMRNA_CF_COUNTRYSYMBOL);
  EXPECT_EQ(get_text(u"CountrySymbol"), "UNITED_STATES");
  put(u"CountryID", Variant::i2(kUnitedStates));  // the same country again
  EXPECT_EQ(get_long(u"ChangeFlags"), 0);
  EXPECT_EQ(get_long(u"propputStatus"), 0);
  // 12345 fits in 16 bits, so it converts and is then refused by the country table: the status is
  // set and the old country stays.
  put(u"CountryID", Variant::i4(12345));
  EXPECT_EQ(get_long(u"propputStatus"), 1);
  EXPECT_EQ(get_long(u"CountryID"), kUnitedStates);
  put(u"CountrySymbol", text("NOWHERE"));
  EXPECT_EQ(get_long(u"propputStatus"), 1);
  EXPECT_EQ(get_long(u"CountryID"), kUnitedStates);
  put(u"CountrySymbol", text("CANADA"));
  EXPECT_EQ(get_long(u"CountryID"), kCanada);
  // The mask drops the state, postal code and phone flags, which a change of country may also
  // raise.
  EXPECT_EQ(get_long(u"ChangeFlags") & (_KMRNA_CF_COUNTRYID | _KMRNA_CF_COUNTRYSYMBOL), _KMRNA_CF_COUNTRYID);
  EXPECT_EQ(text_of(method(u"GetCountryName").value), "Canada");
  // An empty symbol is the way to unset the country, not an unknown symbol, which would leave
  // Canada in place.
  put(u"CountrySymbol", text(""));
  EXPECT_EQ(get_long(u"CountryID"), 0);
  EXPECT_EQ(get_text(u"CountrySymbol"), "");
}

// The integer 1 converts to True, stored as -1, and sets the flag. A Boolean is taken unconverted,
// so one that holds 1 does not equal True and reads back False.
TEST_F(NameAddress, ResidentialIsSetOnlyByTrueItself) {
  struct Case {
    const char* name;
    Variant value;
    VARIANT_BOOL read;
  } cases[] = {{"True", Variant::boolean(true), VARIANT_TRUE},
               {"Boolean holding 1", Variant::boolean(true), VARIANT_FALSE},
               {"integer 1", Variant::i4(1), VARIANT_TRUE},
               {"integer 0", Variant::i4(0), VARIANT_FALSE},
               {"text True", text("True"), VARIANT_TRUE}};
  // The 1 is written into the variant by hand, because the helper makes a proper True.
  cases[1].value.boolVal = 1;
  for (Case& c : cases) {
    // Starts each case from False, so a True read back must come from that case's own put.
    put(u"Residential", text("False"));
    ASSERT_EQ(put(u"Residential", std::move(c.value)).hr, S_OK) << c.name;
    const Call read = get(u"Residential");
    EXPECT_EQ(read.value.vt, VT_BOOL) << c.name;
    EXPECT_EQ(read.value.boolVal, c.read) << c.name;
    EXPECT_EQ(get_long(u"ChangeFlags"), 0) << c.name;
  }
}

TEST_F(NameAddress, KmrnaadtRulesReportThroughStatusAndFlags) {
  put(u"CountryID", Variant::i4(kUnitedStates));
  // The library keeps the state in capitals, and the flag tells the client that its text was
  // altered.
  put(u"StateProvince", text("il"));
  EXPECT_EQ(get_text(u"StateProvince"), "IL");
  EXPECT_EQ(get_long(u"ChangeFlags"), _KMRNA_CF_STATEPROVINCE);
  // A refused state leaves the earlier one in the record.
  put(u"StateProvince", text("ZZ"));
  EXPECT_EQ(get_long(u"propputStatus"), 1);
  EXPECT_EQ(get_text(u"StateProvince"), "IL");
  put(u"PostalCode", text("60601"));
  EXPECT_EQ(get_long(u"propputStatus"), 0);
  put(u"Phone", text("312.555.1212"));
  EXPECT_EQ(get_text(u"Phone"), "(312) 555-1212");
  EXPECT_EQ(get_long(u"ChangeFlags"), _KMRNA_CF_PHONE);
  // Too short for a phone number in this country, so it is refused through the status.
  put(u"Phone", text("12"));
  EXPECT_EQ(get_long(u"propputStatus"), 1);
  EXPECT_EQ(method(u"IsPostalCodeZipCode").value.boolVal, VARIANT_TRUE);
  // Five digits followed by four zeros for the missing extension.
  EXPECT_EQ(method(u"GetZipCode").value.lVal, 606010000);
  EXPECT_EQ(text_of(method(u"GetStateProvinceAbbreviation").value), "IL");
}

// Fills the record one field at a time; the verdict names the first thing still missing and moves
// on with each put, from country to address, city and state.
TEST_F(NameAddress, ValidateMapsTheLibrarysCodes) {
  EXPECT_EQ(method(u"Validate").value.lVal, _KMRNA_VC_COUNTRY);
  put(u"CountryID", Variant::i4(kUnitedStates));
  EXPECT_EQ(method(u"Validate").value.lVal, _KMRNA_VC_ADDRESS);
  put(u"Address1", text("1 Main St"));
  EXPECT_EQ(method(u"Validate").value.lVal, _KMRNA_VC_CITY);
  put(u"City", text("Chicago"));
  EXPECT_EQ(method(u"Validate").value.lVal, _KMRNA_VC_STATEPROVINCE);
  put(u"CountryID", Variant::i4(739));  // a country without states says so with another code
  put(u"Address1", text("1 Main St"));
  put(u"City", text("Berlin"));
  const LONG germany = method(u"Validate").value.lVal;
  // Either verdict is accepted, because the test does not settle which of the two missing parts
  // the library reports for this country.
  EXPECT_TRUE(germany == _KMRNA_VC_STATEPROVINCE || germany == _KMRNA_VC_POSTALCODE) << germany;
  fill_us_address();
  EXPECT_EQ(method(u"Validate").value.lVal, _KMRNA_VC_NOERROR);
}

TEST_F(NameAddress, FormatGivesExactlyTheLinesAskedFor) {
  fill_us_address();
  // Three lines of 20 columns, each closed by a line feed, the last one too.
  const std::string three = text_of(method(u"Format", {Variant::i4(3), Variant::i4(20), Variant::i4(63)}).value);
  EXPECT_EQ(std::count(three.begin(), three.end(), '\n'), 3);
  EXPECT_EQ(three.back(), '\n');
  EXPECT_EQ(three.substr(0, three.find('\n')), "Acme Supply");
  // More lines than the address needs, so some come out empty and show up as two line feeds in a
  // row.
  const std::string nine = text_of(method(u"Format", {Variant::i4(9), Variant::i4(20), Variant::i4(63)}).value);
  EXPECT_EQ(std::count(nine.begin(), nine.end(), '\n'), 9);
  EXPECT_NE(nine.find("\n\n"), std::string::npos);  // empty lines included
  // Values just outside 1 to 100, and one far outside, must give an empty text and not an error.
  for (int lines : {0, -1, 101, 10000}) {
    EXPECT_EQ(text_of(method(u"Format", {Variant::i4(lines), Variant::i4(20), Variant::i4(63)}).value), "") << lines;
  }
  for (int width : {0, -5, 1001}) {
    EXPECT_EQ(text_of(method(u"Format", {Variant::i4(3), Variant::i4(width), Variant::i4(63)}).value), "") << width;
  }
  // A word cannot become a number. The call still succeeds, and the result is a null BSTR, typed
  // as text.
  const Call unconvertible = method(u"Format", {text("three"), Variant::i4(20), Variant::i4(63)});
  EXPECT_EQ(unconvertible.hr, S_OK);
  EXPECT_EQ(unconvertible.value.vt, VT_BSTR);
  EXPECT_EQ(unconvertible.value.bstrVal, nullptr);
}

TEST_F(NameAddress, TheTokenStringCopiesTheRecordToAnotherObject) {
  fill_us_address();
  put(u"Contact", text("Joe"));
  put(u"Residential", Variant::boolean(true));
  const std::string token = text_of(method(u"ToTokenString").value);
  // The string opens with postal code and country id, each closed by the separator byte: 5 + 1 + 3
  // + 1 = 10 bytes. The literal is split because a hex escape would otherwise take the digits 998
  // as part of itself.
  EXPECT_EQ(token.substr(0, 10), "60601\xd7" "998\xd7");
  const ComPtr<IDispatch> copy = create();
  // The copy starts with no country, so what it shows afterwards came from the string.
  ASSERT_EQ(call(copy.get(), u"SetFromTokenString", {text(token.c_str())}).hr, S_OK);
  for (const char16_t* name : {u"Company", u"Contact", u"Address1", u"City", u"StateProvince", u"PostalCode",
                               u"Phone", u"CountrySymbol"}) {
    EXPECT_EQ(text_of(get(name, copy.get()).value), get_text(name));
  }
  EXPECT_EQ(get(u"Residential", copy.get()).value.boolVal, VARIANT_TRUE);
  // An object reference has no text form; the method passes over it and returns success.
  EXPECT_EQ(call(copy.get(), u"SetFromTokenString", {Variant::dispatch(object_.get())}).hr, S_OK);  // not reported
}

TEST_F(NameAddress, PostalCodeRanges) {
  EXPECT_EQ(method(u"PostalCodeRangeValidate", {Variant::i4(kUnitedStates), text("60601"), text("60699")}).value.lVal,
            _KMRNA_RC_NOERROR);
  // The library has written its longer form of the code over the text given.
  EXPECT_EQ(text_of(method(u"PostalCodeRangeValidateGetStartRange").value), "60601-0000");
  // Twelve digits do not fit the 10-byte range field; the stored start must stay within it.
  EXPECT_EQ(method(u"PostalCodeRangeValidate", {Variant::i4(kUnitedStates), text("606012345678"), text("60699")})
                .value.lVal,
            _KMRNA_RC_BADDATA);
  EXPECT_LE(text_of(method(u"PostalCodeRangeValidateGetStartRange").value).size(), 10u);
  // The start is a partial Canadian code, which is refused, and the refusal must leave a message
  // to read.
  EXPECT_EQ(method(u"PostalCodeRangeValidate", {Variant::i4(kCanada), text("K1A"), text("K1A0B1")}).value.lVal,
            _KMRNA_RC_BADDATA);
  EXPECT_NE(text_of(method(u"PostalCodeRangeValidateGetErrorMessage").value), "");
  // 60610 lies between 60601 and 60699, while 60710 in the next call lies above the end.
  EXPECT_EQ(method(u"PostalCodeRangeInRange", {Variant::i4(2), text("60610"), text("60601"), text("60699")}).value.boolVal,
            VARIANT_TRUE);
  EXPECT_EQ(method(u"PostalCodeRangeInRange", {Variant::i4(2), text("60710"), text("60601"), text("60699")}).value.boolVal,
            VARIANT_FALSE);
}

TEST_F(NameAddress, RegistrationWritesTheScriptAndTypeLibrary) {
  const std::string key = "CLSID\\{CE0653B4-1990-11D1-98BF-00AA0017A6BA}";
  EXPECT_EQ(registry_value("Dravenport.NameAddress"), "Dravenport Name/Address Object");
  EXPECT_EQ(registry_value("Dravenport.NameAddress\\CurVer"), "Dravenport.NameAddress");
  EXPECT_EQ(registry_value(key + "\\VersionIndependentProgID"), "Dravenport.NameAddress");
  // Read from a named value under the key; the calls without a second argument read the key's
  // default value.
  EXPECT_EQ(registry_value(key + "\\InprocServer32", "ThreadingModel"), "Free");
  EXPECT_EQ(registry_value("TypeLib\\{CE0653A4-1990-11D1-98BF-00AA0017A6BA}\\1.0"),
            "KMRCOMNameAddress 1.0 Type Library");
  EXPECT_EQ(registry_value("Interface\\{CE0653B3-1990-11D1-98BF-00AA0017A6BA}"), "IKMRNameAddress");
  // The fixture's object is still alive, so the module must refuse to unload until the reset below
  // releases it.
  EXPECT_EQ(server_.function<HRESULT()>("DllCanUnloadNow")(), S_FALSE);
  object_.reset();
  EXPECT_EQ(server_.function<HRESULT()>("DllCanUnloadNow")(), S_OK);
  ASSERT_EQ(server_.function<HRESULT()>("DllUnregisterServer")(), S_OK);
  // Unregistering has to remove the ProgID key as well as the class key, and not just empty them.
  EXPECT_EQ(registry_value("Dravenport.NameAddress"), "<no key>");
  EXPECT_EQ(registry_value(key), "<no key>");
}

}  // namespace
