#include "dmtest_fixture.h"

namespace dmtest {
namespace {

using merchant::SettingGroup;
using merchant::ValueText;

// The base class loads the form first, because connecting goes through the form's own Connect
// command. Setting returns text whatever type is stored, so a test that cares about a numeric type
// reads the value with std::get instead.
class ConfigDialogsTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    ConnectTo("ADMIN");
  }
  std::string Setting(SettingGroup group, const char* key) { return ValueText(merchant.Setting(group, key)); }
};

TEST_F(ConfigDialogsTest, PackingAndShippingWriteTheirBoxes) {
  merchant.SetSetting(SettingGroup::kPacking, "MAXBOXWEIGHT", 70.0);
  PackingDialog packing(program);
  packing.Load();
  EXPECT_EQ(packing.txtMaxBoxWeight.text, "70.00 lb");
  // A bare number is enough: losing the focus reads 55.5 and shows it in the profile's unit, and
  // OK later stores the number without the unit.
  packing.txtMaxBoxWeight.text = "55.5";
  packing.MaxBoxWeightLostFocus();
  EXPECT_EQ(packing.txtMaxBoxWeight.text, "55.50 lb");
  packing.txtPostComponent.text = "Packer";
  packing.OK();
  // std::get throws if the setting was stored as text, so this checks the type along with the
  // amount.
  EXPECT_EQ(std::get<double>(merchant.Setting(SettingGroup::kPacking, "MAXBOXWEIGHT")), 55.5);
  EXPECT_EQ(Setting(SettingGroup::kPacking, "PACKINGCOMPONENT"), "Packer");

  ShippingDialog shipping(program);
  shipping.Load();
  shipping.txtPostFunction.text = "Post";
  shipping.OK();
  EXPECT_EQ(Setting(SettingGroup::kShipping, "SHIPPINGFUNCTION"), "Post");
}

