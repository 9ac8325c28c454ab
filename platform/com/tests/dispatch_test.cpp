// Dispatch by name and by DISPID through a member table: names without regard to case, argument
// counts, defaults of optional arguments, conversions and their failures, property puts, in/out
// arguments, and failures handed over as exceptions with the member's error object.
#include "platform/com/dispatch_object.h"

#include <gtest/gtest.h>

#include <span>

#include "../tests/fixtures/counter.h"
#include "platform/com/error_info.h"

namespace {

using namespace platform::com;
using comfixture::ICounter;

// The same table shape as the fixture server's, built into the test for direct checks.
class LocalCounter : public DispatchObject<ICounter> {
 public:
  // members() is static because it runs before the base, and so before this object, has been
  // constructed.
  LocalCounter() : DispatchObject(members()) {}
  HRESULT Add(LONG amount) override {
    // The check comes before total_ is touched, so a refused amount leaves the sum as it was.
    // report_error returns the code it was given and leaves an error object in the thread's slot,
    // which Invoke later turns into an EXCEPINFO.
    if (amount < 0) return report_error(E_INVALIDARG, "Local.Counter", ICounter::iid, "negative amount");
    total_ += amount;
    return S_OK;
  }
  HRESULT get_Total(LONG* total) override {
    *total = total_;
    return S_OK;
  }
  // The caller gets a string of its own to free, and name_ keeps its text.
  HRESULT get_Name(BSTR* name) override {
    *name = name_.copy();
    return S_OK;
  }
  HRESULT put_Name(BSTR name) override {
    name_ = Bstr(name);
    return S_OK;
  }
  // Joins the three arguments with bars, so one string shows what each became after defaults and
  // conversion: "p", 16 and an empty suffix give "p|16|".
  HRESULT Describe(BSTR prefix, SHORT width, BSTR suffix, BSTR* text) override {
    *text = bstr_from_ansi(ansi_from_bstr(prefix) + "|" + std::to_string(width) + "|" + ansi_from_bstr(suffix));
    return S_OK;
  }
  HRESULT Fill(VARIANT* target) override {
    // variant_target follows a by-reference argument to the variant it points at. Getting the same
    // pointer back means there was no reference to follow, so a write would not reach a variant of
    // the caller's, and the call is refused.
    auto* slot = const_cast<VARIANT*>(variant_target(target));
    if (slot == target) return E_INVALIDARG;
    // Clear before setting vt: the old tag tells VariantClear what to release, and overwriting it
    // first would lose a string held there.
    VariantClear(slot);
    slot->vt = VT_BSTR;
    slot->bstrVal = bstr_from_ansi("filled");
    return S_OK;
  }

 private:
  // Each row ties a name and DISPID to a call kind, the declared argument types and a lambda that
  // makes the typed call. Lambdas read arguments by declared position, 0 being the first
  // parameter, whatever order DISPPARAMS held them in. The two "Name" rows share DISPID 3 and are
  // told apart by get or put. The table is static, so it outlives each object that uses it.
  static Members members() {
    static const DispatchMember<ICounter> table[] = {
        {"Add", 1, DISPATCH_METHOD, {arg(VT_I4)}, [](ICounter* self, DispatchArgs& a) { return self->Add(a.i4(0)); }},
        {"Total", 2, DISPATCH_PROPERTYGET, {},
         [](ICounter* self, DispatchArgs& a) {
           // The getter fills in only the number, so the tag that says which field of the result
           // is valid has to be set here.
           a.result()->vt = VT_I4;
           return self->get_Total(&a.result()->lVal);
         }},
        {"Name", 3, DISPATCH_PROPERTYGET, {},
         [](ICounter* self, DispatchArgs& a) {
           // With the VT_BSTR tag the result variant owns the string the getter allocates and
           // frees it when cleared.
           a.result()->vt = VT_BSTR;
           return self->get_Name(&a.result()->bstrVal);
         }},
        {"Name", 3, DISPATCH_PROPERTYPUT, {arg(VT_BSTR)},
         [](ICounter* self, DispatchArgs& a) { return self->put_Name(a.text(0)); }},
        {"Describe", 4, DISPATCH_METHOD, {arg(VT_BSTR), optional_arg(VT_I2, 16), optional_text(u"")},
         [](ICounter* self, DispatchArgs& a) {
           a.result()->vt = VT_BSTR;
           return self->Describe(a.text(0), a.i2(1), a.text(2), &a.result()->bstrVal);
         }},
        {"Fill", 5, DISPATCH_METHOD, {arg(VT_VARIANT)},
         [](ICounter* self, DispatchArgs& a) { return self->Fill(a.variant(0)); }},
    };
    return table;
  }
  LONG total_ = 0;
  Bstr name_;
};

// Holds the counter as a bare IDispatch, so the tests reach it through GetIDsOfNames and Invoke as
// a late-bound client would. Each test starts with a new object whose total is 0.
class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(make_instance<LocalCounter>(IID_IDispatch, counter_.put_void()), S_OK); }

  std::string describe(std::span<Variant> arguments, HRESULT expected = S_OK) {
    Variant result;
    EXPECT_EQ(invoke_by_name(counter_.get(), u"Describe", DISPATCH_METHOD, arguments, &result), expected);
    return result.vt == VT_BSTR ? ansi_from_bstr(result.bstrVal) : "<none>";
  }

  ComPtr<IDispatch> counter_;
};

