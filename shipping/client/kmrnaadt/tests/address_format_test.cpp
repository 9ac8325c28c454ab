// Address lines by country and flags, the fixed-size line block, and the one-line token text.
#include "address_format.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "address_tokens.h"
#include "foundation/tables/address_record.h"

namespace kmrnaadt {
namespace {

// Checks an address record in its three written forms: a list of lines, a block of terminated
// lines in a caller's buffer, and a single delimited text that can be read back. Each test starts
// from the record that address() builds and then varies flags, sizes or fields. Reading goes
// through AddressReader and changes through AddressView, both laid over the same record. kAll
// joins the flags for the optional parts, so a test that passes it expects every filled field to
// appear.
constexpr uint32_t kAll = _KMRNA_FF_INC_COMPANY | _KMRNA_FF_INC_CONTACT | _KMRNA_FF_INC_ADDRESS |
                          _KMRNA_FF_INC_PHONE | _KMRNA_FF_INC_COUNTRY | _KMRNA_FF_INC_POSTALCODE;

// The layout flag is set before the view stores anything, since the layout decides where fields
// lie and how long they may be. Second address line, country name, residential mark and ZIP number
// stay empty or zero; tests that need them set them.
AddressRecord address(int16_t country, const char* city, const char* state, const char* postal) {
  AddressRecord record = {};
  record.flags = kAddressExpanded;
  AddressView view(&record);
  view.set_country(country);
  view.set_text(Field::company, "Acme Supply");
  view.set_text(Field::contact, "J. Smith");
  view.set_text(Field::address1, "1 Main St");
  view.set_text(Field::city, city);
  view.set_text(Field::state, state);
  view.set_text(Field::postal, postal);
  view.set_text(Field::phone, "(312) 555-1212");
  return record;
}

// The cases differ in the order and separators of the city line: comma and two spaces before the
// code for 998 and 999, the code in front of the city for 65 and 739, a line of its own for 746.
// An empty city takes its comma along. No country name is stored, so the expected one has to come
// from the country id.
TEST(AddressLines, CityLineByCountry) {
  const struct {
    int16_t country;
    const char* city;
    const char* state;
    const char* postal;
    std::vector<std::string> tail;  // the lines after address line 1
  } kCases[] = {
      {998, "Chicago", "IL", "60601", {"Chicago, IL  60601", "United States", "(312) 555-1212"}},
      {999, "Ottawa", "ON", "K1A 0B1", {"Ottawa, ON  K1A 0B1", "Canada", "(312) 555-1212"}},
      {998, "", "IL", "60601", {"IL  60601", "United States", "(312) 555-1212"}},
      {746, "London", "", "SW1A 1AA", {"London", "SW1A 1AA", "United Kingdom", "(312) 555-1212"}},
      {65, "Paris", "", "75001", {"75001 Paris", "France", "(312) 555-1212"}},
      {739, "Muenchen", "Bayern", "80331", {"80331 Muenchen Bayern", "Germany", "(312) 555-1212"}},
      {11, "Sydney", "NSW", "2000", {"Sydney NSW 2000", "Australia", "(312) 555-1212"}},
  };
  for (const auto& c : kCases) {
    AddressRecord record = address(c.country, c.city, c.state, c.postal);
    std::vector<std::string> expected = {"Acme Supply", "J. Smith", "1 Main St"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(address_lines(AddressReader(&record), kAll), expected) << c.country;
  }
}

TEST(AddressLines, FlagsChooseTheFields) {
  AddressRecord record = address(998, "Chicago", "IL", "60601");
  AddressView(&record).set_text(Field::country_name, "USA");
  // With no flags the city and state still appear, but the postal code is gone from their line.
  EXPECT_EQ(address_lines(AddressReader(&record), 0), std::vector<std::string>{"Chicago, IL"});
  // The name stored in the record, "USA", wins over the name "United States" that the id would
  // give.
  EXPECT_EQ(address_lines(AddressReader(&record), _KMRNA_FF_INC_ADDRESS | _KMRNA_FF_INC_COUNTRY),
            (std::vector<std::string>{"1 Main St", "Chicago, IL", "USA"}));
}

TEST(AddressBlock, ExactlyTheLinesAskedForCutToWidth) {
  AddressRecord record = address(998, "Chicago", "IL", "60601");
  // Room for 5 lines of 10 characters with a terminator each, plus one closing NUL. The 'x' fill
  // shows which bytes the call writes.
  char block[5 * 11 + 1];
  std::memset(block, 'x', sizeof block);
  EXPECT_EQ(format_address(AddressReader(&record), 5, 10, block, _KMRNA_FF_INC_COMPANY | _KMRNA_FF_INC_POSTALCODE), 2);
  // "Acme Supply" has 11 characters and loses its last. The two filled lines take 22 bytes, the
  // three empty ones a NUL each, and the closing NUL makes 26.
  EXPECT_EQ(std::string(block, 26), std::string("Acme Suppl\0Chicago, I\0\0\0\0\0", 26));

  std::memset(block, 'x', sizeof block);
  EXPECT_EQ(format_address(AddressReader(&record), 2, 20, block, kAll), 2);
  // Lines follow one another directly and are not padded to the width: 12 bytes, 9 bytes and the
  // closing NUL make 22.
  EXPECT_EQ(std::string(block, 22), std::string("Acme Supply\0J. Smith\0\0", 22));

  std::memset(block, 'x', sizeof block);
  // Zero lines still write the closing NUL, and nothing after it.
  EXPECT_EQ(format_address(AddressReader(&record), 0, 20, block, kAll), 0);
  EXPECT_EQ(block[0], '\0');
  EXPECT_EQ(block[1], 'x');
}

TEST(AddressLine, TokenTextRoundTrip) {
  AddressRecord record = address(998, "Chicago", "IL", "60601");
  AddressView view(&record);
  view.set_residential(true);
  view.set_zip_number(606010000);
  view.set_text(Field::address2, "Suite 5");
  std::string line = address_to_line(view);
  const char d = kFieldEnd;
  // Each field ends with the delimiter, the last one too, and an empty field keeps its place:
  // hence the two delimiters in a row between state and phone.
  EXPECT_EQ(line, std::string("60601") + d + "998" + d + "Acme Supply" + d + "J. Smith" + d + "1 Main St" + d +
                      "Suite 5" + d + "Chicago" + d + "IL" + d + d + "(312) 555-1212" + d + "1" + d + "606010000" + d);

  AddressRecord copy = {};
  copy.flags = kAddressExpanded;
  AddressView to(&copy);
  address_from_line(to, line);
  // Compares whole records, including the bytes after each text's terminator, so both must start
  // out zeroed.
  EXPECT_EQ(std::memcmp(&copy, &record, sizeof record), 0);
}

TEST(AddressLine, ShortOrBadLinesFillWhatTheyHave) {
  AddressRecord record = address(998, "Chicago", "IL", "60601");
  AddressView view(&record);
  const char d = kFieldEnd;
  // Three fields, the last without a delimiter. "x99" is no number and gives country 0, the 50
  // letters are cut to 35, and fields missing from the line are emptied, so the old city goes. The
  // layout flag survives.
  address_from_line(view, std::string("K1A 0B1") + d + "x99" + d + std::string(50, 'C'));
  EXPECT_EQ(view.text(Field::postal), "K1A 0B1");
  EXPECT_EQ(view.country(), 0);
  EXPECT_EQ(view.text(Field::company), std::string(35, 'C'));
  EXPECT_EQ(view.text(Field::city), "");
  EXPECT_FALSE(view.residential());
  EXPECT_TRUE(view.expanded());
}

}  // namespace
}  // namespace kmrnaadt
