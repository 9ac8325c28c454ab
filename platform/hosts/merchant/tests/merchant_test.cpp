#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "merchant/formats.h"
#include "merchant/stand_in.h"
#include "platform/os.h"

namespace merchant {
namespace {

// GoogleTest builds a new fixture for each test, so settings, orders and planned failures in one
// test don't reach the next.
class StandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Connecting is itself a recorded call, so the record is cleared afterwards; otherwise the
    // exact list in the first test would start with it.
    merchant_.Connect("ADMIN");
    merchant_.ClearCalls();
  }

  // A two-line order of the given weights on the ship method.
  void Order(const std::string& method, double weight1, double weight2) {
    // The first line has quantity 2 and the second quantity 1, so the order weighs 2 * weight1 +
    // weight2. The subtotal of 100 is what a percentage of the subtotal is taken from.
    merchant_.NewOrder();
    merchant_.SetShipMethod(method);
    merchant_.SetOrderAttribute("ORDER_SUBTOTAL", std::string("100"));
    const std::int32_t first = merchant_.AddLineItem();
    merchant_.SetLineQuantity(first, 2);
    merchant_.SetLineAttribute(first, "WEIGHT", weight1);
    const std::int32_t second = merchant_.AddLineItem();
    merchant_.SetLineQuantity(second, 1);
    merchant_.SetLineAttribute(second, "WEIGHT", weight2);
  }

  MerchantStandIn merchant_;
};

TEST_F(StandInTest, StartsWithAdminAndRecordsCalls) {
  EXPECT_EQ(merchant_.ProfileNames(), SimpleList{"ADMIN"});
  EXPECT_EQ(merchant_.ProfileCountry("ADMIN").Symbol, "US");
  merchant_.SetSetting(SettingGroup::kRating, "SHIPPER", std::string("Main"));
  EXPECT_EQ(ValueText(merchant_.Setting(SettingGroup::kRating, "SHIPPER")), "Main");
  // Setting and reading a value are recorded under the same name and differ by the argument count.
  // The comparison is exact, so another recorded call added above must be listed here too.
  EXPECT_EQ(merchant_.calls(), (std::vector<std::string>{"ProfileNames()", "ProfileCountry(ADMIN)",
                                                         "RatingSetting(SHIPPER, Main)", "RatingSetting(SHIPPER)"}));
}

TEST_F(StandInTest, RatesEveryServiceOfTheMethodFromTheWeight) {
  merchant_.AddShippingMethod("STD");
  merchant_.SetShippingMethodServices("STD", {"UPS_GND", "UPS_1DA"});
  Order("STD", 1.5, 2);  // 5 lb
  merchant_.Rate();
  // An assertion that ends the test, because ResultAt throws for an index without a result.
  ASSERT_EQ(merchant_.ResultCount(), 2);
  const Result ground = merchant_.ResultAt(0);
  EXPECT_EQ(ground.at("SERVICE_NAME"), "UPS Ground");
  EXPECT_EQ(ground.at("ERRCODE"), "0");
  EXPECT_EQ(ground.at("TOTAL_CURRENCY"), "$7.50");
  // Unpriced handling and, after Rate rather than Confirm, the tracking number are present as
  // Null, which ResultValue turns into an empty optional.
  EXPECT_FALSE(ResultValue(ground, "HANDLING_CHARGE"));
  EXPECT_FALSE(ResultValue(ground, "TRACKING_NUMBER"));
  // Only the length is checked, not which day the service arrives.
  EXPECT_EQ(ground.at("ARRIVE_DATE").size(), 10u);
  EXPECT_EQ(merchant_.ResultAt(1).at("TOTAL_CURRENCY"), "$25.00");
}

TEST_F(StandInTest, ConfirmAddsTrackingNumbersAndAServiceRatesAlone) {
  // No shipping method of this name was added, so the name is taken as a service symbol and gives
  // a single result.
  Order("DHL_EXP", 1, 0);
  merchant_.Confirm();
  ASSERT_EQ(merchant_.ResultCount(), 1);
  EXPECT_EQ(merchant_.ResultAt(0).at("TRACKING_NUMBER"), "DM0000000001");
}