// The empty and the unknown APPLY both open on index 1. The unknown charge type opens on index 2,
// a percentage, so the bare text 1.5 is shown as 1.50%.
TEST_F(ConfigDialogsTest, HandlingShowsTheStoredChoices) {
  struct Case {
    const char* apply;
    const char* type;
    merchant::Value amount;
    int apply_index;
    int type_index;
    const char* shown;
  } cases[] = {
      {"AddToTotal", "FlatFee", 2.5, 0, 0, "$2.50"},
      {"", "PercentOfFreight", std::string("4.00%"), 1, 1, "4.00%"},
      {"Other", "Strange", std::string("1.5"), 1, 2, "1.50%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    merchant.SetSetting(SettingGroup::kHandling, "APPLY", std::string(c.apply));
    merchant.SetSetting(SettingGroup::kHandling, "CHARGETYPE", std::string(c.type));
    merchant.SetSetting(SettingGroup::kHandling, "AMOUNT", c.amount);
    HandlingDialog dialog(program);
    dialog.Load();
    EXPECT_EQ(dialog.cmbApply.index, c.apply_index);
    EXPECT_EQ(dialog.cmbChargeType.index, c.type_index);
    EXPECT_EQ(dialog.txtAmount.text, c.shown);
  }
}

// Moving between the two percentage types keeps 4.00%, since the number still means a percentage.
// Moving to a flat fee changes the kind, so the amount starts again from zero.
TEST_F(ConfigDialogsTest, HandlingChargeTypeChangesResetTheAmountOnlyAcrossKinds) {
  merchant.SetSetting(SettingGroup::kHandling, "CHARGETYPE", std::string("PercentOfFreight"));
  merchant.SetSetting(SettingGroup::kHandling, "AMOUNT", std::string("4.00%"));
  HandlingDialog dialog(program);
  dialog.Load();
  dialog.ChargeTypeClicked(kPercentOfSubtotal);
  EXPECT_EQ(dialog.txtAmount.text, "4.00%");
  dialog.ChargeTypeClicked(kFlatFee);
  EXPECT_EQ(dialog.txtAmount.text, "$0.00");
  dialog.txtAmount.text = "3";
  dialog.AmountLostFocus();
  EXPECT_EQ(dialog.txtAmount.text, "$3.00");
  dialog.cmbApply.index = 1;
  dialog.OK();
  EXPECT_EQ(Setting(SettingGroup::kHandling, "APPLY"), "AddHandlingCharge");
  EXPECT_EQ(Setting(SettingGroup::kHandling, "CHARGETYPE"), "FlatFee");
  // A flat fee is stored as a number, while a percentage is stored as text, as the end of this
  // test shows.
  EXPECT_EQ(std::get<double>(merchant.Setting(SettingGroup::kHandling, "AMOUNT")), 3.0);

  // This dialog opens on the flat fee just saved, so choosing a percentage crosses kinds again and
  // resets the amount.
  HandlingDialog percent(program);
  percent.Load();
  percent.ChargeTypeClicked(kPercentOfFreight);
  EXPECT_EQ(percent.txtAmount.text, "0.00%");
  percent.txtAmount.text = "2.5";
  // No focus event comes before this OK, so saving itself has to turn 2.5 into 2.50%.
  percent.OK();
  EXPECT_EQ(Setting(SettingGroup::kHandling, "AMOUNT"), "2.50%");
}

// A ticked weekday is one that ships, while the merchant stores the days that do not. Stored day 0
// therefore opens as the one unticked box among those checked here.
TEST_F(ConfigDialogsTest, RatingEditsHolidaysAndWeekdays) {
  merchant.AddHoliday("New Year", "01/01/2027");
  merchant.AddNonShippingDay(0);
  RatingDialog dialog(program, messages);
  dialog.Load();
  EXPECT_FALSE(dialog.weekdays[0].checked);
  EXPECT_TRUE(dialog.weekdays[6].checked);
  EXPECT_EQ(dialog.lstHolidays.items, std::vector<std::string>{"New Year"});
  EXPECT_FALSE(dialog.txtName.enabled);

  dialog.AddClicked();
  EXPECT_EQ(dialog.focus, &dialog.txtName);
  EXPECT_EQ(dialog.txtDate.text, "MM/DD/YYYY");
  dialog.txtName.text = "Labor Day";
  dialog.NameLostFocus();
  // The new holiday is selected at once, so the date typed next belongs to it rather than to New
  // Year.
  EXPECT_EQ(dialog.lstHolidays.index, 1);
  // An empty date is refused with a message, and the valid date typed afterwards is the one that
  // gets saved.
  dialog.txtDate.text = "";
  dialog.DateLostFocus();
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Error!: Invalid date field (format is MM/DD/YYYY)."});
  dialog.txtDate.text = "09/06/2027";
  dialog.DateLostFocus();

  dialog.AddClicked();
  dialog.txtName.text = "";  // left empty: nothing added
  dialog.NameLostFocus();
  EXPECT_EQ(dialog.lstHolidays.items.size(), 2u);

  // Ticking day 0 and unticking day 6 must turn the stored list from 0 into 6: one day is removed
  // and one added.
  dialog.weekdays[0].checked = true;
  dialog.weekdays[6].checked = false;
  dialog.chkShowErrors.checked = true;
  dialog.OK();
  EXPECT_FALSE(dialog.HasError());
  EXPECT_EQ(merchant.NonShippingDays(), std::vector<int>{6});
  EXPECT_EQ(merchant.HolidayDates(), (merchant::Holidays{{"New Year", "01/01/2027"}, {"Labor Day", "09/06/2027"}}));
  EXPECT_EQ(Setting(SettingGroup::kRating, "SHOWERRORS"), "TRUE");
}

// The first dialog deletes a holiday and unticks a day, then cancels, and the merchant keeps both
// lists. The second loads them afresh and ticks day 3, the one stored day, which leaves no
// non-shipping day.
TEST_F(ConfigDialogsTest, RatingCancelKeepsEverythingAndAllTickedLeavesNoDay) {
  merchant.AddHoliday("New Year", "01/01/2027");
  merchant.AddNonShippingDay(3);
  RatingDialog cancelled(program, messages);
  cancelled.Load();
  cancelled.HolidayClicked(0);
  cancelled.DeleteClicked();
  cancelled.weekdays[5].checked = false;
  cancelled.Cancel();
  EXPECT_EQ(merchant.HolidayDates().size(), 1u);
  EXPECT_EQ(merchant.NonShippingDays(), std::vector<int>{3});

  RatingDialog all(program, messages);
  all.Load();
  all.weekdays[3].checked = true;
  all.AddClicked();
  all.txtName.text = "Placeholder";
  all.NameLostFocus();  // the placeholder date is taken as it stands
  all.OK();
  EXPECT_TRUE(merchant.NonShippingDays().empty());
  EXPECT_EQ(merchant.HolidayDates().back(), (std::pair<std::string, std::string>{"Placeholder", "MM/DD/YYYY"}));
}

// Kept must cause no call at all. A changed date is sent as a removal and a new add, and the
// removals come before the adds.
TEST_F(ConfigDialogsTest, SavingHolidaysTouchesOnlyWhatChanged) {
  merchant.AddHoliday("Kept", "01/01/2027");
  merchant.AddHoliday("Moved", "02/02/2027");
  merchant.AddHoliday("Gone", "03/03/2027");
  RatingDialog dialog(program, messages);
  dialog.Load();
  dialog.HolidayClicked(1);
  dialog.txtDate.text = "02/09/2027";
  dialog.DateLostFocus();
  dialog.HolidayClicked(2);
  dialog.DeleteClicked();
  // The seeding above also called AddHoliday, so the log is emptied to leave just the calls made
  // by OK.
  merchant.ClearCalls();
  dialog.OK();
  std::vector<std::string> holiday_calls;
  for (const std::string& call : merchant.calls()) {
    // rfind with position 0 matches only at the start of the string, so this is a prefix test that
    // filters out other calls.
    if (call.rfind("AddHoliday", 0) == 0 || call.rfind("RemoveHoliday", 0) == 0) holiday_calls.push_back(call);
  }
  EXPECT_EQ(holiday_calls, (std::vector<std::string>{"RemoveHoliday(Moved)", "RemoveHoliday(Gone)",
                                                     "AddHoliday(Moved, 02/09/2027)"}));
}

TEST_F(ConfigDialogsTest, ShippingMethodsAreEditedInTheWorkingLists) {
  AddMethods("ADMIN");
  // SetUp connected before these methods existed; connecting again brings them into the program's
  // list, from which the dialog loads.
  ConnectTo("ADMIN");
  ShippingMethodDialog dialog(program, messages);
  dialog.Load();
  EXPECT_EQ(dialog.lstShippingMethods.items, (std::vector<std::string>{"Standard", "Fast"}));
  EXPECT_FALSE(dialog.txtSymbol.enabled);
  dialog.MethodsMouseUp(0);
  EXPECT_EQ(dialog.txtSymbol.text, "STD");
  // Standard holds UPS_GND and UPS_2DA, the first two of the four services.
  EXPECT_EQ(dialog.lstServices.selected, (std::vector<bool>{true, true, false, false}));
  EXPECT_TRUE(dialog.selector[0]);

  dialog.AddClicked();  // the selected method takes the placeholders
  EXPECT_EQ(dialog.lstShippingMethods.items[0], "Friendly Name");
  dialog.txtSymbol.text = "NEW";
  dialog.SymbolLostFocus();
  EXPECT_EQ(dialog.lstShippingMethods.index, 2);
  EXPECT_EQ(program.method_records[2].Selector, merchant::kSelectorNone);
  EXPECT_TRUE(program.method_records[2].ServiceSymbols.empty());

  // A null message means the entry is dropped silently. Both refusals must leave three rows and
  // lock the symbol box again.
  struct Case {
    const char* symbol;
    const char* message;
  } refused[] = {{"", nullptr}, {"STD", "Shipping Method Configuration: The shipping method STD is already listed."}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.symbol);
    messages.texts.clear();
    // Every attempt needs its own AddClicked, because losing the focus locks the symbol box.
    dialog.AddClicked();
    dialog.txtSymbol.text = c.symbol;
    dialog.SymbolLostFocus();
    EXPECT_EQ(dialog.lstShippingMethods.items.size(), 3u);
    EXPECT_FALSE(dialog.txtSymbol.enabled);
    EXPECT_EQ(messages.texts.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(messages.texts[0], c.message);
    }
  }

  // The service clicks below build DHL_EXP, then DHL_EXP with UPS_GND, and finally UPS_GND alone.
  dialog.MethodsMouseUp(2);
  dialog.SelectorClicked(merchant::kSelectorQuickest);
  dialog.ServicesMouseUp(3, true);
  dialog.ServicesMouseUp(0, true);
  dialog.ServicesMouseUp(3, false);
  dialog.MethodsMouseUp(1);
  // Deleting row 1, Fast, moves NEW from position 2 to 1, which is where the checks below look for
  // it.
  dialog.DeleteClicked();
  dialog.Cancel();
  EXPECT_EQ(merchant.ShippingMethods().size(), 2u);  // Cancel adds and removes nothing

  // Cancel leaves the edited working lists in place, so they can be inspected here. The check is
  // an ASSERT because the next lines index into the records.
  ASSERT_EQ(program.method_symbols, (merchant::SimpleList{"STD", "NEW"}));
  EXPECT_EQ(program.method_records[1].ServiceSymbols, merchant::SimpleList{"UPS_GND"});
  EXPECT_EQ(program.method_records[1].Selector, merchant::kSelectorQuickest);
}

