// VARIANT: clearing and copying (texts, objects, references), and the conversions of
// VariantChangeType by table: numbers, texts, booleans, empty and null, rounding and ranges, objects
// through their value property.
#include "platform/com/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/com/dispatch_object.h"

namespace {

using namespace platform::com;

// An object whose value property (DISPID_VALUE) is a text, and which counts its references.
struct IValued : IDispatch {
  static constexpr IID iid = make_guid("0B6E4A4C-7D1E-4B8F-9C2A-3D4E5F607182");
  using base = IDispatch;
  virtual HRESULT get_Value(BSTR* value) = 0;

 protected:
  ~IValued() = default;
};

class Valued : public DispatchObject<IValued> {
 public:
  explicit Valued(const char* value) : DispatchObject(members()), value_(value) {}
  HRESULT get_Value(BSTR* value) override {
    *value = bstr_from_ansi(value_);
    return S_OK;
  }
  ULONG references() {
    AddRef();
    return Release();
  }

 private:
  static Members members() {
    static const DispatchMember<IValued> table[] = {
        {"Value", DISPID_VALUE, DISPATCH_PROPERTYGET, {}, [](IValued* self, DispatchArgs& a) {
           a.result()->vt = VT_BSTR;
           return self->get_Value(&a.result()->bstrVal);
         }}};
    return table;
  }
  std::string value_;
};

TEST(Variant, ClearFreesTextsAndReleasesObjects) {
  auto* object = new Valued("x");
  object->AddRef();
  {
    Variant held = Variant::dispatch(object);
    EXPECT_EQ(object->references(), 2u);
    Variant copy;
    ASSERT_EQ(VariantCopy(&copy, &held), S_OK);
    EXPECT_EQ(copy.pdispVal, held.pdispVal);
    EXPECT_EQ(object->references(), 3u);
  }
  EXPECT_EQ(object->references(), 1u);
  object->Release();

  Variant text = Variant::ansi("value");
  Variant copy;
  ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
  EXPECT_NE(copy.bstrVal, text.bstrVal);
  EXPECT_EQ(ansi_from_bstr(copy.bstrVal), "value");
  EXPECT_EQ(copy.clear(), S_OK);
  EXPECT_EQ(copy.vt, VT_EMPTY);

  VARIANT bad;
  VariantInit(&bad);
  bad.vt = 0x7F;
  EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

TEST(Variant, ReferencesAreCopiedAsReferencesOrFollowed) {
  LONG number = 42;
  VARIANT by_ref;
  VariantInit(&by_ref);
  by_ref.vt = VT_BYREF | VT_I4;
  by_ref.plVal = &number;

  Variant copy;
  ASSERT_EQ(VariantCopy(&copy, &by_ref), S_OK);
  EXPECT_EQ(copy.vt, VT_BYREF | VT_I4);
  EXPECT_EQ(copy.plVal, &number);

  Variant followed;
  ASSERT_EQ(VariantCopyInd(&followed, &by_ref), S_OK);
  EXPECT_EQ(followed.vt, VT_I4);
  EXPECT_EQ(followed.lVal, 42);

  // A VARIANT holding a VARIANT by reference, as in/out arguments arrive.
  Variant inner = Variant::ansi("inside");
  Variant outer = Variant::reference(&inner);
  EXPECT_EQ(variant_target(&outer), &inner);
  ASSERT_EQ(VariantCopyInd(&followed, &outer), S_OK);
  EXPECT_EQ(followed.vt, VT_BSTR);
  EXPECT_EQ(ansi_from_bstr(followed.bstrVal), "inside");
  EXPECT_NE(followed.bstrVal, inner.bstrVal);
}

struct Case {
  Variant (*make)();
  VARTYPE to;
  HRESULT expected;
  const char* text;  // the result as text (converted back for checking), when it succeeded
};

std::string as_text(const VARIANT& v) {
  Variant text;
  if (VariantChangeType(&text, &v, VARIANT_ALPHABOOL, VT_BSTR) != S_OK) return "<no text>";
  return ansi_from_bstr(text.bstrVal);
}

TEST(Variant, ChangeTypeTable) {
  const Case cases[] = {
      {[] { return Variant::i4(70000); }, VT_I2, DISP_E_OVERFLOW, nullptr},
      {[] { return Variant::i4(-32768); }, VT_I2, S_OK, "-32768"},
      {[] { return Variant::i4(-1); }, VT_UI4, DISP_E_OVERFLOW, nullptr},
      {[] { return Variant::i2(16); }, VT_I4, S_OK, "16"},
      {[] { return Variant::i2(16); }, VT_BSTR, S_OK, "16"},
      {[] { return Variant::r8(2.5); }, VT_I4, S_OK, "2"},     // half to even
      {[] { return Variant::r8(3.5); }, VT_I4, S_OK, "4"},
      {[] { return Variant::r8(-2.5); }, VT_I2, S_OK, "-2"},
      {[] { return Variant::r8(2147483647.4); }, VT_I4, S_OK, "2147483647"},
      {[] { return Variant::r8(2147483647.5); }, VT_I4, DISP_E_OVERFLOW, nullptr},
      {[] { return Variant::r8(9.3e18); }, VT_I8, DISP_E_OVERFLOW, nullptr},
      {[] { return Variant::r8(NAN); }, VT_I4, DISP_E_OVERFLOW, nullptr},
      {[] { return Variant::r8(0.1); }, VT_BSTR, S_OK, "0.1"},
      {[] { return Variant::r8(1e21); }, VT_BSTR, S_OK, "1E+21"},
      {[] { return Variant::r8(1e300); }, VT_R4, DISP_E_OVERFLOW, nullptr},
      {[] { return Variant::ansi(" 123 "); }, VT_I4, S_OK, "123"},
      {[] { return Variant::ansi("-12.5"); }, VT_I2, S_OK, "-12"},
      {[] { return Variant::ansi("1e3"); }, VT_I4, S_OK, "1000"},
      {[] { return Variant::ansi("18446744073709551615"); }, VT_UI8, S_OK, "18446744073709551615"},
      {[] { return Variant::ansi("99999999999"); }, VT_I4, DISP_E_OVERFLOW, nullptr},
      {[] { return Variant::ansi("12abc"); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
      {[] { return Variant::ansi(""); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
      {[] { return Variant::ansi("0x10"); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
      {[] { return Variant::ansi("inf"); }, VT_R8, DISP_E_TYPEMISMATCH, nullptr},
      {[] { return Variant::ansi("1e999"); }, VT_R8, DISP_E_OVERFLOW, nullptr},
      {[] { return Variant::ansi("TRUE"); }, VT_BOOL, S_OK, "True"},
      {[] { return Variant::ansi(" false "); }, VT_BOOL, S_OK, "False"},
      {[] { return Variant::ansi("2"); }, VT_BOOL, S_OK, "True"},
      {[] { return Variant::ansi("yes"); }, VT_BOOL, DISP_E_TYPEMISMATCH, nullptr},
      {[] { return Variant::boolean(true); }, VT_I4, S_OK, "-1"},
      {[] { return Variant::i4(5); }, VT_BOOL, S_OK, "True"},
      {[] { return Variant(); }, VT_I4, S_OK, "0"},
      {[] { return Variant(); }, VT_BSTR, S_OK, ""},
      {[] { return Variant(); }, VT_BOOL, S_OK, "False"},
      {[] { return Variant::ansi("x"); }, VT_DISPATCH, DISP_E_TYPEMISMATCH, nullptr},
      {[] { return Variant::error(E_FAIL); }, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
      {[] { return Variant::i4(1); }, VT_DATE, DISP_E_BADVARTYPE, nullptr},
  };
  for (const Case& c : cases) {
    Variant from = c.make();
    Variant to = Variant::ansi("untouched");
    const HRESULT hr = VariantChangeType(&to, &from, 0, c.to);
    EXPECT_EQ(hr, c.expected) << as_text(from) << " to " << c.to;
    if (hr == S_OK) {
      EXPECT_EQ(to.vt, c.to);
      EXPECT_EQ(as_text(to), c.text) << as_text(from) << " to " << c.to;
    } else {
      EXPECT_EQ(to.vt, VT_BSTR);  // untouched on failure
      EXPECT_EQ(ansi_from_bstr(to.bstrVal), "untouched");
    }
  }
}

TEST(Variant, BooleanTextsDependOnAlphaBool) {
  Variant yes = Variant::boolean(true);
  Variant text;
  ASSERT_EQ(VariantChangeType(&text, &yes, 0, VT_BSTR), S_OK);
  EXPECT_EQ(ansi_from_bstr(text.bstrVal), "-1");
  ASSERT_EQ(VariantChangeType(&text, &yes, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
  EXPECT_EQ(ansi_from_bstr(text.bstrVal), "True");
}

TEST(Variant, NullConvertsOnlyToNull) {
  Variant null;
  null.vt = VT_NULL;
  Variant out;
  EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_NULL), S_OK);
  Variant empty;
  EXPECT_EQ(VariantChangeType(&out, &empty, 0, VT_NULL), S_OK);
  EXPECT_EQ(out.vt, VT_NULL);
}

TEST(Variant, ChangesInPlaceAndThroughReferences) {
  Variant v = Variant::ansi("77");
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I2), S_OK);
  EXPECT_EQ(v.vt, VT_I2);
  EXPECT_EQ(v.iVal, 77);

  BSTR text = SysAllocString(u"31");
  VARIANT by_ref;
  VariantInit(&by_ref);
  by_ref.vt = VT_BYREF | VT_BSTR;
  by_ref.pbstrVal = &text;
  Variant number;
  ASSERT_EQ(VariantChangeType(&number, &by_ref, 0, VT_I4), S_OK);
  EXPECT_EQ(number.lVal, 31);
  EXPECT_EQ(std::u16string(text), u"31");  // the referenced text stays the caller's
  SysFreeString(text);
}

TEST(Variant, ObjectsGiveTheirValueProperty) {
  auto* object = new Valued("125");
  object->AddRef();
  Variant held = Variant::dispatch(object);
  Variant out;
  ASSERT_EQ(VariantChangeType(&out, &held, 0, VT_BSTR), S_OK);
  EXPECT_EQ(ansi_from_bstr(out.bstrVal), "125");
  ASSERT_EQ(VariantChangeType(&out, &held, 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, 125);
  EXPECT_EQ(VariantChangeType(&out, &held, VARIANT_NOVALUEPROP, VT_BSTR), DISP_E_TYPEMISMATCH);

  ASSERT_EQ(VariantChangeType(&out, &held, 0, VT_UNKNOWN), S_OK);
  EXPECT_EQ(out.vt, VT_UNKNOWN);
  Variant back;
  ASSERT_EQ(VariantChangeType(&back, &out, 0, VT_DISPATCH), S_OK);
  EXPECT_EQ(back.pdispVal, static_cast<IDispatch*>(object));
  out.clear();
  back.clear();
  held.clear();
  EXPECT_EQ(object->references(), 1u);
  object->Release();
}

}  // namespace