TEST_F(StandInTest, HandlingChargeFollowsTheSettings) {
  // All cases start from the $7.50 of a 5 lb ground order. A flat fee of 2 either joins the total,
  // 7.50 + 2.00 = 9.50, or stands apart; 10% of the freight is 0.75 and 5% of the subtotal of 100
  // is 5.00. Flat amounts are numbers, percentages are texts with a percent sign.
  struct Case {
    const char* apply;
    const char* type;
    Value amount;
    const char* total;
    const char* handling;  // null: Null
  } cases[] = {
      {"AddToTotal", "FlatFee", 2.0, "$9.50", nullptr},
      {"AddHandlingCharge", "FlatFee", 2.0, "$7.50", "$2.00"},
      {"AddHandlingCharge", "PercentOfFreight", std::string("10.00%"), "$7.50", "$0.75"},
      {"AddHandlingCharge", "PercentOfSubtotal", std::string("5.00%"), "$7.50", "$5.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.apply) + " " + c.type);
    // The same merchant serves every case, so each one sets all three settings and inherits none
    // from the case before.
    merchant_.SetSetting(SettingGroup::kHandling, "APPLY", std::string(c.apply));
    merchant_.SetSetting(SettingGroup::kHandling, "CHARGETYPE", std::string(c.type));
    merchant_.SetSetting(SettingGroup::kHandling, "AMOUNT", c.amount);
    Order("UPS_GND", 1.5, 2);
    merchant_.Rate();
    const Result result = merchant_.ResultAt(0);
    EXPECT_EQ(result.at("TOTAL_CURRENCY"), c.total);
    EXPECT_EQ(ResultValue(result, "HANDLING_CHARGE_CURRENCY"), c.handling ? std::optional<std::string>(c.handling) : std::nullopt);
  }
}

TEST_F(StandInTest, AWeightlessOrderRatesAsAnError) {
  // Rate doesn't throw here: the failure is reported inside the result, unlike the failures in the
  // next test.
  Order("UPS_GND", 0, 0);
  merchant_.Rate();
  const Result result = merchant_.ResultAt(0);
  EXPECT_EQ(result.at("ERRCODE"), "1");
  EXPECT_EQ(result.at("ERRMESSAGE"), "The order has no weight to rate");
}

TEST_F(StandInTest, FailuresRaiseWithADescription) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, so each takes the merchant
    // as its argument.
    void (*call)(MerchantStandIn&);
    const char* description;
  } cases[] = {
      {"unknown profile", [](MerchantStandIn& m) { m.Connect("NOBODY"); }, "Profile \"NOBODY\" does not exist"},
      {"existing profile", [](MerchantStandIn& m) { m.AddProfile("ADMIN", "US", "EN"); }, "Profile \"ADMIN\" already exists"},
      {"no country", [](MerchantStandIn& m) { m.AddProfile("SHOP", "", "EN"); }, "Unknown country \"\""},
      {"empty method", [](MerchantStandIn& m) { m.AddShippingMethod(""); }, "A shipping method needs a symbol"},
      {"unknown service", [](MerchantStandIn& m) { m.SetShipMethod("POST"); m.Rate(); }, "Unknown shipping method \"POST\""},
      {"no result", [](MerchantStandIn& m) { m.ResultAt(0); }, "No result 0"},
      {"weekday", [](MerchantStandIn& m) { m.AddNonShippingDay(7); }, "No weekday 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call(merchant_);
      // Records a failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const AutomationError& error) {
      EXPECT_STREQ(error.description(), c.description);
    }
  }
}

TEST_F(StandInTest, ALockedProfileRefusesChangesAndTheTestCanFailAnyCall) {
  merchant_.LockProfile("ADMIN", true);
  EXPECT_THROW(merchant_.AddHoliday("New Year", "01/01/2027"), AutomationError);
  merchant_.LockProfile("ADMIN", false);
  // The count starts here: the next AddHoliday succeeds, the second throws and the third succeeds
  // again. The refused call above doesn't count, and the failed one stores nothing, which leaves
  // two dates.
  merchant_.FailCall("AddHoliday", 2);
  merchant_.AddHoliday("New Year", "01/01/2027");
  EXPECT_THROW(merchant_.AddHoliday("Labor Day", "09/06/2027"), AutomationError);
  merchant_.AddHoliday("Labor Day", "09/06/2027");
  EXPECT_EQ(merchant_.HolidayDates().size(), 2u);
}

