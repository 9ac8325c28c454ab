// QLTTAXSIMPL, QLTTAXMIN and QLTTAXCMN: where their records' fields go, the type letters they
// keep, the records they require, lines computed through them and the caller's own blocks.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "engine_test_support.h"
#include "fake_tax_files.h"
#include "levels.h"
#include "qlttax/qlttax.h"
#include "real_tax_data.h"
#include "short_records.h"

namespace taxengine {
namespace {

using testing::fake;
using testing::put;

// The explicit length keeps NUL bytes and padding in the string, so a comparison covers the full
// field width rather than stopping at the first NUL.
std::string bytes_of(const void* at, std::size_t n) { return std::string(static_cast<const char*>(at), n); }
// Reads the block by raw offset, not by member name, so the tests pin the byte layout as well as
// the values.
std::string block_at(const Tax010Parm& p, std::size_t offset, std::size_t n) {
  return bytes_of(reinterpret_cast<const char*>(&p) + offset, n);
}
std::string record_at(const void* r, std::size_t offset, std::size_t n) {
  return bytes_of(static_cast<const char*>(r) + offset, n);
}

// The records are packed and so have an alignment of 1. Starting each on an 8-byte boundary puts
// the doubles in the amounts and taxes records on their natural boundaries. The three records
// without an initializer hold indeterminate bytes until the constructor fills them.
struct SimplCall {
  alignas(8) SimplAddressRec address;
  alignas(8) ShortAmountsRec amounts = {};
  alignas(8) SimplProductRec product;
  alignas(8) SimplCustomerRec customer;
  alignas(8) ShortCodesRec codes = {};
  alignas(8) ShortTaxesRec taxes = {};
  alignas(8) ShortRatesRec rates = {};

  // Starts from blank text, then replaces the bytes that are not text. Without that step,
  // item_count would read as 0x20202020 (538976288) and the two flag bytes as 32, which is
  // nonzero.
  SimplCall() {
    std::memset(&address, ' ', sizeof address);
    std::memset(&product, ' ', sizeof product);
    std::memset(&customer, ' ', sizeof customer);
    put(address.state_code, "05");
    put(address.zip_code, "90001");
    product.calc_type = 'G';
    product.credit_flag = 0;
    product.item_count = 1;
    product.no_tax_all = 0;
    put(customer.invoice_date, "20240115");
    // A Y/N field takes anything but 'N' or '0' as yes, so the blank left by the fill would ask
    // for an audit record.
    customer.audit_flag = 'N';
    amounts.gross_amount = 100.0;
  }
  // The pointers refer to this object's own members, so the result must not outlive the call
  // object. It feeds the transfer function directly, whereas run() goes through the export.
  SimplRecords records() { return {&address, &amounts, &product, &customer, &codes, &taxes, &rates}; }
  uint8_t run() { return QLTTAXSIMPL(&address, &amounts, &product, &customer, &codes, &taxes, &rates); }
};

// The counterpart of SimplCall with six records. There is no customer record, so the invoice date
// and the audit flag sit in the product record.
struct MinCall {
  alignas(8) MinAddressRec address;
  alignas(8) ShortAmountsRec amounts = {};
  alignas(8) MinProductRec product;
  alignas(8) ShortCodesRec codes = {};
  alignas(8) ShortTaxesRec taxes = {};
  alignas(8) ShortRatesRec rates = {};

