// The setters, validation and state checks of the address record, in both layouts.
#include "address_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/tables/address_record.h"

namespace kmrnaadt {
namespace {

// An expanded record with a country already set.
class Address : public ::testing::Test {
 protected:
  // The layout flag comes first because the view depends on it. The tests arrange records with the
  // view's own setters, which take a text as it is, and then exercise the free functions, which
  // check it and report what they changed.
  void SetUp() override {
    record_.flags = kAddressExpanded;
    view_.set_country(998);
  }
  // Copies the text, so a result does not change when a later setter writes to the record.
  std::string field(Field f) const { return std::string(view_.text(f)); }

  AddressRecord record_ = {};
  AddressView view_{&record_};
};

// differs tells whether the stored text is other than the one passed in: "illinois" becomes "IL"
// and differs, "IL" does not, and text that merely loses its outer blanks does.
TEST_F(Address, StatesOfListedCountriesAreStoredAsAbbreviations) {
  StateChange change;
  EXPECT_EQ(set_state(view_, "illinois", &change), 0);
  EXPECT_EQ(field(Field::state), "IL");
  EXPECT_TRUE(change.differs);

  // Reset before each call, so that a flag left from the previous one cannot decide the next
  // check.
  change = {};
  EXPECT_EQ(set_state(view_, "IL", &change), 0);
  EXPECT_FALSE(change.differs);

  change = {};
  // Ontario is in the province table, but country 998 looks only at the states.
  EXPECT_EQ(set_state(view_, "Ontario", &change), kStatusInvalidState);
  EXPECT_EQ(field(Field::state), "IL") << "a refused state leaves the record";

  // Country 65 has no list, so any text is accepted and only trimmed.
  view_.set_country(65);
  EXPECT_EQ(set_state(view_, "  Ile-de-France  ", &change), 0);
  EXPECT_EQ(field(Field::state), "Ile-de-France");
  EXPECT_TRUE(change.differs);
}

TEST_F(Address, StateThatDoesNotFitThePostalCodeClearsIt) {
  PostalChange postal;
  ASSERT_EQ(set_postal(view_, "60601", &postal), 0);
  StateChange change;
  // 60601 has prefix 606, outside both Texas ranges. The new state is still accepted with status
  // 0; it is the older postal code that gives way, together with its number.
  EXPECT_EQ(set_state(view_, "TX", &change), 0);
  EXPECT_TRUE(change.postal_cleared);
  EXPECT_EQ(field(Field::postal), "");
  EXPECT_EQ(view_.zip_number(), 0u);

  ASSERT_EQ(set_postal(view_, "75201", &postal), 0);
  change = {};
  // The full name has to count as TX: prefix 752 lies within 750 to 799, so the code stays.
  EXPECT_EQ(set_state(view_, "Texas", &change), 0);
  EXPECT_FALSE(change.postal_cleared);
}

TEST_F(Address, StateTextIsCutToTwentyCharacters) {
  // A country without a list is needed here, since a listed one would refuse the text instead of
  // cutting it.
  view_.set_country(65);
  StateChange change;
  EXPECT_EQ(set_state(view_, "A very long region name that goes on", &change), 0);
  EXPECT_EQ(field(Field::state), "A very long region n");
  EXPECT_TRUE(change.differs);
}

TEST_F(Address, ZipCodeSetsTheStateAndItsNumber) {
  PostalChange change;
  // The missing hyphen is put in, which sets differs, while the number keeps all nine digits
  // without it. Prefix 606 fills the empty state with IL.
  EXPECT_EQ(set_postal(view_, "606011234", &change), 0);
  EXPECT_EQ(field(Field::postal), "60601-1234");
  EXPECT_EQ(field(Field::state), "IL");
  EXPECT_TRUE(change.state);
  EXPECT_TRUE(change.differs);
  EXPECT_EQ(view_.zip_number(), 606011234u);

  change = {};
  // Prefix 627 also lies in 600 to 629, so the state flag stays false. A five-digit code counts as
  // having 0000 for its last four digits, hence 627010000.
  EXPECT_EQ(set_postal(view_, "62701", &change), 0);  // still Illinois
  EXPECT_FALSE(change.state);
  EXPECT_FALSE(change.differs);
  EXPECT_EQ(view_.zip_number(), 627010000u);
}

// ZIP countries, 224 among them, answer 226 and the others 244. Two codes have the right shape and
// fail on their region alone: "00100" has prefix 1, which no state owns, and no province has the
// letter D.
TEST_F(Address, PostalCodesThatDoNotFitAreRefused) {
  const struct {
    int16_t country;
    const char* postal;
    int16_t status;
  } kCases[] = {
      {998, "6060", 226}, {998, "00100", 226}, {224, "ABCDE", 226}, {999, "K1A0B", 244},
      {999, "D1A 0B1", 244}, {65, "7500", 244}, {746, "123", 244},
  };
  for (const auto& c : kCases) {
    view_.set_country(c.country);
    // The view stores this without checking it, so finding it again after the call proves that a
    // refusal left the field alone.
    view_.set_text(Field::postal, "kept");
    PostalChange change;
    EXPECT_EQ(set_postal(view_, c.postal, &change), c.status) << c.country << " " << c.postal;
    EXPECT_EQ(field(Field::postal), "kept");
  }
}

TEST_F(Address, CanadianPostalCodeChoosesTheProvince) {
  view_.set_country(999);
  StateChange state;
  ASSERT_EQ(set_state(view_, "BC", &state), 0);
  PostalChange change;
  // The code is upper-cased and gets its space. Its H belongs to the letters GHJ of PQ, which
  // replaces BC: between state and postal code, the one set last wins. The ZIP number stays 0
  // because this is no ZIP country.
  EXPECT_EQ(set_postal(view_, "h2x1y4", &change), 0);
  EXPECT_EQ(field(Field::postal), "H2X 1Y4");
  EXPECT_EQ(field(Field::state), "PQ");
  EXPECT_TRUE(change.state);
  EXPECT_EQ(view_.zip_number(), 0u);
}

TEST_F(Address, EmptyPostalCodeClears) {
  PostalChange change;
  ASSERT_EQ(set_postal(view_, "60601", &change), 0);
  // Blanks alone count as empty, and that is a success which clears both text and number, not a
  // refused code.
  EXPECT_EQ(set_postal(view_, "  ", &change), 0);
  EXPECT_EQ(field(Field::postal), "");
  EXPECT_EQ(view_.zip_number(), 0u);
}

// For 998 and 999 the digits are rearranged into one form: separators go, a leading 1 is dropped,
// seven digits may stand without an area code, and an extension follows an X. "312 055 1212" fails
// over the 0 that starts its middle group. For 65 the text is only trimmed.
TEST_F(Address, PhoneNumbers) {
  const struct {
    int16_t country;
    const char* text;
    int16_t status;
    const char* stored;
  } kCases[] = {
      {998, "312.555.1212", 0, "(312) 555-1212"},
      {998, "1 (312) 555-1212", 0, "(312) 555-1212"},
      {998, "555-1212", 0, "555-1212"},
      {998, "312 555 1212 x 42", 0, "(312) 555-1212 X42"},
      {999, "416-555-0000", 0, "(416) 555-0000"},
      {998, "312 055 1212", kStatusInvalidPhone, "old"},
      {998, "12", kStatusInvalidPhone, "old"},
      {998, "01 42 68 53 00", kStatusInvalidPhone, "old"},
      {65, " +33 1 42 68 53 00 ", 0, "+33 1 42 68 53 00"},
      {998, "", 0, ""},
  };
  for (const auto& c : kCases) {
    view_.set_country(c.country);
    // The old number tells a refusal, which keeps it, from an empty text, which clears it with
    // status 0.
    view_.set_text(Field::phone, "old");
    EXPECT_EQ(set_phone(view_, c.text), c.status) << c.text;
    EXPECT_EQ(field(Field::phone), c.stored) << c.text;
  }
}

TEST_F(Address, NewCountryClearsWhatNoLongerFits) {
  PostalChange postal;
  ASSERT_EQ(set_postal(view_, "60601", &postal), 0);
  ASSERT_EQ(set_phone(view_, "3125551212"), 0);

  CountryChange change;
  EXPECT_EQ(set_country(view_, 998, &change), 0);
  EXPECT_FALSE(change.state || change.postal || change.phone) << "the same country changes nothing";

  // IL is not among the provinces and 60601 is not in the Canadian form, so both are cleared. The
  // phone stays because 998 and 999 write numbers alike.
  EXPECT_EQ(set_country(view_, 999, &change), 0);
  EXPECT_EQ(view_.country(), 999);
  EXPECT_TRUE(change.state) << "IL is no province";
  EXPECT_EQ(field(Field::state), "");
  EXPECT_TRUE(change.postal);
  EXPECT_EQ(field(Field::postal), "");
  EXPECT_FALSE(change.phone) << "a North American number stays";
  EXPECT_EQ(field(Field::phone), "(312) 555-1212");

  change = {};
  // 555 is not in the country table; the refusal must leave 999 in place.
  EXPECT_EQ(set_country(view_, 555, &change), kStatusInvalidCountry);
  EXPECT_EQ(view_.country(), 999);
}

TEST_F(Address, NewCountryKeepsWhatFits) {
  view_.set_country(65);
  view_.set_text(Field::postal, "75001");
  view_.set_text(Field::state, "Paris");
  view_.set_text(Field::phone, "01 42 68 53 00");
  CountryChange change;
  // Countries 65 and 96 share postal format 4, and neither has a region list that "Paris" could
  // fail.
  EXPECT_EQ(set_country(view_, 96, &change), 0);  // both five digits
  EXPECT_FALSE(change.postal);
  EXPECT_FALSE(change.state);
  EXPECT_EQ(field(Field::postal), "75001");
  EXPECT_EQ(field(Field::state), "Paris");

  // Now the state has to be in the US table and the phone has to pass the North American rules, so
  // both are cleared.
  EXPECT_EQ(set_country(view_, 998, &change), 0);
  EXPECT_TRUE(change.state) << "Paris is no US state";
  EXPECT_TRUE(change.phone) << "the French number is no North American one";
  EXPECT_EQ(field(Field::phone), "");
}

// Each step fills just the field named by the previous status, which pins the order country,
// address, city, state, postal code. It needs a record of its own, since the fixture's already has
// a country.
TEST_F(Address, ValidationInOrder) {
  AddressRecord record = {};
  record.flags = kAddressExpanded;
  AddressView view(&record);
  EXPECT_EQ(validate_address(view), kStatusInvalidCountry);
  view.set_country(998);
  EXPECT_EQ(validate_address(view), kStatusInvalidAddress);
  view.set_text(Field::address1, "1 Main St");
  EXPECT_EQ(validate_address(view), kStatusInvalidCity);
  view.set_text(Field::city, "Chicago");
  EXPECT_EQ(validate_address(view), kStatusInvalidState);
  view.set_text(Field::state, "IL");
  EXPECT_EQ(validate_address(view), 226);
  view.set_text(Field::postal, "60601");
  EXPECT_EQ(validate_address(view), 0);

  // The order is the same for a country without a list, but a blank state gives a different
  // status, and so does a missing postal code. The 60601 still stored does not come into play
  // before the state is filled.
  view.set_country(65);
  view.set_text(Field::state, "");
  EXPECT_EQ(validate_address(view), kStatusInvalidRegion);
  view.set_text(Field::state, "Paris");
  // A single blank counts as no postal code.
  view.set_text(Field::postal, " ");
  EXPECT_EQ(validate_address(view), 244);
}

// Equal text is not enough: the states must be filled in and the country must be one with ZIP
// codes, which is why 224 passes at the end and 999 does not.
TEST_F(Address, SameStateOnlyForUsCountries) {
  AddressRecord other = {};
  other.flags = kAddressExpanded;
  AddressView second(&other);
  second.set_country(998);
  view_.set_text(Field::state, "IL");
  second.set_text(Field::state, "IL");
  EXPECT_TRUE(same_state(view_, second));
  second.set_text(Field::state, "IN");
  EXPECT_FALSE(same_state(view_, second));
  view_.set_text(Field::state, "");
  second.set_text(Field::state, "");
  EXPECT_FALSE(same_state(view_, second)) << "blank states are never the same";
  view_.set_country(999);
  second.set_country(999);
  view_.set_text(Field::state, "ON");
  second.set_text(Field::state, "ON");
  EXPECT_FALSE(same_state(view_, second)) << "Canada is no US country";
  view_.set_country(224);
  second.set_country(224);
  view_.set_text(Field::state, "PR");
  second.set_text(Field::state, "PR");
  EXPECT_TRUE(same_state(view_, second));
}

TEST(AddressLayouts, StandardRecordIsNeverWrittenBeyondItsSize) {
  // The buffer has the size of the larger layout, so a write past the standard record lands on a
  // 0xAB byte that the last loop checks, and not outside the array.
  unsigned char bytes[sizeof(AddressRecord)];
  std::memset(bytes, 0xAB, sizeof bytes);
  // The flags are the first two bytes and choose the layout, so they must be zeroed before the
  // view is used; the remaining 0xAB bytes go only with clear().
  bytes[0] = 0;  // standard layout
  bytes[1] = 0;
  AddressView view(bytes);
  EXPECT_FALSE(view.expanded());
  view.clear();
  view.set_country(998);
  PostalChange postal;
  ASSERT_EQ(set_postal(view, "60601", &postal), 0);
  view.set_text(Field::company, std::string(100, 'C'));
  // The standard layout holds 28 characters of a company name, against 35 in the expanded one.
  EXPECT_EQ(view.text(Field::company).size(), 28u);
  EXPECT_EQ(view.text(Field::state), "IL");
  // Reads through the struct itself, to show that the view wrote the state where the standard
  // layout has it.
  EXPECT_EQ(reinterpret_cast<StandardAddressRecord*>(bytes)->state, std::string("IL"));
  EXPECT_EQ(view.zip_number(), 606010000u);
  for (size_t i = sizeof(StandardAddressRecord); i < sizeof bytes; ++i) EXPECT_EQ(bytes[i], 0xAB) << i;
}

TEST(AddressLayouts, UnknownLayoutNumbersReadAsStandard) {
  AddressRecord record = {};
  // The layout is a number inside the flags, so a value other than the expanded one must not pass
  // for expanded just because it is not zero.
  record.flags = 0x0004;  // layout 2
  EXPECT_FALSE(AddressReader(&record).expanded());
  // The residential mark shares the flags with the layout, and neither may disturb the other.
  record.flags = kAddressExpanded | kAddressResidential;
  EXPECT_TRUE(AddressReader(&record).expanded());
  EXPECT_TRUE(AddressReader(&record).residential());
}

}  // namespace
}  // namespace kmrnaadt
