// Dravenport.NameAddress where KMRNAADT and KMRTOKEN cannot be found: each call falls back, and
// Format neither reads past its buffer nor fails.
#include <gtest/gtest.h>

#include "adapter_test.h"
#include "name_address_object.h"

namespace {

using namespace platform::com;
using namespace nameaddress;
using adapter_test::Arg;
using adapter_test::call;
using adapter_test::text;
using adapter_test::text_of;

TEST(Unbound, EveryCallFallsBack) {
  ComPtr<IDispatch> object;
  ASSERT_EQ(CreateNameAddressObject(IID_IDispatch, object.put_void()), S_OK);
  EXPECT_EQ(call(object.get(), u"Validate").value.lVal, _KMRNA_VC_UNKNOWN);
  EXPECT_EQ(call(object.get(), u"IsPostalCodeZipCode").value.boolVal, VARIANT_FALSE);
  EXPECT_EQ(text_of(call(object.get(), u"GetCountryName").value), "");
  EXPECT_EQ(call(object.get(), u"GetStateProvinceAbbreviation").value.bstrVal, nullptr);
  EXPECT_EQ(text_of(call(object.get(), u"ToTokenString").value), "");
  for (const char16_t* name : {u"StateProvince", u"PostalCode", u"Phone", u"CountryID", u"CountrySymbol"}) {
    std::vector<Arg> args;
    args.emplace_back(text("1"));
    ASSERT_EQ(call(object.get(), name, std::move(args), DISPATCH_PROPERTYPUT).hr, S_OK);
    EXPECT_EQ(call(object.get(), u"propputStatus", {}, DISPATCH_PROPERTYGET).value.lVal, 1);
  }
  EXPECT_EQ(call(object.get(), u"PostalCodeRangeValidate", {Variant::i4(998), text("1"), text("2")}).value.lVal, 1);
  EXPECT_EQ(text_of(call(object.get(), u"PostalCodeRangeValidateGetErrorMessage").value), "Unable to link to DLL");
  EXPECT_EQ(text_of(call(object.get(), u"Format", {Variant::i4(3), Variant::i4(20), Variant::i4(63)}).value),
            "\n\n\n");
  for (int lines : {-1, 10000}) {
    EXPECT_EQ(text_of(call(object.get(), u"Format", {Variant::i4(lines), Variant::i4(20), Variant::i4(63)}).value),
              "");
  }
}

}  // namespace