TEST_F(ConfigDialogsTest, AFailedSaveLosesNoMethodThatStoodBefore) {
  AddMethods("ADMIN");
  ConnectTo("ADMIN");
  ShippingMethodDialog dialog(program, messages);
  dialog.Load();
  for (const char* symbol : {"ONE", "TWO", "THREE"}) {
    dialog.AddClicked();
    dialog.txtSymbol.text = symbol;
    dialog.SymbolLostFocus();
  }
  dialog.MethodsMouseUp(0);
  dialog.DeleteClicked();  // STD would be removed after the adds
  // The count starts here and not at the two adds in AddMethods: ONE and TWO go through and THREE
  // fails.
  merchant.FailCall("AddShippingMethod", 3);
  dialog.OK();
  EXPECT_EQ(dialog.ErrorMessage(), "AddShippingMethod failed as the test asked");
  std::vector<std::string> symbols;
  for (const auto& method : merchant.ShippingMethods()) symbols.push_back(method.Symbol);
  // STD was deleted in the dialog but is still stored, because the failure came before the
  // removals.
  EXPECT_EQ(symbols, (std::vector<std::string>{"STD", "FAST", "ONE", "TWO"}));
}

// Days 0 and 3 are stored and 5 and 6 are to be added. A save that cleared the days and wrote them
// all again would fail on its second add and lose day 3.
TEST_F(ConfigDialogsTest, AFailedWeekdaySaveLosesNoDayThatStoodBefore) {
  merchant.AddNonShippingDay(0);
  merchant.AddNonShippingDay(3);
  RatingDialog dialog(program, messages);
  dialog.Load();
  dialog.weekdays[5].checked = false;
  dialog.weekdays[6].checked = false;
  merchant.FailCall("AddNonShippingDay", 2);  // Saturday's add fails after Friday's
  dialog.OK();
  EXPECT_EQ(dialog.ErrorMessage(), "AddNonShippingDay failed as the test asked");
  EXPECT_EQ(merchant.NonShippingDays(), (std::vector<int>{0, 3, 5}));
}

