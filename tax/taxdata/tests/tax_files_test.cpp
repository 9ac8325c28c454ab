// Reads of the product and tax master files and the product code conversion.
#include "keyed_test_env.h"

namespace taxdata {
namespace {

using testing::KeyedTest;
using testing::TaxFixture;

// In the read calls below the character picks the level ('1' state, '2' county, '3' local), the
// next number the key, and the last number the read type: 0 looks up the given key, 1 browses. The
// record passed in carries the key and receives the result.
class TaxFilesTest : public KeyedTest {};

TEST_F(TaxFilesTest, ProductBrowseWithABlankCodeStartsAtTheFirstRecord) {
  TaxFixture f;
  // Added out of key order on purpose of the check: the browse has to give 10000 before 20000, so
  // insertion order cannot pass.
  f.add(testing::state_product("20000", "05")).add(testing::state_product("10000", "06"));
  ASSERT_TRUE(f.write_tax_files(out_));
  ASSERT_TRUE(taxiodb_open_product_files('r')) << taxio_error_text();

  auto r = testing::state_product("", "");
  bool end = false;
  ASSERT_TRUE(taxiodb_read_product(reinterpret_cast<char*>(&r), '1', 0, 1, end)) << taxio_error_text();
  ASSERT_FALSE(end);
  EXPECT_EQ(std::string(r.product_code, 5), "10000");
  // r still holds 10000/06 from the last read, and that filled key is what moves the browse on;
  // blanking r here would start it over.
  ASSERT_TRUE(taxiodb_read_product(reinterpret_cast<char*>(&r), '1', 0, 1, end));  // key filled: next
  EXPECT_EQ(std::string(r.product_code, 5), "20000");
  // Running past the last record is a successful read with end set, so callers must test both the
  // result and end.
  ASSERT_TRUE(taxiodb_read_product(reinterpret_cast<char*>(&r), '1', 0, 1, end));
  EXPECT_TRUE(end);

  auto key = testing::state_product("20000", "05");
  ASSERT_TRUE(taxiodb_read_product(reinterpret_cast<char*>(&key), '1', 0, 0, end));
  EXPECT_FALSE(end);
  // Product 20000 exists for state 05 but not 07, so a lookup by key has to match the state as
  // well as the code.
  key = testing::state_product("20000", "07");
  ASSERT_TRUE(taxiodb_read_product(reinterpret_cast<char*>(&key), '1', 0, 0, end));
  EXPECT_TRUE(end);
}

TEST_F(TaxFilesTest, BadLevelsAndModes) {
  // An empty fixture still creates every tax file, and both groups are opened, so the failures
  // below come from the arguments and not from a file that is closed.
  ASSERT_TRUE(TaxFixture().write_tax_files(out_));
  ASSERT_TRUE(taxiodb_open_product_files('r'));
  ASSERT_TRUE(taxiodb_open_taxmst_files('r'));
  char record[204] = {};
  bool end = false;
  EXPECT_FALSE(taxiodb_read_product(record, '4', 0, 0, end));
  EXPECT_EQ(hint(taxio_last_error()), "Invalid Record Type (Not State, County, or Local)");
  EXPECT_FALSE(taxiodb_read_product(record, '1', 0, 2, end));
  EXPECT_EQ(hint(taxio_last_error()), "Invalid Read Type");
  EXPECT_FALSE(taxiodb_read_tax_master(record, '0', 0, 0, end));
  // The read type is refused here even with a null key, and the error text is the same as for the
  // product read.
  EXPECT_FALSE(taxiodb_read_record(taxiodb_descriptor(TaxFile::taxstpf), nullptr, end, 5));
  EXPECT_EQ(hint(taxio_last_error()), "Invalid Read Type");
}

TEST_F(TaxFilesTest, CountyBrowseWithABlankCountyPositionsAtTheState) {
  TaxFixture f;
  f.add(testing::county_master("04", "001", "Alpha"))
      .add(testing::county_master("05", "003", "Beta"))
      .add(testing::county_master("05", "007", "Gamma"));
  ASSERT_TRUE(f.write_tax_files(out_));
  ASSERT_TRUE(taxiodb_open_taxmst_files('r'));
  // With state 05 and a blank county the browse must skip 04/001, the first record of the file,
  // and land on 05/003.
  auto key = testing::county_master("05", "", "");
  bool end = false;
  ASSERT_TRUE(taxiodb_read_tax_master(reinterpret_cast<char*>(&key), '2', 0, 1, end)) << taxio_error_text();
  ASSERT_FALSE(end);
  EXPECT_EQ(std::string(key.county_code, 3), "003");
  // The key now reads 05/003 from the previous result, so the same call steps to 05/007.
  ASSERT_TRUE(taxiodb_read_tax_master(reinterpret_cast<char*>(&key), '2', 0, 1, end));
  EXPECT_EQ(std::string(key.county_code, 3), "007");
}

TEST_F(TaxFilesTest, PlaceholderLocalRecordsAreNeverReturned) {
  TaxFixture f;
  f.add(testing::local_master("05", "94105", "00", "999999", "075"))
      .add(testing::local_master("05", "94105", "01", "San Francisco", "075"));
  ASSERT_TRUE(f.write_tax_files(out_));
  ASSERT_TRUE(taxiodb_open_taxmst_files('r'));
  // Geo code 00 is exactly the key of the record whose city is 999999. The read passes over that
  // record and gives geo code 01 of the same zip, although the read type is 0.
  auto key = testing::local_master("05", "94105", "00", "", "");
  bool end = false;
  ASSERT_TRUE(taxiodb_read_tax_master(reinterpret_cast<char*>(&key), '3', 0, 0, end)) << taxio_error_text();
  ASSERT_FALSE(end);
  EXPECT_EQ(std::string(key.geo_code, 2), "01");
  EXPECT_EQ(std::string(key.city_name, 13), "San Francisco");

  // Along key 1 (state, city, zip, geo) with a partial key: the first record at or after it.
  auto by_city = testing::local_master("05", "", "", "San", "");
  ASSERT_TRUE(taxiodb_read_tax_master(reinterpret_cast<char*>(&by_city), '3', 1, 1, end)) << taxio_error_text();
  ASSERT_FALSE(end);
  EXPECT_EQ(std::string(by_city.city_name, 13), "San Francisco");
}

class ConversionTest : public KeyedTest {
 protected:
  // Pads each argument to its fixed field width and returns the conversion's own result: 1 when a
  // code was found, 0 when none applies.
  int convert(const char* code, const char* location = "STORE1") {
    char company[20], loc[13], user[25];
    testing::set_text(company, "ACME");
    testing::set_text(loc, location);
    testing::set_text(user, code);
    // The question marks keep a result from an earlier case from satisfying a later one.
    std::memset(out_code_, '?', sizeof out_code_);
    return taxiodb_convert_product_code(company, loc, user, out_code_);
  }
  char out_code_[25];
};

TEST_F(ConversionTest, RangesSingleCodesAndTheBlankLocation) {
  char company[20], loc[13], user[25];
  // Has to run before taxiodb_open_prodconv below, since this result is given while the conversion
  // file is not open.
  EXPECT_EQ(taxiodb_convert_product_code(company, loc, user, out_code_), kConversionNotOpen);

  TaxFixture f;
  // One record for each rule: a range A to M, a single code with a blank end, a blank location,
  // and a range of another company.
  f.add(testing::conversion("ACME", "STORE1", "A", "M", "11111XXXX"))
      .add(testing::conversion("ACME", "STORE1", "Q", "", "22222"))
      .add(testing::conversion("ACME", "", "X", "", "33333"))
      .add(testing::conversion("OTHER", "STORE1", "N", "Z", "44444"));
  ASSERT_TRUE(f.write_tax_files(out_));
  ASSERT_TRUE(taxiodb_open_prodconv()) << taxio_error_text();

  // CHAIR sorts between A and M, and both ends of the range count. N lies in OTHER's range alone,
  // so 0 shows the company is compared. QA fails because a blank end means Q itself, not codes
  // starting with Q. X is asked for at STORE1 and found through the blank location.
  const struct {
    const char* code;
    int result;
    const char* tax_code;
  } cases[] = {
      {"CHAIR", 1, "11111"}, {"M", 1, "11111"}, {"A", 1, "11111"}, {"N", 0, nullptr},
      {"Q", 1, "22222"},     {"QA", 0, nullptr}, {"X", 1, "33333"}, {"0", 0, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(convert(c.code), c.result) << c.code;
    if (c.tax_code) {
      // The output has no terminator, so all 25 bytes are compared: 5 of code and 20 blanks. For
      // CHAIR this also shows that the XXXX of 11111XXXX comes back as blanks.
      EXPECT_EQ(std::string(out_code_, 25), std::string(c.tax_code) + std::string(20, ' ')) << c.code;
    }
  }
  EXPECT_EQ(convert("X", ""), 1);
}

}  // namespace
}  // namespace taxdata