// Reads the bytes unchanged for exact comparison; a file that can't be opened gives an empty
// string.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(StandInStore, KeepsProfilesAcrossInstances) {
  const auto path = std::filesystem::path(testing::TempDir()) / "merchant_store.txt";
  std::filesystem::remove(path);
  {
    MerchantStandIn merchant(path.string());
    // The tab in the name and the backslash in a later setting are characters the store format
    // uses itself, so both must be escaped to survive the reload.
    merchant.AddProfile("SHOP\tONE", "GB", "EN");
    merchant.Connect("SHOP\tONE");
    merchant.SetSetting(SettingGroup::kPacking, "MAXBOXWEIGHT", 30.5);
    merchant.SetSetting(SettingGroup::kPacking, "PACKINGCOMPONENT", std::string("Pack\\Box"));
    merchant.AddShippingMethod("STD");
    merchant.SetShippingMethodName("STD", "Standard");
    merchant.SetShippingMethodServices("STD", {"UPS_GND", "DHL_EXP"});
    merchant.AddNonShippingDay(0);
    merchant.AddHoliday("Boxing Day", "12/26/2027");
  }
  MerchantStandIn merchant(path.string());
  merchant.Connect("SHOP\tONE");
  // The new profile and ADMIN.
  EXPECT_EQ(merchant.ProfileNames().size(), 2u);
  // std::get throws unless the value came back as a number, so this also checks the kind letter
  // written with the setting.
  EXPECT_EQ(std::get<double>(merchant.Setting(SettingGroup::kPacking, "MAXBOXWEIGHT")), 30.5);
  EXPECT_EQ(ValueText(merchant.Setting(SettingGroup::kPacking, "PACKINGCOMPONENT")), "Pack\\Box");
  const ShippingMethodRecord record = merchant.ShippingMethod("STD");
  EXPECT_EQ(record.FriendlyName, "Standard");
  EXPECT_EQ(record.ServiceSymbols, (SimpleList{"UPS_GND", "DHL_EXP"}));
  EXPECT_EQ(merchant.NonShippingDays(), std::vector<int>{0});
  EXPECT_EQ(merchant.HolidayDates(), (Holidays{{"Boxing Day", "12/26/2027"}}));

  // The temporary stream closes at the end of the statement, so the line is in the file before the
  // next load. It has two fields and no known record letter, which Load reports as damage.
  std::ofstream(path, std::ios::app) << "X\tjunk\n";
  EXPECT_THROW(MerchantStandIn{path.string()}, AutomationError);
}

// The replacement system calls are plain functions that can't capture a local, so they record into
// this shared list.
std::vector<std::string>& Steps() {
  static std::vector<std::string> steps;
  return steps;
}

// Every field the reader unescapes is escaped by the writer: a store it read back is saved with
// the same texts, and that save reads back again.
TEST(StandInStore, ASavedStoreReadsBackWithTheSameTexts) {
  const auto path = std::filesystem::path(testing::TempDir()) / "merchant_store_texts.txt";
  // In the file, the first country is U, backslash, t, S and reads as U, tab, S. Saved unescaped,
  // the tab would split the P line into six fields, and the next load would throw.
  struct Case {
    const char* name;
    const char* store;
  } cases[] = {
      {"tab in the country", "P\tSHOP\tU\\tS\tEN\t0\n"},
      {"backslash and newline in the language", "P\tSHOP\tUS\tE\\\\N\\n\t1\n"},
      {"tab in a holiday's date", "P\tSHOP\tUS\tEN\t0\nH\tSHOP\tNew Year\t01\\t01\n"},
  };
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::trunc) << c.store;
    MerchantStandIn first(path.string());
    const ProfileData read = first.profiles().at("SHOP");
    first.LockProfile("SHOP", read.locked);  // saves the store as it is
    const std::string saved = ReadAll(path);
    MerchantStandIn second(path.string());
    const ProfileData again = second.profiles().at("SHOP");
    EXPECT_EQ(again.country, read.country) << c.name;
    EXPECT_EQ(again.language, read.language) << c.name;
    EXPECT_EQ(again.holidays, read.holidays) << c.name;
    second.LockProfile("SHOP", again.locked);
    // Saving what was read must reproduce the file byte for byte, so repeated load and save cycles
    // don't alter it.
    EXPECT_EQ(ReadAll(path), saved) << c.name;
  }
}

