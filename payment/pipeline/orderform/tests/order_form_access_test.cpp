// Access to the order form through the host's dictionaries: texts and numbers with their
// conversions, failed reads that leave the caller's value, purchase errors as texts and by message
// name, and the wrapper's archive form.
#include <gtest/gtest.h>

#include "pipeline/orderform/msc_order_form.h"
#include "orderpipe/order_form.h"
#include "../src/host_dictionary.h"

namespace cardpipe {
namespace {

using orderpipe::Dictionary;
using orderpipe::MakeOrderForm;
using orderpipe::MakePipelineContext;
using orderpipe::PurchaseErrors;

class OrderFormAccessTest : public ::testing::Test {
 protected:
  ComPtr<Dictionary> order_ = MakeOrderForm({{"_total_total", "1999"}, {"_payment_auth_code", ""}, {"word", "abc"}});
  ComPtr<Dictionary> context_ = MakePipelineContext({{"pur_badpayment", "Payment refused."}});
  CMSCSOrderForm form_{order_.get(), context_.get()};
};

TEST_F(OrderFormAccessTest, TextsAndNumbersConvertBothWays) {
  std::int32_t number = 0;
  EXPECT_EQ(form_.GetNumber("_total_total", &number), S_OK);
  EXPECT_EQ(number, 1999);
  order_->set("count", Variant::i4(42));
  std::string text;
  EXPECT_EQ(form_.GetText("count", &text), S_OK);
  EXPECT_EQ(text, "42");
  text = "before";
  EXPECT_EQ(form_.GetText("_payment_auth_code", &text), S_OK);
  EXPECT_EQ(text, "");
}

TEST_F(OrderFormAccessTest, FailedReadsLeaveTheCallersValue) {
  std::string text = "kept";
  EXPECT_EQ(form_.GetText("absent", &text), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(text, "kept");
  std::int32_t number = 7;
  EXPECT_EQ(form_.GetNumber("absent", &number), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(form_.GetNumber("word", &number), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(number, 7);
}

TEST_F(OrderFormAccessTest, PutTextStoresAText) {
  EXPECT_EQ(form_.PutText("_payment_auth_code", "A7Q3X9"), S_OK);
  const VARIANT* stored = order_->find("_payment_auth_code");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->vt, VT_BSTR);
  EXPECT_EQ(ansi_from_bstr(stored->bstrVal), "A7Q3X9");
}

TEST_F(OrderFormAccessTest, PurchaseErrorsAsTextsAndByMessageName) {
  EXPECT_EQ(form_.AddPurchaseError("line one<BR>line two", false), S_OK);
  EXPECT_EQ(form_.AddPurchaseError("pur_badpayment", true), S_OK);
  EXPECT_EQ(PurchaseErrors(*order_.get()), (std::vector<std::string>{"line one<BR>line two", "Payment refused."}));
}

TEST_F(OrderFormAccessTest, MessageThatCannotBeResolvedAppendsNothing) {
  struct Case {
    const char* name;
    ComPtr<Dictionary> context;
    const char* message;
    HRESULT result;
  };
  for (const Case& c : {Case{"no message manager", Dictionary::make(), "pur_badpayment", E_UNEXPECTED},
                        Case{"unknown message", MakePipelineContext({}), "pur_badpayment", E_INVALIDARG}}) {
    ComPtr<Dictionary> order = MakeOrderForm({});
    CMSCSOrderForm form(order.get(), c.context.get());
    EXPECT_EQ(form.AddPurchaseError(c.message, true), c.result) << c.name;
    EXPECT_EQ(PurchaseErrors(*order.get()), std::vector<std::string>{}) << c.name;
  }
  ComPtr<Dictionary> order = MakeOrderForm({});
  CMSCSOrderForm without_context(order.get(), nullptr);
  EXPECT_EQ(without_context.AddPurchaseError("pur_badpayment", true), E_INVALIDARG);
  ComPtr<orderpipe::SimpleList> not_a_dictionary = orderpipe::SimpleList::make();
  CMSCSOrderForm odd_context(order.get(), not_a_dictionary.get());
  EXPECT_EQ(odd_context.AddPurchaseError("pur_badpayment", true), E_NOINTERFACE);
}

TEST_F(OrderFormAccessTest, MissingOrderOrListIsReportedUnchanged) {
  CMSCSOrderForm no_order(nullptr, context_.get());
  std::string text = "kept";
  EXPECT_EQ(no_order.GetText("x", &text), E_FAIL);
  EXPECT_EQ(no_order.PutText("x", "y"), E_FAIL);
  EXPECT_EQ(no_order.AddPurchaseError("x", false), E_FAIL);
  EXPECT_EQ(no_order.GetDictionary(nullptr), E_INVALIDARG);

  ComPtr<Dictionary> bare = Dictionary::make();  // no "_Purchase_Errors"
  CMSCSOrderForm form(bare.get(), context_.get());
  EXPECT_EQ(form.AddPurchaseError("x", false), E_UNEXPECTED);
  EXPECT_EQ(form.AddPurchaseError("pur_badpayment", true), E_UNEXPECTED);
  orderpipe::IDictionary* dictionary = nullptr;
  ASSERT_EQ(form.GetDictionary(&dictionary), S_OK);
  EXPECT_EQ(DictGetSimpleList(dictionary, "_Purchase_Errors", nullptr), S_OK);
}

TEST(OrderFormArchiveTest, StoresItsClassAndRefusesAnother) {
  std::string bytes;
  {
    paykit::CArchive out(&bytes, paykit::CArchive::kStore);
    CMSCSOrderForm(nullptr, nullptr).Serialize(out);
  }
  paykit::CArchive in(&bytes, paykit::CArchive::kLoad);
  CMSCSOrderForm loaded(nullptr, nullptr);
  EXPECT_NO_THROW(loaded.Serialize(in));
  EXPECT_EQ(in.position(), bytes.size());

  std::string other;
  {
    paykit::CArchive out(&other, paykit::CArchive::kStore);
    paykit::COrderForm().Serialize(out);
  }
  paykit::CArchive wrong(&other, paykit::CArchive::kLoad);
  try {
    loaded.Serialize(wrong);
    ADD_FAILURE() << "another class loaded";
  } catch (const paykit::ArchiveException& e) {
    EXPECT_EQ(e.cause(), paykit::ArchiveException::kBadClass);
  }
}

}  // namespace
}  // namespace cardpipe
