/*
 * Tests the dialog models without any window, against real component objects. Each test sets the
 * component up, calls Load, edits through the handlers or the fields, and then looks at the model
 * or at what the component holds after Apply. The expected values also fix the selection rules
 * after adding and deleting.
 */
#include <gtest/gtest.h>

#include "add_attribute_model.h"
#include "component_dialog_model.h"
#include "orderpipe/dictionary.h"
#include "receive_dialog_model.h"
#include "shippipe/components.h"

namespace dmmscsconfig {
namespace {

using shippipe::ShippingComponent;

// The mapping a component holds now.
Mapping Held(ShippingComponent& component, AttributeKind kind) {
  // Reads back through the component's getter, so the result shows what Apply handed over and not
  // the model's working copy.
  ComPtr<IDispatch> dictionary;
  const HRESULT hr = kind == kOrderAttributes     ? component.get_OrderAttributes(dictionary.put())
                     : kind == kProductAttributes ? component.get_ProductAttributes(dictionary.put())
                                                  : component.get_ResultAttributes(dictionary.put());
  EXPECT_EQ(hr, S_OK);
  Mapping mapping;
  EXPECT_EQ(ReadMapping(dictionary.get(), &mapping), S_OK);
  return mapping;
}

// Gives each test a fresh component and a model bound to it. Load is left to the tests, so that
// they can put settings into the component first.
class ComponentModelTest : public ::testing::Test {
 protected:
  // Has to come before Load to be seen by the model.
  void Give(AttributeKind kind, const Mapping& mapping) {
    ComPtr<IDispatch> dictionary;
    ASSERT_EQ(MakeDictionary(mapping, &dictionary), S_OK);
    if (kind == kOrderAttributes) component_->putref_OrderAttributes(dictionary.get());
    if (kind == kProductAttributes) component_->putref_ProductAttributes(dictionary.get());
    if (kind == kResultAttributes) component_->putref_ResultAttributes(dictionary.get());
  }