// The new store is on the disk before it takes the store's name, and the name change is synced
// with its directory.
TEST(StandInStore, ASaveSyncsTheNewStoreThenRenamesItDurably) {
  const auto path = std::filesystem::path(testing::TempDir()) / "merchant_store_steps.txt";
  std::filesystem::remove(path);
  MerchantStandIn merchant(path.string());
  Steps().clear();
  {
    platform::OsOverride restore;
    static platform::OsCalls real;
    // The table is copied before its entries are replaced. The replacements call through the copy;
    // through the live table they would call themselves without end.
    real = platform::os();
    platform::os().fsync = [](int fd) {
      struct stat st;
      // Both syncs arrive through the same call, so the descriptor's file type tells the directory
      // from the store file.
      Steps().push_back(real.fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? "sync directory" : "sync file");
      return real.fsync(fd);
    };
    platform::os().rename = [](const char* from, const char* to) {
      Steps().push_back("rename " + std::filesystem::path(from).filename().string() + " " +
                        std::filesystem::path(to).filename().string());
      return real.rename(from, to);
    };
    merchant.AddProfile("SHOP", "US", "EN");
  }
  EXPECT_EQ(Steps(), (std::vector<std::string>{"sync file", "rename merchant_store_steps.txt.new merchant_store_steps.txt",
                                               "sync directory"}));
  EXPECT_NE(ReadAll(path).find("P\tSHOP"), std::string::npos);
}

// A save that fails at any step throws and leaves the store as it was, with no new file beside it.
TEST(StandInStore, AFailedSaveLeavesTheOldStoreWhole) {
  const auto path = std::filesystem::path(testing::TempDir()) / "merchant_store_faults.txt";
  std::filesystem::remove(path);
  MerchantStandIn merchant(path.string());
  merchant.AddProfile("SHOP", "US", "EN");
  const std::string before = ReadAll(path);
  // Each fault sets errno and fails one step of the save. The close fault still closes the
  // descriptor before reporting failure, so none leaks.
  struct Fault {
    const char* name;
    void (*install)(platform::OsCalls&);
  } faults[] = {
      {"write", [](platform::OsCalls& os) { os.write = [](int, const void*, size_t) -> ssize_t { errno = ENOSPC; return -1; }; }},
      {"fsync", [](platform::OsCalls& os) { os.fsync = [](int) { errno = EIO; return -1; }; }},
      {"close", [](platform::OsCalls& os) { os.close = [](int fd) { ::close(fd); errno = EIO; return -1; }; }},
      {"rename", [](platform::OsCalls& os) { os.rename = [](const char*, const char*) { errno = EIO; return -1; }; }},
  };
  for (const Fault& fault : faults) {
    {
      platform::OsOverride restore;
      fault.install(platform::os());
      // The name differs for each fault: a repeated one could be refused as an existing profile,
      // which throws the same type without reaching the save.
      EXPECT_THROW(merchant.AddProfile(std::string("OTHER ") + fault.name, "GB", "EN"), AutomationError) << fault.name;
    }
    EXPECT_EQ(ReadAll(path), before) << fault.name;
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".new")) << fault.name;
  }
}

TEST(Formats, ShowAndReadTheLocalesUnits) {
  MerchantLocale us;
  MerchantLocale gb;
  gb.SetCountrySymbol("GB");
  WeightFormat weight;
  weight.SetLocale(us);
  weight.SetProfileLocale(us);
  weight.SetValue("12.5");
  EXPECT_EQ(weight.Text(), "12.50 lb");
  // Blanks, the thousands comma and the locale's own unit are accepted; a foreign unit, as in "3
  // kg" below, is refused.
  weight.SetValue(" 1,200.25 lb ");
  EXPECT_DOUBLE_EQ(weight.Value(), 1200.25);
  weight.SetValue("");
  EXPECT_EQ(weight.Text(), "0.00 lb");
  EXPECT_THROW(weight.SetValue("heavy"), AutomationError);
  EXPECT_THROW(weight.SetValue("3 kg"), AutomationError);
  // The refused texts left the value at the zero set by the empty text.
  EXPECT_EQ(weight.Value(), 0);

  MoneyFormat money;
  money.SetLocale(gb);
  // The literal is split because a hex escape takes every hex digit after it and would swallow the
  // 3.
  money.SetValue("\xc2\xa3" "3.5");
  EXPECT_EQ(money.Text(), "\xc2\xa3" "3.50");
  // Unlike a weight, an empty amount of money is an error and not zero.
  EXPECT_THROW(money.SetValue(""), AutomationError);
  money.SetValue(-2);
  EXPECT_EQ(money.Text(), "-\xc2\xa3" "2.00");

  PercentFormat percent;
  percent.SetValue("7.25 %");
  EXPECT_EQ(percent.Text(), "7.25%");
  EXPECT_THROW(percent.SetValue("seven"), AutomationError);
  EXPECT_THROW(gb.SetCountrySymbol("XX"), AutomationError);
}

}  // namespace
}  // namespace merchant
