// The exports linked into the test over the fake file layer: the record round trip of
// QLTTAXCALC, the guard, the bounded texts, exceptions at the boundary and concurrent callers.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "calc_records.h"
#include "engine_test_support.h"
#include "fake_tax_files.h"
#include "guard.h"
#include "qlttax/qlttax.h"

namespace taxengine {
namespace {

using testing::fake;
using testing::put;

// One caller's line with its own eight records, valid as built, so that a test changes only the
// fields it is about. alignas(8) puts each record on an 8-byte boundary whatever the alignment of
// its own type.
struct CalcCall {
  alignas(8) CalcAddressRec address;
  alignas(8) ShortAmountsRec amounts = {};
  alignas(8) CalcProductRec product;
  alignas(8) CalcOverrideRec overrides = {};
  alignas(8) CalcCustomerRec customer;
  alignas(8) ShortCodesRec codes = {};
  alignas(8) ShortTaxesRec taxes = {};
  alignas(8) ShortRatesRec rates = {};

  CalcCall() {
    // Blanks go over the whole record, numbers and binary flags included, so the assignments below
    // must come after. Left alone, item_count would be read as a number made of blank characters
    // and the zero flags would be non-zero.
    std::memset(&address, ' ', sizeof address);
    std::memset(&product, ' ', sizeof product);
    std::memset(&customer, ' ', sizeof customer);
    put(address.state_code, "05");
    put(address.zip_code, "90001");
    product.calc_type = 'G';
    product.credit_flag = 0;
    product.item_count = 1;
    product.no_tax_all = 0;
    std::memset(product.level_not_taxed, 0, sizeof product.level_not_taxed);
    product.exempt_all = 0;
    std::memset(product.level_exempt, 0, sizeof product.level_exempt);
    amounts.gross_amount = 100.0;
    customer.audit_flag = 'Y';
  }
  uint8_t run() {
    return QLTTAXCALC(&address, &amounts, &product, &overrides, &customer, &codes, &taxes, &rates);
  }
};

// GoogleTest builds a new fixture for each test, so every test here starts with its own
// FakeFilesScope.
class Exports : public ::testing::Test {
 protected:
  testing::FakeFilesScope files_;
};

TEST_F(Exports, OpenCloseAndTheGuardCount) {
  // A close with nothing open is refused with 0 and does not take the count below zero.
  EXPECT_EQ(QLTTAXCLOSE(), 0);
  EXPECT_EQ(guard_count(), 0);
  EXPECT_EQ(QLTTAXOPEN(), 1);
  EXPECT_EQ(guard_count(), 1);
  EXPECT_EQ(QLTTAXOPEN(), 1);
  EXPECT_EQ(guard_count(), 2);
  EXPECT_EQ(QLTTAXCLOSE(), 1);
  EXPECT_EQ(fake().audit_releases, 0) << "another caller still has the engine open";
  CalcCall line;
  EXPECT_EQ(line.run(), 1);
  // Status 1 goes with this code: the line was carried out, and the code only tells that it had no
  // company. The concurrent test below relies on the same pair.
  EXPECT_EQ(line.codes.return_code, QLT_RC_NO_COMPANY);
  EXPECT_EQ(QLTTAXCLOSE(), 1);
  EXPECT_EQ(guard_count(), 0);
  EXPECT_EQ(fake().audit_releases, 1) << "the last close lets the audit file go";
}

TEST_F(Exports, FailedOpenLeavesTheCountAtMinus100) {
  fake().nexus_opens = false;
  EXPECT_EQ(QLTTAXOPEN(), 0);
  // -100 is a marker and not a number to count on from: the next good open below gives 1, not -99.
  EXPECT_EQ(guard_count(), -100);
  // The failed open holds nothing: another thread's call goes through.
  uint8_t other = 9;
  // The call is made from another thread because a lock that its owner may take again would hide a
  // guard left held by this one. The join makes the result visible before it is read.
  std::thread([&other] { other = QLTTAXCLOSE(); }).join();
  EXPECT_EQ(other, 0);
  fake().nexus_opens = true;
  EXPECT_EQ(QLTTAXOPEN(), 1);
  EXPECT_EQ(guard_count(), 1);
  EXPECT_EQ(QLTTAXCLOSE(), 1);
  EXPECT_EQ(guard_count(), 0);
}

TEST_F(Exports, CalcBeforeOpen) {
  CalcCall line;
  EXPECT_EQ(line.run(), 0);
  // The code reaches the caller's record even though the engine was not open, so the copy out does
  // not depend on a successful start.
  EXPECT_EQ(line.codes.return_code, QLT_RC_NOT_OPEN);
}

TEST_F(Exports, NegativeGrossGives17AndItsMessage) {
  ASSERT_EQ(QLTTAXOPEN(), 1);
  CalcCall line;
  line.amounts.gross_amount = -0.01;
  EXPECT_EQ(line.run(), 0);
  EXPECT_EQ(line.codes.return_code, QLT_RC_NEGATIVE);
  const std::string message = "Gross Amount passed is less than zero. No further processing occurred.";
  // 256 is the least that QLTTAX_IO_ERR may be given: 255 characters of text and the NUL.
  char buffer[256];
  EXPECT_EQ(QLTTAX_IO_ERR(buffer), buffer);
  EXPECT_EQ(std::string(buffer), message);
  EXPECT_EQ(std::string(TAX010_IO_ERR()), message);
  ASSERT_EQ(QLTTAXCLOSE(), 1);
}

TEST_F(Exports, RecordsComeBackNormalisedWhateverTheStatus) {
  ASSERT_EQ(QLTTAXOPEN(), 1);
  CalcCall line;
  put(line.address.city_name, "fresno");
  put(line.address.zip_code, "9000");  // fails the address check: status 0
  put(line.customer.invoice_number, "INV-0000001234");
  line.customer.audit_flag = 'n';
  // Old results are planted in the output records. The zeros expected below show that a refused
  // line still overwrites them, so a caller cannot take the previous line's tax for this one's.
  line.taxes.level_tax[2] = 5.0;
  line.taxes.total = 99.0;
  line.rates.total = 9.0f;
  EXPECT_EQ(line.run(), 0);
  EXPECT_EQ(line.codes.return_code, QLT_RC_ZIP_NOT_DIGITS);
  EXPECT_EQ(std::string(line.address.city_name, 6), "FRESNO");
  EXPECT_EQ(std::string(line.customer.invoice_number, 10), "INV-000000");
  EXPECT_EQ(line.customer.audit_flag, 'Y');  // 'n' is not 'N': audit stays on
  EXPECT_EQ(line.taxes.level_tax[2], 0.0);
  EXPECT_EQ(line.taxes.total, 0.0);
  EXPECT_EQ(line.rates.total, 0.0f);
  // The request written to the error file carries the first 10 characters only.
  ASSERT_EQ(fake().calc_errors.size(), 1u);
  EXPECT_EQ(fake().calc_errors[0].substr(614, 20), "INV-000000          ");
  ASSERT_EQ(QLTTAXCLOSE(), 1);
}

TEST_F(Exports, CallerTextsEndedByNulArriveNulFilled) {
  ASSERT_EQ(QLTTAXOPEN(), 1);
  CalcCall line;
  put(line.address.zip_code, "9000");
  // Only the first four characters are replaced; the other sixteen are still the constructor's
  // blanks. The copy stops at the NUL in position 3 and fills positions 3 to 19, which is why 17
  // NULs are expected and no blank survives.
  std::memcpy(line.customer.customer_id, "ABC\0", 4);
  line.customer.audit_flag = 'N';
  EXPECT_EQ(line.run(), 0);
  EXPECT_EQ(std::string(line.customer.customer_id, 20), std::string("ABC") + std::string(17, '\0'));
  EXPECT_EQ(line.customer.audit_flag, 'N');
  EXPECT_EQ(fake().calc_errors[0].substr(548, 20), std::string("ABC") + std::string(17, '\0'));
  EXPECT_EQ(fake().calc_errors[0][925], ' ');  // audit off
  ASSERT_EQ(QLTTAXCLOSE(), 1);
}

TEST_F(Exports, NullRecordsAreSkipped) {
  ASSERT_EQ(QLTTAXOPEN(), 1);
  CalcCall line;
  // Without a codes record the status is the one sign of the outcome, and the address is still
  // copied back.
  EXPECT_EQ(QLTTAXCALC(&line.address, &line.amounts, &line.product, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(std::string(line.address.state_code, 2), "05");
  // The address record carries the function code and is required.
  EXPECT_EQ(QLTTAXCALC(nullptr, &line.amounts, &line.product, nullptr, nullptr, &line.codes, nullptr, nullptr), 0);
  EXPECT_EQ(line.codes.return_code, QLT_RC_INTERNAL);
  ASSERT_EQ(QLTTAXCLOSE(), 1);
}

TEST_F(Exports, OpenAndCloseThroughTheCalcRecord) {
  CalcCall open;
  // The function code travels in the five characters of the ZIP field. Lower case is accepted,
  // because the fields are put in upper case before the code is looked at, and the caller gets the
  // upper-case form back.
  put(open.address.zip_code, "openn");
  put(open.customer.business_location, "hq");
  EXPECT_EQ(open.run(), 1);
  EXPECT_EQ(std::string(open.address.zip_code, 5), "OPENN");
  // An open made through the record counts in the same guard as QLTTAXOPEN, so the close through
  // the record below brings it back to 0.
  EXPECT_EQ(guard_count(), 1);
  EXPECT_EQ(std::string(engine().cached_location, 2), "HQ");
  CalcCall close;
  put(close.address.zip_code, "CLOSE");
  EXPECT_EQ(close.run(), 1);
  EXPECT_EQ(guard_count(), 0);
}

// Calls the transfer directly on a block of its own, so neither the fixture nor an open engine is
// needed.
TEST(TransferCalcRecords, TotalsAndLevelPositions) {
  alignas(8) Tax010Parm p;
  tax010_clear_block(p);
  for (int i = 0; i < 8; ++i) {
    p.level_tax[i] = 1.0 + i;
    p.level_rate[i] = 0.01f;
  }
  p.level_code[4] = 21;  // secondary state
  alignas(8) ShortTaxesRec taxes = {};
  alignas(8) ShortRatesRec rates = {};
  alignas(8) ShortCodesRec codes = {};
  CalcRecords r{nullptr, nullptr, nullptr, nullptr, nullptr, &codes, &taxes, &rates};
  transfer_calc_records(r, p, Direction::out);
  // Only the first six of the eight positions are added: 1 to 6 give 21, where all eight would
  // give 36. The rates follow the same rule, with 0.06 and not 0.08.
  EXPECT_EQ(taxes.total, 1.0 + 2 + 3 + 4 + 5 + 6);
  EXPECT_FLOAT_EQ(rates.total, 0.06f);
  EXPECT_EQ(codes.level_code[4], 21);
}

TEST_F(Exports, ErrorTextIsBoundedTo255) {
  fake().message = std::string(400, 'e');
  char buffer[300];
  // The filler shows how far the export writes: the NUL falls on position 255, so position 256
  // must still be 'x'.
  std::memset(buffer, 'x', sizeof buffer);
  QLTTAX_IO_ERR(buffer);
  EXPECT_EQ(std::strlen(buffer), 255u);
  EXPECT_EQ(buffer[256], 'x');
  EXPECT_EQ(std::strlen(TAX010_IO_ERR()), 255u);
  char small[10];
  EXPECT_EQ(QLTTAX_IO_ERR_SIZED(small, sizeof small), small);
  EXPECT_EQ(std::string(small), std::string(9, 'e'));
  // Size 0 leaves no room even for the NUL, so nothing is written and only the pointer comes back.
  EXPECT_EQ(QLTTAX_IO_ERR_SIZED(small, 0), small);
  EXPECT_EQ(QLTTAX_IO_ERR(nullptr), nullptr);
}

TEST_F(Exports, VersionTextIsBoundedTo449) {
  char buffer[600];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(TAXVERSIONINFO(buffer), 1);
  const std::string text(buffer);
  EXPECT_LE(text.size(), 449u);
  // rfind with 80 accepts a match that starts at or before position 80, so the name has to stand
  // near the beginning of the text.
  EXPECT_EQ(text.rfind("QLTTAX", 80) != std::string::npos, true);
  EXPECT_NE(text.find("R3.1"), std::string::npos);
  EXPECT_NE(text.find("-9805-1"), std::string::npos);
  EXPECT_NE(text.find("12. "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 3), "\n\n\n");
  char small[20];
  // 0 reports that the text was cut, yet the buffer holds its first 19 characters and a NUL. The
  // call with 600 characters below returns 1, since the whole text fits.
  EXPECT_EQ(TAXVERSIONINFO_SIZED(small, sizeof small), 0);
  EXPECT_EQ(std::strlen(small), 19u);
  EXPECT_EQ(TAXVERSIONINFO_SIZED(buffer, sizeof buffer), 1);
  EXPECT_EQ(TAXVERSIONINFO(nullptr), 0);
}

TEST_F(Exports, ExceptionsStopAtTheBoundary) {
  ASSERT_EQ(QLTTAXOPEN(), 1);
  // The throw comes from inside a running calculation, at the point where the refused request is
  // about to be logged. The caller behind the C interface must see status 0 and a code instead of
  // the exception.
  tax_files().open_calc_errors = []() -> bool { throw std::bad_alloc(); };
  CalcCall line;
  put(line.address.zip_code, "9000");  // fails, so the request goes to the error file
  EXPECT_EQ(line.run(), 0);
  EXPECT_EQ(line.codes.return_code, QLT_RC_INTERNAL);
  EXPECT_NE(std::string(TAX010_IO_ERR()).find("could not be carried out"), std::string::npos);
  // The guard was released: the next call goes through.
  EXPECT_EQ(QLTTAXCLOSE(), 1);
}

// Several threads at once, each with its own line: every caller gets the result of its own line.
TEST_F(Exports, ConcurrentCallersGetTheirOwnResults) {
  ASSERT_EQ(QLTTAXOPEN(), 1);
  constexpr int kThreads = 8;
  constexpr int kLines = 200;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int i = 0; i < kLines; ++i) {
        CalcCall line;
        // The kinds are staggered by thread, so at the same i neighbouring threads run different
        // cases: with i = 0, thread 0 has a good line, thread 1 a negative amount and thread 2 a
        // bad state. A result mixed up between callers then shows as a wrong code.
        const int kind = (t + i) % 3;
        if (kind == 1) line.amounts.gross_amount = -1.0;
        if (kind == 2) put(line.address.state_code, "07");
        // No two lines share a number, because i stays below 1000: thread 7 uses 7000 to 7199.
        // With four digits at the most, the number also survives the cut to ten characters.
        put(line.customer.invoice_number, std::to_string(t * 1000 + i));
        const uint8_t status = line.run();
        const int32_t want = kind == 0 ? QLT_RC_NO_COMPANY : kind == 1 ? QLT_RC_NEGATIVE : QLT_RC_BAD_STATE;
        // find must give 0, so the record has to begin with this line's own number; a number found
        // further on counts as wrong.
        if (status != (kind == 0 ? 1 : 0) || line.codes.return_code != want ||
            std::string(line.customer.invoice_number, 10).find(std::to_string(t * 1000 + i)) != 0)
          ++wrong;
      }
    });
  }
  // The threads refer to wrong, so they have to be joined before it is read and before it goes out
  // of scope. A std::thread destroyed unjoined would end the program.
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(QLTTAXCLOSE(), 1);
}

}  // namespace
}  // namespace taxengine