  // Blanks first and numbers second, as for SIMPL. There is no calculation type to set, because
  // MinProductRec has no such field.
  MinCall() {
    std::memset(&address, ' ', sizeof address);
    std::memset(&product, ' ', sizeof product);
    put(address.state_code, "05");
    put(address.zip_code, "90001");
    product.item_count = 1;
    put(product.invoice_date, "20240115");
    product.audit_flag = 'N';
    amounts.gross_amount = 100.0;
  }
  MinRecords records() { return {&address, &amounts, &product, &codes, &taxes, &rates}; }
  uint8_t run() { return QLTTAXMIN(&address, &amounts, &product, &codes, &taxes, &rates); }
};

// Writes a repeating run of capitals over the whole record, numbers and flags included. With seed
// 1 the first byte is 'B' and byte 25 wraps to 'A'. Neighbouring bytes differ, so a field copied
// one byte off is caught; a shift of exactly 26 would look the same. Tests must set flags with a
// fixed meaning after this call.
template <typename Record>
void fill_pattern(Record& r, unsigned char seed) {
  auto* bytes = reinterpret_cast<unsigned char*>(&r);
  for (std::size_t i = 0; i < sizeof r; ++i) bytes[i] = static_cast<unsigned char>('A' + (seed + i) % 26);
}

// Sends patterned records into a block, checks the block by offset, then copies the block out to a
// second set of records and compares the two sets.
TEST(SimplRecords, FieldsLandAtTheirBlockOffsetsAndComeBack) {
  SimplCall c;
  fill_pattern(c.address, 1);
  fill_pattern(c.product, 2);
  fill_pattern(c.customer, 3);
  c.product.no_tax_all = 1;
  // '0' is the other spelling of no. It must arrive as 0 in the block and return as 'N', not as
  // '0'.
  c.customer.audit_flag = '0';
  c.amounts = {12.5, 1.25, 3.0, 4.5};
  alignas(8) Tax010Parm p;
  tax010_clear_block(p);
  // The letters and exempt_all start with wrong values, so the later checks show that they were
  // overwritten, not merely left at what clearing the block gave them.
  std::memset(p.level_type, 'X', sizeof p.level_type);
  p.exempt_all = 1;
  transfer_simpl_records(c.records(), p, Direction::in);
  simpl_letters(p);

  EXPECT_EQ(block_at(p, 3, 7), record_at(&c.address, 0, 7));     // state and ZIP
  EXPECT_EQ(block_at(p, 10, 2), record_at(&c.address, 7, 2));    // geo
  // Three adjacent fields are compared in one go: 3 + 26 + 26 = 55 bytes.
  EXPECT_EQ(block_at(p, 27, 55), record_at(&c.address, 9, 55));  // county code, name, city
  EXPECT_EQ(p.local_point, c.address.local_point);
  EXPECT_EQ(p.gross_amount, 12.5);
  EXPECT_EQ(exempt_amount(p, Level::state), 3.0);
  EXPECT_EQ(p.freight_amount, 4.5);
  EXPECT_EQ(p.calc_type, c.product.calc_type);
  EXPECT_EQ(block_at(p, 260, 4), record_at(&c.product, 4, 4));
  EXPECT_EQ(block_at(p, 264, 5), record_at(&c.product, 8, 5));
  // The record carries 5 of the block's 25 product code characters; the other 20 must be blank.
  EXPECT_EQ(block_at(p, 269, 20), std::string(20, ' '));
  // Only the state keeps a type letter, and the line is not exempt at all levels.
  EXPECT_EQ(std::string(p.level_type, 8), std::string(" ") + c.product.state_type + "      ");
  EXPECT_EQ(p.no_tax_all, 1);
  EXPECT_EQ(p.exempt_all, 0);
  EXPECT_EQ(block_at(p, 462, 20), record_at(&c.customer, 0, 20));
  EXPECT_EQ(block_at(p, 528, 10), record_at(&c.customer, 20, 10));
  // The same rule for the invoice number: 10 characters come from the record and the remaining 10
  // are blank.
  EXPECT_EQ(block_at(p, 538, 10), std::string(10, ' '));
  EXPECT_EQ(block_at(p, 452, 8), record_at(&c.customer, 30, 8));
  EXPECT_EQ(block_at(p, 591, 2), record_at(&c.customer, 38, 2));   // state reason code
  EXPECT_EQ(block_at(p, 622, 25), record_at(&c.customer, 40, 25)); // state certificate
  EXPECT_EQ(block_at(p, 697, 2), record_at(&c.customer, 65, 2));
  EXPECT_EQ(block_at(p, 719, 6), record_at(&c.customer, 67, 6));
  EXPECT_EQ(block_at(p, 739, 15), record_at(&c.customer, 73, 15));
  EXPECT_EQ(block_at(p, 789, 13), record_at(&c.customer, 88, 13));
  EXPECT_EQ(p.audit_flag, 0);

  SimplCall back;
  // Zeros replace the constructor's blanks, so a field that the outward copy missed would differ
  // from the pattern.
  std::memset(&back.address, 0, sizeof back.address);
  std::memset(&back.product, 0, sizeof back.product);
  std::memset(&back.customer, 0, sizeof back.customer);
  transfer_simpl_records(back.records(), p, Direction::out);
  EXPECT_EQ(bytes_of(&back.address, sizeof back.address), bytes_of(&c.address, sizeof c.address));
  // Eleven bytes from offset 4: item count 4, product code 5, state letter 1 and no_tax_all 1. The
  // calculation type, credit flag and unused bytes before them are not compared.
  EXPECT_EQ(record_at(&back.product, 4, 11), record_at(&c.product, 4, 11));
  EXPECT_EQ(back.customer.audit_flag, 'N');
  // Stops one byte short of the 102-byte record, since the audit flag went in as '0' and was
  // checked just above as 'N'.
  EXPECT_EQ(record_at(&back.customer, 0, 101), record_at(&c.customer, 0, 101));
  EXPECT_EQ(back.amounts.gross_amount, 12.5);
}

// Follows the same round trip as the SIMPL test. The block starts with calculation type 'T' to
// show that the MIN path itself sets 'G'.
TEST(MinRecords, FieldsLandAtTheirBlockOffsetsAndTheLineIsAGrossLine) {
  MinCall c;
  fill_pattern(c.address, 5);
  fill_pattern(c.product, 6);
  // A lower-case letter counts as yes and is normalised: 'y' becomes 1 in the block and 'Y' on
  // return.
  c.product.audit_flag = 'y';
  alignas(8) Tax010Parm p;
  tax010_clear_block(p);
  std::memset(p.level_type, 'X', sizeof p.level_type);
  p.calc_type = 'T';
  transfer_min_records(c.records(), p, Direction::in);
  min_letters(p);
  EXPECT_EQ(block_at(p, 3, 9), record_at(&c.address, 0, 9));
  EXPECT_EQ(block_at(p, 27, 3), record_at(&c.address, 9, 3));
  EXPECT_EQ(block_at(p, 30, 26), std::string(26, ' '));  // no county name
  EXPECT_EQ(block_at(p, 56, 26), record_at(&c.address, 12, 26));
  EXPECT_EQ(block_at(p, 260, 4), record_at(&c.product, 0, 4));
  EXPECT_EQ(block_at(p, 264, 5), record_at(&c.product, 4, 5));
  EXPECT_EQ(std::string(p.level_type, 8), std::string(" ") + c.product.state_type + "      ");
  EXPECT_EQ(block_at(p, 452, 8), record_at(&c.product, 10, 8));
  EXPECT_EQ(p.audit_flag, 1);
  EXPECT_EQ(p.calc_type, 'G');

  MinCall back;
  std::memset(&back.address, 0, sizeof back.address);
  std::memset(&back.product, 0, sizeof back.product);
  transfer_min_records(back.records(), p, Direction::out);
  EXPECT_EQ(bytes_of(&back.address, sizeof back.address), bytes_of(&c.address, sizeof c.address));
  // Item count 4, product code 5, state letter 1 and date 8 make 18 bytes; the audit flag at
  // offset 18 is checked separately because its case changes.
  EXPECT_EQ(record_at(&back.product, 0, 18), record_at(&c.product, 0, 18));
  EXPECT_EQ(back.product.audit_flag, 'Y');
}

class ShortExports : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so this scope begins and ends with the
  // test.
  testing::FakeFilesScope files_;
};

// Every record of the two exports is required: a missing one runs nothing, whichever it is.
TEST_F(ShortExports, EveryRecordIsRequired) {
  // Each pass nulls one pointer, in the order of the export's parameters. The array is void* so
  // that one index can reach records of different types.
  for (int missing = 0; missing < 7; ++missing) {
    SimplCall c;
    void* given[7] = {&c.address, &c.amounts, &c.product, &c.customer, &c.codes, &c.taxes, &c.rates};
    given[missing] = nullptr;
    // A starting value of -1 tells "not written" from "written". When the codes record is the
    // missing one (index 4), the export has nowhere to report and -1 must remain.
    c.codes.return_code = -1;
    const uint8_t status =
        QLTTAXSIMPL(static_cast<SimplAddressRec*>(given[0]), static_cast<ShortAmountsRec*>(given[1]),
                    static_cast<SimplProductRec*>(given[2]), static_cast<SimplCustomerRec*>(given[3]),
                    static_cast<ShortCodesRec*>(given[4]), static_cast<ShortTaxesRec*>(given[5]),
                    static_cast<ShortRatesRec*>(given[6]));
    EXPECT_EQ(status, 0) << "SIMPL without record " << missing;
    EXPECT_EQ(c.codes.return_code, missing == 4 ? -1 : QLT_RC_INTERNAL) << "SIMPL without record " << missing;
  }
  for (int missing = 0; missing < 6; ++missing) {
    MinCall c;
    void* given[6] = {&c.address, &c.amounts, &c.product, &c.codes, &c.taxes, &c.rates};
    given[missing] = nullptr;
    c.codes.return_code = -1;
    const uint8_t status = QLTTAXMIN(static_cast<MinAddressRec*>(given[0]), static_cast<ShortAmountsRec*>(given[1]),
                                     static_cast<MinProductRec*>(given[2]), static_cast<ShortCodesRec*>(given[3]),
                                     static_cast<ShortTaxesRec*>(given[4]), static_cast<ShortRatesRec*>(given[5]));
    EXPECT_EQ(status, 0) << "MIN without record " << missing;
    EXPECT_EQ(c.codes.return_code, missing == 3 ? -1 : QLT_RC_INTERNAL) << "MIN without record " << missing;
  }
  // Checked after all 13 rejected calls, so none of them may have logged a calculation error.
  EXPECT_EQ(fake().calc_errors.size(), 0u);
}

// A four-digit ZIP makes both calls fail. The upper-cased city and the zeroed total show that the
// records are still written back when the status is 0.
TEST_F(ShortExports, RecordsComeBackWhateverTheStatus) {
  ASSERT_EQ(QLTTAXOPEN(), 1);
  SimplCall s;
  put(s.address.zip_code, "9000");
  put(s.address.city_name, "fresno");
  s.taxes.total = 5.0;
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(s.codes.return_code, QLT_RC_ZIP_NOT_DIGITS);
  EXPECT_EQ(std::string(s.address.city_name, 6), "FRESNO");
  EXPECT_EQ(s.taxes.total, 0.0);
  MinCall m;
  put(m.address.zip_code, "9000");
  put(m.address.city_name, "fresno");
  m.rates.total = 5.0f;
  EXPECT_EQ(m.run(), 0);
  EXPECT_EQ(m.codes.return_code, QLT_RC_ZIP_NOT_DIGITS);
  EXPECT_EQ(std::string(m.address.city_name, 6), "FRESNO");
  EXPECT_EQ(m.rates.total, 0.0f);
  EXPECT_EQ(m.product.audit_flag, 'N');
  ASSERT_EQ(QLTTAXCLOSE(), 1);
}

// The ZIP field carries the function code, in either case, and returns in capitals. The open goes
// through MIN and the close through SIMPL, so the two exports must share the open state.
TEST_F(ShortExports, OpenAndCloseThroughTheAddressRecord) {
  MinCall open;
  put(open.address.zip_code, "openn");
  EXPECT_EQ(open.run(), 1);
  EXPECT_EQ(std::string(open.address.zip_code, 5), "OPENN");
  SimplCall close;
  put(close.address.zip_code, "close");
  EXPECT_EQ(close.run(), 1);
  EXPECT_EQ(close.run(), 0);  // nothing left open
}

// Supplies one state, one county and one city. On a gross amount of 100.00 the expected taxes are
// 6.25 at 0.0625, 1.00 at 0.01 and 0.50 at 0.005, together 7.75.
class ShortExportsOverRealData : public ::testing::Test {
 protected:
  ShortExportsOverRealData() : data_({{5, "CA", "90000", "96199"}}) {
    data_.fixture.add(testing::state_master_with("05", 0.0625f, 0.10f, true, true));
    data_.fixture.add(testing::county_master_with("05", "037", "LOS ANGELES", 0.01f));
    data_.fixture.add(testing::local_master_with("05", "90001", "00", "LOS ANGELES", "037", 0.005f));
  }
  testing::RealTaxData data_;
};

// The mode of QLTTAXMIN is blank, taken as a tax request.
TEST_F(ShortExportsOverRealData, MinComputesTheTax) {
  ASSERT_TRUE(data_.open());
  MinCall c;
  ASSERT_EQ(c.run(), 1);
  // Status 1 and a nonzero return code can occur together: the MIN records have no company field,
  // yet the taxes are computed.
  EXPECT_EQ(c.codes.return_code, QLT_RC_NO_COMPANY);
  EXPECT_DOUBLE_EQ(c.taxes.level_tax[QLT_TAX_STATE], 6.25);
  EXPECT_DOUBLE_EQ(c.taxes.level_tax[QLT_TAX_COUNTY], 1.0);
  EXPECT_DOUBLE_EQ(c.taxes.level_tax[QLT_TAX_CITY], 0.5);
  EXPECT_DOUBLE_EQ(c.taxes.total, 7.75);
  EXPECT_FLOAT_EQ(c.rates.level_rate[QLT_TAX_STATE], 0.0625f);
  // The caller left the county code blank, so this value was filled in by the engine.
  EXPECT_EQ(std::string(c.address.county_code, 3), "037");
}

// Runs the line twice, first with a blank state letter and then with 'U', to show that the letter
// from the record reaches the rate choice.
TEST_F(ShortExportsOverRealData, SimplComputesTheTaxWithTheStateLetter) {
  ASSERT_TRUE(data_.open());
  SimplCall c;
  ASSERT_EQ(c.run(), 1);
  EXPECT_DOUBLE_EQ(c.taxes.total, 7.75);
  // The caller's state letter picks the state's rate: the records have no use rate.
  SimplCall use;
  use.product.state_type = 'U';
  ASSERT_EQ(use.run(), 1);
  EXPECT_EQ(use.taxes.level_tax[QLT_TAX_STATE], 0.0);
  EXPECT_EQ(use.product.state_type, 'U');
}

TEST_F(ShortExportsOverRealData, CmnUsesTheCallersBlocksInPlace) {
  ASSERT_TRUE(data_.open());
  testing::Request r = data_.line("05", "90001");
  put(r.p.prefix_code, "PFX");
  // Filled with a visible letter so that the check after the call can tell that the export blanked
  // the tail.
  std::memset(r.j.tail, 'T', sizeof r.j.tail);
  ASSERT_EQ(QLTTAXCMN(&r.p, QLT_MODE_TAX, &r.j), 1);
  EXPECT_EQ(std::string(r.p.prefix_code, 3), "PFX");
  EXPECT_DOUBLE_EQ(level_tax(r.p, Level::state), 6.25);
  EXPECT_EQ(std::string(r.j.tail, 8), std::string(8, ' '));
  // The mode goes by value: the caller's variable is not rewritten.
  const int32_t mode = QLT_MODE_BLANK;
  // The block is used again, so the code from the first call is cleared before the second.
  r.p.return_code = 0;
  ASSERT_EQ(QLTTAXCMN(&r.p, mode, &r.j), 1);
  EXPECT_EQ(mode, QLT_MODE_BLANK);
  // A close through the caller's block also blanks the tail.
  testing::Request close = testing::Request::function("close");
  std::memset(close.j.tail, 'T', sizeof close.j.tail);
  EXPECT_EQ(QLTTAXCMN(&close.p, QLT_MODE_BLANK, &close.j), 1);
  EXPECT_EQ(std::string(close.j.tail, 8), std::string(8, ' '));
  EXPECT_EQ(std::string(close.p.zip_code, 5), "CLOSE");
  testing::Request open = testing::Request::function("OPEN ");
  EXPECT_EQ(QLTTAXCMN(&open.p, QLT_MODE_BLANK, &open.j), 1);
  EXPECT_EQ(QLTTAXCMN(nullptr, QLT_MODE_TAX, &r.j), 0);
  // Zeroed first, so that finding QLT_RC_INTERNAL below proves that the failing call wrote it.
  // With the block itself missing, as in the call above, only the status can be checked.
  r.p.return_code = 0;
  EXPECT_EQ(QLTTAXCMN(&r.p, QLT_MODE_TAX, nullptr), 0);
  EXPECT_EQ(r.p.return_code, QLT_RC_INTERNAL);
}

}  // namespace
}  // namespace taxengine
