// The order pipeline stand-in: dictionaries and lists as components use them, the message
// manager called by name, and the runner's order files.
#include <gtest/gtest.h>

#include "orderpipe/order_file.h"
#include "orderpipe/order_form.h"
#include "platform/com/ansi.h"
#include "platform/com/dispatch.h"

namespace orderpipe {
namespace {

TEST(DictionaryTest, ValuesAreCopiedInAndOutAndAbsentNamesHoldNull) {
  ComPtr<Dictionary> dictionary = Dictionary::make();
  // Calls go through the interface pointer, as a component would make them, rather than through
  // the class.
  IDictionary* as_component_sees_it = dictionary.get();
  Bstr name = Bstr::from_ansi("order_id");
  Variant value = Variant::ansi("ORD-1");
  ASSERT_EQ(as_component_sees_it->put_Value(name.get(), value), S_OK);
  // Changing the caller's variant after the put shows that the dictionary holds its own copy; the
  // read below must still give "ORD-1".
  value = Variant::ansi("changed after the put");

  Variant read;
  ASSERT_EQ(as_component_sees_it->get_Value(name.get(), &read), S_OK);
  EXPECT_EQ(read.vt, VT_BSTR);
  EXPECT_EQ(ansi_from_bstr(read.bstrVal), "ORD-1");

  Variant absent;
  Bstr other = Bstr::from_ansi("ORDER_ID");  // names compare exactly
  // An absent name is not an error: the call returns S_OK and the variant's type, VT_NULL, tells
  // the caller that nothing was there.
  ASSERT_EQ(as_component_sees_it->get_Value(other.get(), &absent), S_OK);
  EXPECT_EQ(absent.vt, VT_NULL);
}

TEST(DictionaryTest, ReplacingAValueKeepsItsPlace) {
  ComPtr<Dictionary> dictionary = Dictionary::make();
  dictionary->set_text("a", "1");
  dictionary->set_text("b", "2");
  // The second write to "a" must neither add a third entry nor move it behind "b", so the form
  // prints a=3 before b=2.
  dictionary->set_text("a", "3");
  LONG count = 0;
  EXPECT_EQ(dictionary->get_Count(&count), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(FormatOrderForm(*dictionary.get()), "a=3\nb=2\n");
}

TEST(DictionaryTest, ValueIsReachedByNameThroughDispatch) {
  ComPtr<Dictionary> dictionary = Dictionary::make();
  dictionary->set_text("_total_total", "1999");
  Variant arguments[] = {Variant::ansi("_total_total")};
  Variant result;
  // Looks the member up by the name "Value" and passes the entry's name as its argument, the
  // late-bound route a script takes.
  ASSERT_EQ(invoke_by_name(dictionary.get(), u"Value", DISPATCH_PROPERTYGET, arguments, &result), S_OK);
  EXPECT_EQ(ValueText(result), "1999");
}

TEST(OrderFormTest, PurchaseErrorsAreAppendedToTheOrderFormsList) {
  ComPtr<Dictionary> order = MakeOrderForm({{"order_id", "ORD-1"}});
  Variant list;
  Bstr name = Bstr::from_ansi(kPurchaseErrors);
  ASSERT_EQ(order->get_Value(name.get(), &list), S_OK);
  ASSERT_EQ(list.vt, VT_DISPATCH);
  ComPtr<ISimpleList> errors;
  // The variant carries the list only as IDispatch, so the typed interface has to be queried for
  // before Add can be called directly.
  ASSERT_EQ(ComPtr<IDispatch>(list.pdispVal).query(&errors), S_OK);
  Variant first = Variant::ansi("card <b>declined</b>\nsecond line");
  // A number is added beside a text to show that entries need not be strings; it is listed as "7"
  // below.
  Variant second = Variant::i4(7);
  EXPECT_EQ(errors->Add(&first), S_OK);
  EXPECT_EQ(errors->Add(&second), S_OK);
  // The refused null must leave no entry, which the two-item lists below confirm.
  EXPECT_EQ(errors->Add(nullptr), E_POINTER);

  // PurchaseErrors gives the line break as it is, while FormatOrderForm writes it as a backslash
  // and an n, so that each entry stays on one line of the form.
  EXPECT_EQ(PurchaseErrors(*order.get()), (std::vector<std::string>{"card <b>declined</b>\nsecond line", "7"}));
  EXPECT_EQ(FormatOrderForm(*order.get()),
            "order_id=ORD-1\n_Purchase_Errors=[2 items]\n"
            "_Purchase_Errors[0]=card <b>declined</b>\\nsecond line\n_Purchase_Errors[1]=7\n");
}

TEST(MessageManagerTest, MessagesByNameAndAnUnknownNameAsException) {
  ComPtr<Dictionary> context = MakePipelineContext({{"pur_badpayment", "Your payment was not accepted."}});
  // The message manager is an entry of the context, found under its key like other values and then
  // called only by name through IDispatch.
  const VARIANT* manager = context->find(kMessageManagerKey);
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->vt, VT_DISPATCH);

  Variant known[] = {Variant::ansi("pur_badpayment")};
  Variant text;
  ASSERT_EQ(invoke_by_name(manager->pdispVal, u"GetMessage", DISPATCH_METHOD, known, &text), S_OK);
  EXPECT_EQ(ValueText(text), "Your payment was not accepted.");

  Variant unknown[] = {Variant::ansi("pur_nosuchthing")};
  EXCEPINFO exception{};
  // A member that fails is reported in two layers: the call returns DISP_E_EXCEPTION, and the
  // member's own error code and description arrive in the EXCEPINFO.
  EXPECT_EQ(invoke_by_name(manager->pdispVal, u"GetMessage", DISPATCH_METHOD, unknown, &text, &exception),
            DISP_E_EXCEPTION);
  EXPECT_EQ(exception.scode, E_INVALIDARG);
  EXPECT_EQ(ansi_from_bstr(exception.bstrDescription), "There is no message named pur_nosuchthing.");
  // The strings in a filled EXCEPINFO belong to the caller, so they are released once they have
  // been checked.
  clear_excepinfo(&exception);
}

TEST(OrderFileTest, SectionsGiveOrderMessagesAndSettings) {
  OrderFile file;
  std::string error;
  // Unlike ParseConfigText, this parser trims blanks around names and values: " order_id = ORD-1 "
  // becomes "order_id" and "ORD-1". Both "#" and ";" begin comments, and only the first "="
  // splits, so the one in the address stays in its value.
  ASSERT_TRUE(ParseOrderFile("# an order\n[order]\n order_id = ORD-1 \n_cc_number=4111\n\n; settings\n"
                             "[component]\nHostLocation=http://h/cgi-bin/?a=b\n[messages]\npur_badpayment=No.\n",
                             &file, &error))
      << error;
  EXPECT_EQ(file.order, (TextPairs{{"order_id", "ORD-1"}, {"_cc_number", "4111"}}));
  EXPECT_EQ(file.component, (TextPairs{{"HostLocation", "http://h/cgi-bin/?a=b"}}));
  EXPECT_EQ(file.messages, (TextPairs{{"pur_badpayment", "No."}}));
}

TEST(OrderFileTest, MalformedLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {Case{"order_id=1\n", "line 1: value outside a section"},
                        Case{"[order]\nno equals sign\n", "line 2: no \"=\""},
                        Case{"[order]\n=value\n", "line 2: no name before \"=\""},
                        Case{"[orders]\n", "line 1: unknown section [orders]"},
                        Case{"[order\n", "line 1: unclosed section name"}}) {
    OrderFile file;
    // An entry put in beforehand shows that a refused text does not clear or extend what the
    // caller already had.
    file.order = {{"kept", "as it was"}};
    std::string error;
    EXPECT_FALSE(ParseOrderFile(c.text, &file, &error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(file.order.size(), 1u);
  }
  OrderFile file;
  std::string error;
  EXPECT_FALSE(ReadOrderFile("/nonexistent/order.txt", &file, &error));
  EXPECT_EQ(error, "cannot read /nonexistent/order.txt");
}

}  // namespace
}  // namespace orderpipe