TEST_F(Dispatch, NamesMatchWithoutRegardToCase) {
  for (const char16_t* name : {u"Add", u"add", u"ADD"}) {
    DISPID id = 0;
    EXPECT_EQ(get_dispid(counter_.get(), name, &id), S_OK);
    EXPECT_EQ(id, 1);
  }
  // Starting at 7 shows that a failed lookup writes DISPID_UNKNOWN and does not leave the old
  // value. "Ad" and "Adds" differ from "Add" by one letter at the end, so a match on a prefix
  // would be caught.
  DISPID id = 7;
  EXPECT_EQ(get_dispid(counter_.get(), u"Ad", &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
  EXPECT_EQ(get_dispid(counter_.get(), u"Adds", &id), DISP_E_UNKNOWNNAME);

  // Argument names are not offered: the member is found, the argument marked unknown.
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"Describe"), const_cast<LPOLESTR>(u"prefix")};
  DISPID ids[2] = {0, 0};
  EXPECT_EQ(counter_->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], 4);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
  // The interface parameter is reserved and has to be IID_NULL; even the interface the object
  // implements is refused.
  EXPECT_EQ(counter_->GetIDsOfNames(ICounter::iid, names, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);
}

TEST_F(Dispatch, ByDispidAndByNameReachTheSameMember) {
  Variant five[] = {Variant::i4(5)};
  EXPECT_EQ(invoke(counter_.get(), 1, DISPATCH_METHOD, five, nullptr), S_OK);
  Variant text_seven[] = {Variant::ansi("7")};  // converted to the declared long
  EXPECT_EQ(invoke_by_name(counter_.get(), u"add", DISPATCH_METHOD, text_seven, nullptr), S_OK);
  Variant total;
  EXPECT_EQ(invoke(counter_.get(), 2, DISPATCH_PROPERTYGET, {}, &total), S_OK);
  EXPECT_EQ(total.vt, VT_I4);
  // 5 added by DISPID and "7" added by name give 12, so both routes reached the same object and
  // the text was converted.
  EXPECT_EQ(total.lVal, 12);
  // Scripting hosts ask for a method and a property at once.
  EXPECT_EQ(invoke_by_name(counter_.get(), u"Total", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &total), S_OK);
  // No row has DISPID 99. Row 2 exists, but only as a property get, so asking for it as a method
  // alone also finds nothing.
  EXPECT_EQ(invoke(counter_.get(), 99, DISPATCH_METHOD, {}, &total), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(invoke(counter_.get(), 2, DISPATCH_METHOD, {}, &total), DISP_E_MEMBERNOTFOUND);
}

TEST_F(Dispatch, OptionalArgumentsTakeTheirDefaults) {
  Variant one[] = {Variant::ansi("p")};
  EXPECT_EQ(describe(one), "p|16|");
  Variant two[] = {Variant::ansi("p"), Variant::i2(3)};
  EXPECT_EQ(describe(two), "p|3|");
  // An error variant holding DISP_E_PARAMNOTFOUND is the Automation way to leave out an argument
  // in the middle. Width falls back to 16, while "s" is still read as the third argument.
  Variant skipped[] = {Variant::ansi("p"), Variant::error(DISP_E_PARAMNOTFOUND), Variant::ansi("s")};
  EXPECT_EQ(describe(skipped), "p|16|s");
  Variant texts[] = {Variant::ansi("p"), Variant::ansi("8"), Variant::ansi("s")};
  EXPECT_EQ(describe(texts), "p|8|s");
}

TEST_F(Dispatch, CountsAndConversionsAreChecked) {
  // Describe takes one to three arguments, since only the prefix has no default; none at all and
  // four are both refused by their count.
  describe({}, DISP_E_BADPARAMCOUNT);
  Variant four[] = {Variant::ansi("p"), Variant::i2(1), Variant::ansi("s"), Variant::ansi("extra")};
  describe(four, DISP_E_BADPARAMCOUNT);
  // The count of one is acceptable here. What fails is the placeholder standing for a parameter
  // without a default, which has a code of its own.
  Variant missing[] = {Variant::error(DISP_E_PARAMNOTFOUND)};
  describe(missing, DISP_E_PARAMNOTOPTIONAL);

  // The failing argument's position is counted in the reversed order of DISPPARAMS.
  Variant reversed[] = {Variant::ansi("s"), Variant::ansi("wide"), Variant::ansi("p")};
  // DISPPARAMS holds the last argument first: index 0 is the suffix, 1 the width and 2 the prefix.
  // The call is built by hand because the position reported refers to this layout.
  DISPPARAMS params{reversed, nullptr, 3, 0};
  UINT position = 99;
  Variant result;
  EXCEPINFO info{};
  EXPECT_EQ(counter_->Invoke(4, IID_NULL, 0, DISPATCH_METHOD, &params, &result, &info, &position),
            DISP_E_TYPEMISMATCH);
  // "wide" cannot become a SHORT and sits at index 1. The starting value of 99 shows that Invoke
  // wrote the position.
  EXPECT_EQ(position, 1u);
  // 40000 is a number but is above 32767, the largest SHORT, so the result is an overflow and
  // neither a type mismatch nor a truncated width.
  reversed[1] = Variant::i4(40000);
  EXPECT_EQ(counter_->Invoke(4, IID_NULL, 0, DISPATCH_METHOD, &params, &result, &info, &position), DISP_E_OVERFLOW);
  EXPECT_EQ(counter_->Invoke(4, ICounter::iid, 0, DISPATCH_METHOD, &params, &result, &info, &position),
            DISP_E_UNKNOWNINTERFACE);
  DISPID named = 0;
  // The same three arguments with one now marked as named. The method call is refused for that
  // before the width is converted, or the code would still be the overflow.
  DISPPARAMS with_names{reversed, &named, 3, 1};
  EXPECT_EQ(counter_->Invoke(4, IID_NULL, 0, DISPATCH_METHOD, &with_names, &result, &info, &position),
            DISP_E_NONAMEDARGS);
}

TEST_F(Dispatch, PropertyPutTakesTheNamedValue) {
  Variant value[] = {Variant::ansi("tills")};
  // invoke_by_name supplies the named-argument mark that a property put needs; the hand-built call
  // below lacks it and fails.
  EXPECT_EQ(invoke_by_name(counter_.get(), u"Name", DISPATCH_PROPERTYPUT, value, nullptr), S_OK);
  Variant name;
  EXPECT_EQ(invoke_by_name(counter_.get(), u"Name", DISPATCH_PROPERTYGET, {}, &name), S_OK);
  EXPECT_EQ(ansi_from_bstr(name.bstrVal), "tills");

  // A put without the named argument is refused.
  DISPPARAMS unnamed{value, nullptr, 1, 0};
  EXPECT_EQ(counter_->Invoke(3, IID_NULL, 0, DISPATCH_PROPERTYPUT, &unnamed, nullptr, nullptr, nullptr),
            DISP_E_PARAMNOTOPTIONAL);
}

TEST_F(Dispatch, InOutArgumentsReachTheCallersVariant) {
  // The target starts as an integer, so finding a string in it afterwards proves the write went
  // through the reference.
  Variant target = Variant::i4(1);
  Variant arguments[] = {Variant::reference(&target)};
  EXPECT_EQ(invoke_by_name(counter_.get(), u"Fill", DISPATCH_METHOD, arguments, nullptr), S_OK);
  EXPECT_EQ(target.vt, VT_BSTR);
  EXPECT_EQ(ansi_from_bstr(target.bstrVal), "filled");
}

TEST_F(Dispatch, FailuresBecomeExceptionsWithTheErrorObject) {
  Variant negative[] = {Variant::i4(-1)};
  EXCEPINFO info{};
  // With an EXCEPINFO to fill, the member's E_INVALIDARG moves into scode and the call itself
  // returns DISP_E_EXCEPTION.
  EXPECT_EQ(invoke_by_name(counter_.get(), u"Add", DISPATCH_METHOD, negative, nullptr, &info), DISP_E_EXCEPTION);
  EXPECT_EQ(info.scode, E_INVALIDARG);
  EXPECT_EQ(ansi_from_bstr(info.bstrSource), "Local.Counter");
  EXPECT_EQ(ansi_from_bstr(info.bstrDescription), "negative amount");
  // The strings in an EXCEPINFO belong to the caller, and info is used again below, so they are
  // released first.
  clear_excepinfo(&info);
  ComPtr<IErrorInfo> left;
  EXPECT_EQ(GetErrorInfo(0, left.put()), S_FALSE);  // handed over, not left behind

  // Without an EXCEPINFO the member's own code comes back.
  DISPPARAMS params{negative, nullptr, 1, 0};
  EXPECT_EQ(counter_->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), E_INVALIDARG);
  // Empties the thread's slot of anything the last call left, so the next step deals only with the
  // error it sets itself.
  GetErrorInfo(0, left.put());

  // A stale error object of an earlier call is never reported for a member that left none.
  report_error(E_FAIL, "stale", IID_NULL, "stale");
  Variant fine[] = {Variant::i4(1)};
  EXPECT_EQ(invoke_by_name(counter_.get(), u"Add", DISPATCH_METHOD, fine, nullptr, &info), S_OK);
}

TEST_F(Dispatch, NoTypeInformationIsOffered) {
  UINT count = 5;
  EXPECT_EQ(counter_->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);
  // The pointer value 1 is only a marker and is not dereferenced; it shows that a failing
  // GetTypeInfo still sets its output to null.
  ITypeInfo* info = reinterpret_cast<ITypeInfo*>(1);
  EXPECT_EQ(counter_->GetTypeInfo(0, 0, &info), DISP_E_BADINDEX);
  EXPECT_EQ(info, nullptr);
}

}  // namespace