TEST_F(ConfigDialogsTest, AFailedShippingMethodLoadStaysOpenWithItsError) {
  AddMethods("ADMIN");
  ConnectTo("ADMIN");
  // Armed after connecting, so that the failing read is the dialog's own first look at a method's
  // details.
  merchant.FailCall("ShippingMethod", 1);
  ShippingMethodDialog dialog(program, messages);
  dialog.Load();
  EXPECT_TRUE(dialog.HasError());
  EXPECT_TRUE(dialog.visible());
  dialog.Cancel();
  // Cancelling clears the load error, so the caller finds nothing to report.
  EXPECT_FALSE(dialog.HasError());
}

TEST_F(ConfigDialogsTest, AFailedWriteReachesTheStatusBarAndEarlierWritesStay) {
  merchant.FailCall("RatingSetting", 5);  // three reads, SHIPPER, then FULFILL fails
  host.script = As<RatingDialog>([](RatingDialog& d) {
    d.txtShipper.text = "Main";
    d.OK();
  });
  form.RatingClicked();
  EXPECT_EQ(form.status, "RatingSetting failed as the test asked");
  // Writes go out one by one without a rollback, so the shipper saved before the failure remains.
  EXPECT_EQ(Setting(SettingGroup::kRating, "SHIPPER"), "Main");
}

}  // namespace
}  // namespace dmtest