  ComPtr<ShippingComponent> component_ = ShippingComponent::make("Rate");
  // Keeps the raw pointer, so component_ must be declared first: it is then made before the model
  // and destroyed after it.
  ComponentDialogModel model_{component_.get()};
};

TEST_F(ComponentModelTest, AComponentWithoutMappingsOpensWithEmptyListsAndNoDelete) {
  EXPECT_EQ(model_.Load(), "");
  for (const AttributeControls& a : model_.attributes) {
    EXPECT_TRUE(a.names.empty());
    EXPECT_FALSE(a.delete_enabled);
  }
  EXPECT_FALSE(model_.debug);
  EXPECT_FALSE(model_.file_name_enabled);
  model_.ElementLostFocus(kOrderAttributes);  // nothing listed: nothing stored, not even under ""
  EXPECT_TRUE(model_.attributes[kOrderAttributes].working.empty());
}

TEST_F(ComponentModelTest, LoadShowsTheSettingsAndSelectsTheFirstMapping) {
  component_->put_ProfileName(Bstr(u"ADMIN").get());
  // Without this Load would skip the debug file and file_name would stay empty.
  component_->put_Debug(VARIANT_TRUE);
  component_->put_DebugFile(Bstr(u"/tmp/rate.log").get());
  Give(kProductAttributes, {{"SKU", "sku"}, {"WEIGHT", "_weight"}});
  ASSERT_EQ(model_.Load(), "");
  EXPECT_EQ(model_.profile_name, "ADMIN");
  EXPECT_TRUE(model_.file_name_enabled);
  EXPECT_EQ(model_.file_name, "/tmp/rate.log");
  const AttributeControls& product = model_.attributes[kProductAttributes];
  // Load selected entry 0, SKU, and so put its element "sku" in the box.
  EXPECT_EQ(product.index, 0);
  EXPECT_EQ(product.element, "sku");
  EXPECT_TRUE(product.delete_enabled);
}

TEST_F(ComponentModelTest, AddingAnExistingNameReplacesItsElement) {
  model_.Load();
  model_.AddMapping(kOrderAttributes, "CONSIGNEE_NAME", "ship_to_name");
  model_.AddMapping(kOrderAttributes, "CONSIGNEE_CITY", "ship_to_city");
  // The second add left index at 1. This one finds CONSIGNEE_NAME at position 0 and changes only
  // its element, so the selection remains on CONSIGNEE_CITY.
  model_.AddMapping(kOrderAttributes, "CONSIGNEE_NAME", "ship_to_company");
  // An empty attribute returns before anything is touched.
  model_.AddMapping(kOrderAttributes, "", "ignored");
  const AttributeControls& order = model_.attributes[kOrderAttributes];
  EXPECT_EQ(order.names, (std::vector<std::string>{"CONSIGNEE_NAME", "CONSIGNEE_CITY"}));
  EXPECT_EQ(order.working, (Mapping{{"CONSIGNEE_NAME", "ship_to_company"}, {"CONSIGNEE_CITY", "ship_to_city"}}));
  EXPECT_EQ(order.index, 1);
  EXPECT_TRUE(order.delete_enabled);
}

TEST_F(ComponentModelTest, DeletingSelectsTheNextOrTheLastAndTheOnlyOneDisablesDelete) {
  // "B" and "b" differ only in case, so a lookup that ignored case could remove the wrong one from
  // working.
  Give(kResultAttributes, {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"b", "lower"}});
  model_.Load();
  // The cases run in order on one model, each starting from the list the one before it left: four
  // entries, then three, two and one.
  struct Case {
    int select;
    std::vector<std::string> left;
    int selected;
    const char* element;
  } cases[] = {
      {1, {"A", "C", "b"}, 1, "c"},  // names compared with case: "b" stays
      {2, {"A", "C"}, 1, "c"},       // the last: the one before it
      {0, {"C"}, 0, "c"},
      {0, {}, -1, ""},
  };
  for (const Case& c : cases) {
    model_.AttributeClicked(kResultAttributes, c.select);
    model_.DeleteClicked(kResultAttributes);
    const AttributeControls& result = model_.attributes[kResultAttributes];
    EXPECT_EQ(result.names, c.left);
    EXPECT_EQ(result.index, c.selected);
    EXPECT_EQ(result.element, c.element);
    // Shows that the entry left working as well as the visible list.
    EXPECT_EQ(result.working.size(), c.left.size());
  }
  EXPECT_FALSE(model_.attributes[kResultAttributes].delete_enabled);
}

TEST_F(ComponentModelTest, ApplyHandsCopiesSoLaterEditsWaitForTheNextApply) {
  model_.Load();
  model_.profile_name = "SHOP";
  model_.AddMapping(kOrderAttributes, "CONSIGNEE_NAME", "name");
  // Debugging is off here, so this text must not reach the component.
  model_.file_name = "kept only with debugging";
  ASSERT_EQ(model_.Apply(), "");
  // Typing alone changes only the box; ElementLostFocus moves the text into working. The component
  // still holds "name" until the second Apply.
  model_.attributes[kOrderAttributes].element = "changed";
  model_.ElementLostFocus(kOrderAttributes);
  EXPECT_EQ(Held(*component_.get(), kOrderAttributes), (Mapping{{"CONSIGNEE_NAME", "name"}}));
  Bstr file;
  component_->get_DebugFile(file.out());
  EXPECT_EQ(file.length(), 0u);  // debugging off: an empty file name
  ASSERT_EQ(model_.Apply(), "");
  EXPECT_EQ(Held(*component_.get(), kOrderAttributes), (Mapping{{"CONSIGNEE_NAME", "changed"}}));
}

TEST_F(ComponentModelTest, AFailedApplySaysWhy) {
  model_.Load();
  // Hits the first write Apply makes, the profile name. The expected text is the error object's
  // description, not the "Error 0x" form Describe falls back to.
  component_->FailNextWrite();
  EXPECT_EQ(model_.Apply(), "The component refused the setting");
}

// Each refused call leaves one of the two texts empty, and the message tells which.
TEST(AddAttributeModel, NamesTheKindAndRequiresBothTexts) {
  AddAttributeModel model("Order");
  EXPECT_EQ(model.Caption(), "Add Order Attribute");
  EXPECT_EQ(model.AttributeLabel(), "Dravenport.Merchant Order Attribute");
  EXPECT_EQ(model.OK("", "x"), "Enter a value for the Dravenport.Merchant attribute");
  EXPECT_EQ(model.OK("WEIGHT", ""), "Enter a value for the MSCS Order Form element");
  EXPECT_EQ(model.OK("WEIGHT", "_weight"), "");
  model.Cancel();
  EXPECT_EQ(model.DMAttribute, "");
  EXPECT_EQ(model.MSCSElement, "");
}

TEST(ReceiveModel, WritesAnEmptyDebugFileWithoutDebugging) {
  ComPtr<shippipe::ReceiveComponent> component = shippipe::ReceiveComponent::make();
  // Debugging is off in this component, so Load does not fetch "old.log", and Apply then
  // overwrites it with an empty name.
  component->put_DebugFile(Bstr(u"old.log").get());
  ReceiveDialogModel model(component.get());
  ASSERT_EQ(model.Load(), "");
  EXPECT_FALSE(model.file_name_enabled);
  model.input_name = "orderform";
  model.output_name = "receipt";
  ASSERT_EQ(model.Apply(), "");
  Bstr input;
  Bstr file;
  component->get_InputName(input.out());
  component->get_DebugFile(file.out());
  EXPECT_EQ(input.ansi(), "orderform");
  EXPECT_EQ(file.length(), 0u);
}

}  // namespace
}  // namespace dmmscsconfig
