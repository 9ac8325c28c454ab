#include "dmtest_fixture.h"

namespace dmtest {
namespace {

// The fixture has loaded the form but connected nothing, so these are the defaults: United States,
// pounds and dollars.
TEST_F(MainFormTest, StartsWithoutAProfile) {
  EXPECT_EQ(form.caption, "Dravenport.Merchant Test Program (no user)");
  EXPECT_FALSE(form.shipping_commands_enabled);
  EXPECT_FALSE(form.profile_commands_enabled);
  EXPECT_EQ(form.cmbCountry.Text(), "United States");
  EXPECT_EQ(form.lines[0].txtWeight.text, "0.00 lb");
  EXPECT_EQ(form.lines[2].txtValue.text, "$0.00");
}

TEST_F(MainFormTest, ConnectSetsCaptionMenusAndLocale) {
  // Admin and ADMIN are two profiles that differ only in case. The profile commands are enabled
  // for ADMIN but not for Admin, so the name is compared exactly.
  merchant.AddProfile("Admin", "GB", "EN");
  merchant.AddProfile("SHOP", "DE", "DE");
  // The lock shows in the caption, while the shipping commands stay enabled.
  merchant.LockProfile("SHOP", true);
  struct Case {
    const char* profile;
    const char* caption;
    bool profile_menus;
    const char* country;
    const char* weight;
  } cases[] = {
      {"ADMIN", "Dravenport.Merchant Test Program (ADMIN profile)", true, "United States", "0.00 lb"},
      {"Admin", "Dravenport.Merchant Test Program (Admin profile)", false, "United Kingdom", "0.00 kg"},
      {"SHOP", "Dravenport.Merchant Test Program (SHOP profile is LOCKED)", false, "Germany", "0.00 kg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    ConnectTo(c.profile);
    EXPECT_EQ(form.caption, c.caption);
    EXPECT_TRUE(form.shipping_commands_enabled);
    EXPECT_EQ(form.profile_commands_enabled, c.profile_menus);
    EXPECT_EQ(form.cmbCountry.Text(), c.country);
    EXPECT_EQ(form.lines[1].txtWeight.text, c.weight);
  }
}

TEST_F(MainFormTest, ConnectingToNoProfileDisablesTheCommandsAndCancelRefreshes) {
  ConnectTo("ADMIN");
  // This text must be gone after the cancelled dialog, which shows that the form refreshes its
  // lines even when the connection stays as it was.
  form.lines[0].txtWeight.text = "9 lb";
  host.script = [](Dialog& d) { d.Cancel(); };
  form.ConnectClicked();
  EXPECT_EQ(form.caption, "Dravenport.Merchant Test Program (ADMIN profile)");
  EXPECT_EQ(form.lines[0].txtWeight.text, "0.00 lb");
  EXPECT_EQ(form.cmbShipMethod.Text(), "UPS Ground");

  // No entry has an empty name, so the fixture leaves the combo at -1 and the dialog connects to
  // no profile.
  ConnectTo("");
  EXPECT_FALSE(form.shipping_commands_enabled);
  EXPECT_FALSE(form.profile_commands_enabled);
  EXPECT_EQ(form.caption, "Dravenport.Merchant Test Program (ADMIN profile)");  // kept
}

TEST_F(MainFormTest, AFailedConnectShowsItsDescription) {
  merchant.FailCall("Connect", 1);
  ConnectTo("ADMIN");
  EXPECT_EQ(form.status, "Connect failed as the test asked");
  EXPECT_FALSE(form.shipping_commands_enabled);
}

// With two methods in front, entry i from 2 on is service i - 2: index 3 sends service 1, UPS_2DA,
// and index 5 sends service 3, DHL_EXP.
TEST_F(MainFormTest, ShipMethodsListMethodsBeforeServicesAndMapTheIndexBack) {
  AddMethods("ADMIN");
  ConnectTo("ADMIN");
  ASSERT_EQ(form.cmbShipMethod.items.size(), 6u);
  EXPECT_EQ(form.cmbShipMethod.items[0], "Standard");
  EXPECT_EQ(form.cmbShipMethod.items[2], "UPS Ground");
  struct Case {
    int index;
    const char* sent;
  } cases[] = {{0, "SetShipMethod(STD)"}, {1, "SetShipMethod(FAST)"}, {3, "SetShipMethod(UPS_2DA)"}, {5, "SetShipMethod(DHL_EXP)"}};
  for (const Case& c : cases) {
    form.cmbShipMethod.index = c.index;
    merchant.ClearCalls();
    form.RateClicked();
    // Call 0 is NewOrder, so the ship method is call 1. Using at() throws if the log is shorter
    // than that.
    EXPECT_EQ(merchant.calls().at(1), c.sent);
  }
}

TEST_F(MainFormTest, BuildOrderSendsTheOrderInItsSequence) {
  AddMethods("ADMIN");
  ConnectTo("ADMIN");
  form.txtCompany.text = "Acme";
  form.txtAddress1.text = "1 Main St";
  form.txtCity.text = "Springfield";
  form.txtState.text = "IL";
  form.txtPostalCode.text = "62701";
  // The last value is the pack box: ticked is sent as NO_PACK FALSE and unticked as TRUE. Units
  // and currency signs are removed, so 1.5 lb goes out as 1.5.
  form.lines[0] = {{"2"}, {"A-1"}, {"1.5 lb"}, {"$10.00"}, {true}};
  form.lines[1] = {{""}, {"SKIPPED"}, {"9 lb"}, {"$99.00"}, {}};  // no quantity: not sent
  form.lines[2] = {{"3"}, {"C-3"}, {"2"}, {"4.5"}, {false}};
  merchant.ClearCalls();
  form.RateClicked();
  const std::vector<std::string> expected = {
      "NewOrder()",
      "SetShipMethod(STD)",
      "SetOrderAttribute(CONSIGNEE_NAME, Acme)",
      "SetOrderAttribute(CONSIGNEE_ADDRESS1, 1 Main St)",
      "SetOrderAttribute(CONSIGNEE_ADDRESS2, )",
      "SetOrderAttribute(CONSIGNEE_CITY, Springfield)",
      "SetOrderAttribute(CONSIGNEE_STATE, IL)",
      "SetOrderAttribute(CONSIGNEE_POSTALCODE, 62701)",
      "SetOrderAttribute(CONSIGNEE_COUNTRYID, US)",
      "AddLineItem()",
      "SetLineQuantity(1, 2)",
      "SetLineAttribute(1, SKU, A-1)",
      "SetLineAttribute(1, WEIGHT, 1.5)",
      "SetLineAttribute(1, VALUE, 10)",
      "SetLineAttribute(1, NO_PACK, FALSE)",
      "AddLineItem()",
      "SetLineQuantity(2, 3)",
      "SetLineAttribute(2, SKU, C-3)",
      "SetLineAttribute(2, WEIGHT, 2)",
      "SetLineAttribute(2, VALUE, 4.5)",
      "SetLineAttribute(2, NO_PACK, TRUE)",
      "SetOrderAttribute(ORDER_SUBTOTAL, 33.5)",  // 2 x 10 + 3 x 4.5
      "Rate()",
      "ResultCount()",
      "Result(0)",
      "Result(1)",
  };
  // Comparing the whole log fixes the order of the calls as well as their values, and an extra
  // call fails it too.
  EXPECT_EQ(merchant.calls(), expected);
  // Standard carries two services, and each gives one result. The billed weight is 2 x 1.5 + 3 x 2
  // = 9 lb.
  ASSERT_EQ(form.lstResults.size(), 2u);
  EXPECT_EQ(form.lstResults[0][0], "UPS Ground");
  EXPECT_EQ(form.lstResults[0][1], "$9.50");  // 5 + 0.5 x 9 lb
  EXPECT_EQ(form.lstResults[0][2], "n/a");
  EXPECT_EQ(form.lstResults[0][3], "End of Day");
  EXPECT_EQ(form.status, "");
}

TEST_F(MainFormTest, ResultsShowNaForErrorsAndMissingHandling) {
  ConnectTo("ADMIN");
  // This profile has no methods of its own, so index 0 is the first carrier service.
  form.cmbShipMethod.index = 0;
  form.lines[0].txtQty.text = "1";
  form.lines[0].txtWeight.text = "0";
  form.RateClicked();
  ASSERT_EQ(form.lstResults.size(), 1u);
  EXPECT_EQ(form.lstResults[0], (ResultRow{"UPS Ground", "n/a", "n/a", "n/a", "n/a"}));
  // ResultClicked counts rows from 1, while lstResults is indexed from 0. Clicking a failed row
  // puts its error in the status bar.
  form.ResultClicked(1);
  EXPECT_EQ(form.status, "The order has no weight to rate");

  merchant.SetSetting(merchant::SettingGroup::kHandling, "APPLY", std::string("AddHandlingCharge"));
  merchant.SetSetting(merchant::SettingGroup::kHandling, "CHARGETYPE", std::string("FlatFee"));
  merchant.SetSetting(merchant::SettingGroup::kHandling, "AMOUNT", 1.25);
  // Two pounds cost 5 + 0.5 x 2 = $6.00, and the flat handling charge has its own column instead
  // of being added to the rate.
  form.lines[0].txtWeight.text = "2";
  form.RateClicked();
  EXPECT_EQ(form.lstResults[0][1], "$6.00");
  EXPECT_EQ(form.lstResults[0][2], "$1.25");
  form.ResultClicked(1);
  EXPECT_EQ(form.status, "");
  form.ConfirmClicked();
  // The same click shows nothing after rating but the tracking number once the order is confirmed.
  form.ResultClicked(1);
  EXPECT_EQ(form.status, "Tracking No.: DM0000000001");
}

// One case fails in the merchant, the others while the form converts its boxes. 40000 is a valid
// number but too large for a quantity, so it gives Overflow and not Type mismatch. No case may
// leave rows in the result list.
TEST_F(MainFormTest, RateFailuresEndTheClickWithTheirDescription) {
  ConnectTo("ADMIN");
  struct Case {
    const char* name;
    const char* quantity;
    const char* value;
    const char* fail;
    const char* status;
  } cases[] = {
      {"object", "1", "$1.00", "Rate", "Rate failed as the test asked"},
      {"quantity", "many", "$1.00", nullptr, "Type mismatch"},
      {"quantity overflow", "40000", "$1.00", nullptr, "Overflow"},
      {"value", "1", "lots", nullptr, "Type mismatch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.lines[0].txtQty.text = c.quantity;
    form.lines[0].txtWeight.text = "1";
    form.lines[0].txtValue.text = c.value;
    // A null entry arms nothing; there the typed text alone causes the failure.
    if (c.fail) merchant.FailCall(c.fail, 1);
    form.RateClicked();
    EXPECT_EQ(form.status, c.status);
    EXPECT_TRUE(form.lstResults.empty());
  }
}

// The method is added before the form connects, so it comes first in the list and is the one
// selected. Without services there is nothing to rate, which is reported as a status and not as an
// error row.
TEST_F(MainFormTest, AMethodWithoutServicesReturnsNoResults) {
  merchant.Connect("ADMIN");
  merchant.AddShippingMethod("EMPTY");
  ConnectTo("ADMIN");
  form.lines[0].txtQty.text = "1";
  form.RateClicked();
  EXPECT_EQ(form.status, "No results returned");
}

// Rejected text ends differently in the two kinds of box: money shows a plain 0, weight a
// formatted 0.00 lb. An empty money box is formatted as $0.00.
TEST_F(MainFormTest, BoxesFormatWhenTheyLoseTheFocus) {
  struct Case {
    const char* typed;
    bool money;
    const char* shown;
  } cases[] = {
      {"", true, "$0.00"}, {"12.5", true, "$12.50"}, {"junk", true, "0"}, {"3", false, "3.00 lb"}, {"junk", false, "0.00 lb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TextBox& box = c.money ? form.lines[0].txtValue : form.lines[0].txtWeight;
    box.text = c.typed;
    if (c.money) form.ValueLostFocus(0);
    else form.WeightLostFocus(0);
    EXPECT_EQ(box.text, c.shown);
  }
}

TEST_F(MainFormTest, ANewShippingMethodReachesTheShipMethodList) {
  ConnectTo("ADMIN");
  host.script = As<ShippingMethodDialog>([](ShippingMethodDialog& d) {
    d.AddClicked();
    d.txtSymbol.text = "EXPRESS";
    // The name is typed before the symbol box loses the focus, while no record exists yet; the new
    // record then picks it up from the box.
    d.FriendlyNameChanged("Express");
    d.SymbolLostFocus();
    d.ServicesMouseUp(2, true);
    d.ServicesMouseUp(3, true);
    d.OK();
  });
  form.ShippingMethodsClicked();
  EXPECT_EQ(form.status, "");
  // The form refills its list once the dialog closes, and methods come before services, so the new
  // one is at the front.
  EXPECT_EQ(form.cmbShipMethod.items.front(), "Express");
  EXPECT_EQ(merchant.ShippingMethod("EXPRESS").ServiceSymbols, (merchant::SimpleList{"UPS_1DA", "DHL_EXP"}));
}

}  // namespace
}  // namespace dmtest
