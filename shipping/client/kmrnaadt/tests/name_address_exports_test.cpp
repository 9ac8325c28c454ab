// The KMRNAADT deliverable as callers see it: loaded at run time and bound by ordinal, with the
// token exchange going through KMRTOKEN, which the library loads itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "foundation/base/version_stamp.h"
#include "kmrnaadt/name_address.h"
#include "kmrtoken/token_list.h"
#include "platform/module.h"

namespace {

// Loads the KMRNAADT and KMRTOKEN libraries from BIN_DIR, or from the current directory when it is
// not set, and calls them through ordinals. The header declarations serve only inside decltype, to
// give each bound pointer its type. Both modules are loaded once for the whole suite and shared by
// the tests, and SetUp stops a test when either is absent. One test pins the ordinal table on
// which the numbers in the others rest; the rest pass plain records and compare returned numbers
// and texts.
std::string bin_path(const char* file) {
  const char* bin = std::getenv("BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/" + file;
}

class Kmrnaadt : public ::testing::Test {
 protected:
  // A failed load is only recorded here; the ASSERT in SetUp then keeps each test from calling
  // into a module that is not there. The suite owns both modules, so no bound function may be used
  // after TearDownTestSuite.
  static void SetUpTestSuite() {
    module_ = new platform::Module;
    EXPECT_TRUE(module_->load(bin_path("KMRNAADT.so")));
    tokens_ = new platform::Module;
    EXPECT_TRUE(tokens_->load(bin_path("KMRTOKEN.so")));
  }
  static void TearDownTestSuite() {
    delete module_;
    delete tokens_;
  }
  void SetUp() override {
    ASSERT_TRUE(module_->loaded()) << platform::module_error();
    ASSERT_TRUE(tokens_->loaded()) << platform::module_error();
  }
  // Returns a value, so it cannot use ASSERT, which returns nothing. A missing ordinal is recorded
  // as a failure and null goes back to the caller.
  template <typename Function>
  Function* bind(uint32_t ordinal) {
    auto* function = module_->function<Function>(ordinal);
    EXPECT_NE(function, nullptr) << ordinal;
    return function;
  }

  static platform::Module* module_;
  static platform::Module* tokens_;
};

platform::Module* Kmrnaadt::module_ = nullptr;
platform::Module* Kmrnaadt::tokens_ = nullptr;

TEST_F(Kmrnaadt, OrdinalsOfBothForms) {
  const char* const kNames[] = {"CLEAR",      "ALLOC",         "FREE",         "TOKEN_ADD",    "TOKEN_GET",
                                nullptr,      "GETCOUNTRYINFO", "GETCOUNTRYNAME", "FMTADDR",    "SET_COUNTRYID",
                                "SET_STPROV", "SET_POSTAL",    "SET_PHONE",    "ISMISCZIP",    "SAMESTATE",
                                "VALIDATEADDR", "GETUSSTATE",  "GETPOSTALFMTINFO", "STD2EXP",  "GETSTPROVABBV"};
  std::map<uint32_t, std::string> expected;
  // Position i gives ordinal i + 1 for the plain name and i + 21 for the one ending in 32:
  // GETCOUNTRYINFO at 6 has 7 and 27. The null at position 5 leaves ordinals 6 and 26 unused. The
  // two range calls keep the same distance of 20.
  for (uint32_t i = 0; i < 20; ++i) {
    if (kNames[i] == nullptr) continue;
    expected[i + 1] = std::string("_NA_") + kNames[i];
    expected[i + 21] = std::string("_NA_") + kNames[i] + "32";
  }
  expected[60] = "_NA_POSTALRANGE_IN";
  expected[61] = "_NA_POSTALRANGE_VALIDATE";
  expected[80] = "_NA_POSTALRANGE_IN32";
  expected[81] = "_NA_POSTALRANGE_VALIDATE32";

  const auto* table = static_cast<const ModuleOrdinal*>(module_->symbol("module_ordinals"));
  ASSERT_NE(table, nullptr);
  std::map<uint32_t, std::string> found;
  // The table ends with ordinal 0. Comparing whole maps finds surplus exports as well as missing
  // ones.
  for (const ModuleOrdinal* row = table; row->ordinal != 0; ++row) found[row->ordinal] = row->symbol;
  EXPECT_EQ(found, expected);
  // Lookup by number and lookup by name must reach the same address.
  for (const auto& [ordinal, name] : expected) EXPECT_EQ(module_->ordinal(ordinal), module_->symbol(name.c_str()));
  EXPECT_EQ(module_->ordinal(26), nullptr);
}

// The arguments are tried in turn: an index, then with index -1 an id, then with id -1 a symbol,
// and with a null symbol the name. Any other negative index gives null, even beside a valid id, as
// -2 with 998 shows.
TEST_F(Kmrnaadt, CountryInfoByIndexIdSymbolOrName) {
  auto* info = bind<decltype(_NA_GETCOUNTRYINFO32)>(27);
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(info(0, 0, nullptr, nullptr)->name, "Afghanistan");
  // 261 is the last index of the 262 rows.
  EXPECT_STREQ(info(261, 0, nullptr, nullptr)->name, "Zimbabwe");
  EXPECT_EQ(info(262, 0, nullptr, nullptr), nullptr);
  EXPECT_EQ(info(-2, 998, nullptr, nullptr), nullptr);
  const CountryRow* us = info(-1, 998, nullptr, nullptr);
  ASSERT_NE(us, nullptr);
  EXPECT_STREQ(us->symbol, "UNITED_STATES");
  EXPECT_STREQ(us->code, "US");
  EXPECT_EQ(us->postal_format, 2);
  EXPECT_EQ(info(-1, -1, "CANADA", nullptr)->id, 999);
  EXPECT_EQ(info(-1, -1, nullptr, "Korea, South")->id, 105);
  EXPECT_EQ(info(-1, -1, "canada", nullptr), nullptr) << "symbols compare exactly";
  EXPECT_EQ(info(-1, 555, nullptr, nullptr), nullptr);
  EXPECT_EQ(info(-1, 0x10000 + 998, nullptr, nullptr)->id, 998) << "the id is taken from its low 16 bits";
}

TEST_F(Kmrnaadt, RecordLifeAndCountryName) {
  auto* alloc = bind<decltype(_NA_ALLOC32)>(22);
  auto* clear = bind<decltype(_NA_CLEAR32)>(21);
  auto* free_record = bind<decltype(_NA_FREE32)>(23);
  auto* name = bind<decltype(_NA_GETCOUNTRYNAME32)>(28);
  auto* set_country = bind<decltype(_NA_SET_COUNTRYID32)>(30);
  auto* misc_zip = bind<decltype(_NA_ISMISCZIP32)>(34);
  AddressRecord* record = alloc();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->flags, kAddressExpanded);
  EXPECT_STREQ(name(record), "");
  // Starting from 9 shows that the call writes all three results, even when nothing was cleared.
  int16_t a = 9, b = 9, c = 9;
  EXPECT_EQ(set_country(record, 224, &a, &b, &c), 0);
  EXPECT_EQ(a + b + c, 0);
  // The record holds no country name yet, so this one comes from the table; once the record has
  // its own text, as below, that text is returned instead.
  EXPECT_STREQ(name(record), "Puerto Rico");
  EXPECT_EQ(misc_zip(record), 1);
  std::strcpy(record->country_name, "Porto Rico");
  EXPECT_STREQ(name(record), "Porto Rico");
  // Set so that clear() has something to remove from the flags: the residential mark must go and
  // the layout must stay.
  record->flags |= kAddressResidential;
  clear(record);
  EXPECT_EQ(record->flags, kAddressExpanded);
  EXPECT_EQ(record->country_id, 0);
  EXPECT_EQ(misc_zip(record), 0);
  free_record(record);
  // A null record is answered with a status, and a null record's country name is an empty text,
  // not a null pointer.
  EXPECT_EQ(bind<decltype(_NA_SET_COUNTRYID32)>(30)(nullptr, 998, nullptr, nullptr, nullptr), 135);
  EXPECT_STREQ(name(nullptr), "");
}

TEST_F(Kmrnaadt, StandardRecordCopiedIntoExpanded) {
  auto* std2exp = bind<decltype(_NA_STD2EXP32)>(39);
  StandardAddressRecord standard = {};
  standard.flags = kAddressResidential;
  standard.country_id = 998;
  std::strcpy(standard.company, "Acme");
  std::strcpy(standard.state, "IL");
  std::strcpy(standard.postal, "60601");
  std::strcpy(standard.phone, "(312) 555-1212");
  standard.zip_number = 606010000;
  AddressRecord expanded;
  // The target starts full of 0x55, so a field that the copy failed to write would show, even
  // where the source is empty, as with contact.
  std::memset(&expanded, 0x55, sizeof expanded);
  EXPECT_EQ(std2exp(&standard, &expanded), 1);
  // The residential mark is carried over, while the layout becomes that of the target.
  EXPECT_EQ(expanded.flags, kAddressExpanded | kAddressResidential);
  EXPECT_EQ(expanded.country_id, 998);
  EXPECT_STREQ(expanded.company, "Acme");
  EXPECT_STREQ(expanded.contact, "");
  EXPECT_STREQ(expanded.state, "IL");
  EXPECT_STREQ(expanded.postal, "60601");
  EXPECT_STREQ(expanded.phone, "(312) 555-1212");
  EXPECT_EQ(expanded.zip_number, 606010000u);
  EXPECT_EQ(std2exp(nullptr, &expanded), 0);
}

TEST_F(Kmrnaadt, SmallLookups) {
  auto* us_state = bind<decltype(_NA_GETUSSTATE32)>(37);
  EXPECT_STREQ(us_state(0), "Alabama");
  EXPECT_STREQ(us_state(56), "Wyoming");
  EXPECT_EQ(us_state(57), nullptr);
  EXPECT_EQ(us_state(-1), nullptr);
  auto* format = bind<decltype(_NA_GETPOSTALFMTINFO32)>(38);
  const char* label = nullptr;
  int16_t length = 0;
  EXPECT_EQ(format(2, &label, &length), 1);
  EXPECT_STREQ(label, "ZIP Code");
  EXPECT_EQ(length, 10);
  EXPECT_EQ(format(6, &label, &length), 1);
  EXPECT_EQ(length, 9);
  // An unknown type returns 0 but still fills in the default label and length.
  EXPECT_EQ(format(11, &label, &length), 0);
  EXPECT_STREQ(label, "Postal Code");
  EXPECT_EQ(length, 10);
  AddressRecord record = {};
  record.flags = kAddressExpanded;
  record.country_id = 999;
  // The full name in the record is enough to get the abbreviation. For country 65, which has no
  // list, the answer is an empty text and not null.
  std::strcpy(record.state, "Quebec");
  EXPECT_STREQ(bind<decltype(_NA_GETSTPROVABBV32)>(40)(&record), "PQ");
  record.country_id = 65;
  EXPECT_STREQ(bind<decltype(_NA_GETSTPROVABBV32)>(40)(&record), "");
}

TEST_F(Kmrnaadt, WideningFormsSignExtend) {
  // Ordinals 16 and 60 are the forms without the 32 in their names, which the other tests do not
  // call.
  auto* validate = module_->function<decltype(_NA_VALIDATEADDR)>(16);
  auto* range_in = module_->function<decltype(_NA_POSTALRANGE_IN)>(60);
  ASSERT_NE(validate, nullptr);
  ASSERT_NE(range_in, nullptr);
  AddressRecord record = {};
  record.flags = kAddressExpanded;
  // The record has no country, and that is reported before any other missing field.
  EXPECT_EQ(validate(&record), 227);
  EXPECT_EQ(range_in(2, "60601", "60600", "60699"), 1);
}

TEST_F(Kmrnaadt, RecordTravelsAsOneToken) {
  auto* token_add = bind<decltype(_NA_TOKEN_ADD32)>(24);
  auto* token_get = bind<decltype(_NA_TOKEN_GET32)>(25);
  auto* create = tokens_->function<decltype(_TOKEN_INITINSTANCE32)>(18);
  auto* dispose = tokens_->function<decltype(_TOKEN_DISPOSEINSTANCE32)>(19);
  auto* get_string = tokens_->function<decltype(_TOKEN_GETSTRING32)>(29);
  ASSERT_NE(create, nullptr);
  // The list comes from KMRTOKEN directly, so the text that the library adds can be read back
  // without its own token call.
  TokenList* list = create();
  AddressRecord record = {};
  record.flags = kAddressExpanded;
  record.country_id = 998;
  std::strcpy(record.company, "Acme");
  std::strcpy(record.city, "Chicago");
  std::strcpy(record.state, "IL");
  std::strcpy(record.postal, "60601");
  record.zip_number = 606010000;
  EXPECT_EQ(token_add(list, 153, &record), 1);
  const char* text = nullptr;
  ASSERT_NE(get_string(list, 153, 0, &text), 0);
  // The delimiter is a single byte above 127, hence the cast to char.
  const std::string d(1, static_cast<char>(0xD7));
  // The four delimiters after "Acme" end the company and the empty contact and two address lines.
  // The three after "IL" end the state and two more empty fields, and the "0" is the residential
  // mark.
  EXPECT_EQ(std::string(text), "60601" + d + "998" + d + "Acme" + d + d + d + d + "Chicago" + d + "IL" + d + d + d +
                                   "0" + d + "606010000" + d);

  AddressRecord copy = {};
  copy.flags = kAddressExpanded;
  EXPECT_EQ(token_get(list, 153, 0, &copy), 1);
  // The record is zeroed before it is filled and so is the copy, which lets the comparison cover
  // every byte.
  EXPECT_EQ(std::memcmp(&copy, &record, sizeof record), 0);
  // Occurrences count from 0, so 1 would be a second token with this id.
  EXPECT_EQ(token_get(list, 153, 1, &copy), 0) << "no second occurrence";
  EXPECT_EQ(token_get(nullptr, 153, 0, &copy), 0);
  // Comes last, because text points into the list.
  dispose(list);
}

TEST_F(Kmrnaadt, CarriesTheVersionStamp) {
  char stamp[32];
  // Reads the stamp from the file by its path, not through the loaded module, so the expected text
  // must change along with the library's version.
  ASSERT_EQ(foundation::ver_read_stamp(bin_path("KMRNAADT.so").c_str(), stamp, sizeof stamp - 1), 1);
  EXPECT_STREQ(stamp, "3.1.93");
}

}  // namespace
