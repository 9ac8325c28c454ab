// CQuorvCurrency in the archive form: the bytes of a stored object, a round trip, older schemas,
// another class and cut archives.
#include "quorv_currency.h"

#include <gtest/gtest.h>

#include <string>

namespace cardpipe_pages_test {
namespace {

using cardpipe_pages::CQuorvCurrency;
using paykit::ArchiveException;
using paykit::CArchive;

// Class name, schema 2, "jpy", the amount 01..08, the number 0x01020304.
const std::string kStored = std::string(
                                "\x0e"
                                "CQuorvCurrency",
                                15) +
                            std::string("\x02\x00\x00\x00", 4) +
                            std::string(
                                "\x03"
                                "jpy",
                                4) +
                            std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8) + std::string("\x04\x03\x02\x01", 4);

// The expected bytes add up to 35: 15 for the length byte and class name, 4 for the schema, 4 for
// the code with its length, 8 for the amount and 4 for the number. Integers are stored low byte
// first, so 0x01020304 ends the archive as 04 03 02 01.
TEST(QuorvCurrencyTest, StoresItsClassSchemaCodeAmountAndNumber) {
  CQuorvCurrency currency;
  currency.code = "jpy";
  currency.amount = {1, 2, 3, 4, 5, 6, 7, 8};
  currency.number = 0x01020304;
  std::string bytes;
  CArchive store(&bytes, CArchive::kStore);
  currency.Serialize(store);
  EXPECT_EQ(bytes, kStored);

  // Loading starts from the fixed bytes and not from those just stored, so matching errors in both
  // directions cannot cancel out.
  std::string input = kStored;
  CArchive load(&input, CArchive::kLoad);
  CQuorvCurrency loaded;
  loaded.Serialize(load);
  EXPECT_EQ(loaded.code, "jpy");
  EXPECT_EQ(loaded.amount, currency.amount);
  EXPECT_EQ(loaded.number, 0x01020304);
}

TEST(QuorvCurrencyTest, ANewObjectHoldsUsd) {
  CQuorvCurrency currency;
  EXPECT_EQ(currency.code, "usd");
  EXPECT_EQ(currency.number, 0);
}

TEST(QuorvCurrencyTest, SchemaOneHoldsTheCodeOnly) {
  std::string input = std::string(
                          "\x0e"
                          "CQuorvCurrency",
                          15) +
                      std::string("\x01\x00\x00\x00", 4) +
                      std::string(
                          "\x03"
                          "cad",
                          4);
  CArchive load(&input, CArchive::kLoad);
  CQuorvCurrency loaded;
  // A value other than 0 is set first, to show that loading schema 1 resets the number it does not
  // hold.
  loaded.number = 7;
  loaded.Serialize(load);
  EXPECT_EQ(loaded.code, "cad");
  EXPECT_EQ(loaded.number, 0);
  // All 23 bytes are used and no amount or number is looked for after the code.
  EXPECT_EQ(load.position(), input.size());
}

struct BadCase {
  const char* name;
  std::string bytes;
  ArchiveException::Cause cause;
};

class QuorvCurrencyRefusalTest : public ::testing::TestWithParam<BadCase> {};

// The cut archives already contain a readable "jpy" before the cut, so the object may take on new
// values only once the whole load has succeeded.
TEST_P(QuorvCurrencyRefusalTest, FailsAndKeepsTheObject) {
  std::string input = GetParam().bytes;
  CArchive load(&input, CArchive::kLoad);
  CQuorvCurrency currency;
  // This code differs from both the default "usd" and the stored "jpy", so a partial load or a
  // reset would be noticed.
  currency.code = "gbp";
  try {
    currency.Serialize(load);
    FAIL() << "loaded";
  } catch (const ArchiveException& e) {
    EXPECT_EQ(e.cause(), GetParam().cause);
  }
  EXPECT_EQ(currency.code, "gbp");
}

// The other class name is followed by valid data, so the name alone causes the refusal. The amount
// occupies offsets 23 to 30, so a cut at 25 leaves two of its eight bytes; the next row lacks just
// the last byte of the number.
INSTANTIATE_TEST_SUITE_P(
    Table, QuorvCurrencyRefusalTest,
    ::testing::Values(BadCase{"AnotherClass",
                              std::string("\x0d"
                                          "CPaymentThing",
                                          14) +
                                  kStored.substr(15),
                              ArchiveException::kBadClass},
                      BadCase{"CutInTheAmount", kStored.substr(0, 25), ArchiveException::kEndOfFile},
                      BadCase{"CutInTheNumber", kStored.substr(0, kStored.size() - 1), ArchiveException::kEndOfFile},
                      BadCase{"Empty", std::string(), ArchiveException::kEndOfFile}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cardpipe_pages_test
