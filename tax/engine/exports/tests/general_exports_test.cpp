// QLTTAXEXEMPT and the general records: every field reaches its place in the parameter block and
// comes back, the totals, null records, and a line computed through the export.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "engine_test_support.h"
#include "fake_tax_files.h"
#include "general_records.h"
#include "levels.h"
#include "qlttax/qlttax.h"
#include "real_tax_data.h"

namespace taxengine {
namespace {

using testing::fake;
using testing::put;

// Checks the nine caller records of QLTTAXEXEMPT in two layers. The GeneralRecords tests call
// transfer_general_records directly on a cleared Tax010Parm, going in and out, and compare bytes
// and totals. The later tests go through the export and look at the status, the return code and
// what comes back in the records. GeneralCall owns the records of one valid request, so a test
// changes just the fields it is about. The export works on one shared engine, which has to be open
// before a line is computed.
struct GeneralCall {
  alignas(8) LineHeaderRec header;
  alignas(8) AmountsRec amounts = {};
  alignas(8) ProductRec product;
  alignas(8) OverrideRec overrides = {};
  alignas(8) CustomerRec customer;
  alignas(8) CodesRec codes = {};
  alignas(8) TaxesRec taxes = {};
  alignas(8) RatesRec rates = {};
  alignas(8) OptionsRec options;

  GeneralCall() {
    // Unused text is blank, not zero. The fill also puts 0x20 into the numeric and flag fields of
    // these four records, so the ones a request needs are set after it; a fill moved below them
    // would wipe them out.
    std::memset(&header, ' ', sizeof header);
    std::memset(&product, ' ', sizeof product);
    std::memset(&customer, ' ', sizeof customer);
    std::memset(&options, ' ', sizeof options);
    // State and ZIP must agree: the real-data test below gives state 5 the range 90000 to 96199,
    // which holds 90001.
    put(header.state_code, "05");
    put(header.zip_code, "90001");
    product.calc_type = 'G';
    product.credit_flag = 0;
    product.item_count = 1;
    product.basis_percent = 0.0f;
    product.no_tax_all = 0;
    std::memset(product.level_not_taxed, 0, sizeof product.level_not_taxed);
    product.exempt_all = 0;
    std::memset(product.level_exempt, 0, sizeof product.level_exempt);
    customer.invoice_line = 0;
    put(customer.invoice_date, "20240115");
    customer.audit_flag = 'N';
    amounts.gross_amount = 100.0;
  }
  // The pointers lead to this object's own members, so the GeneralCall must outlive their use.
  GeneralRecords records() {
    return {&header, &amounts, &product, &overrides, &customer, &codes, &taxes, &rates, &options};
  }
  uint8_t run() {
    return QLTTAXEXEMPT(&header, &amounts, &product, &overrides, &customer, &codes, &taxes, &rates, &options);
  }
};

// Bytes of a record filled with a pattern that no field shares with its neighbour.
template <typename Record>
void fill_pattern(Record& r, unsigned char seed) {
  auto* bytes = reinterpret_cast<unsigned char*>(&r);
  // Seed 1 gives B, C and so on to Z, then A again. Adjacent bytes differ, so a field copied one
  // byte off shows up as other letters.
  for (std::size_t i = 0; i < sizeof r; ++i) bytes[i] = static_cast<unsigned char>('A' + (seed + i) % 26);
}

// Takes n bytes whatever they hold, NULs included, so numbers and flags are compared over their
// full width.
std::string bytes_of(const void* at, std::size_t n) { return std::string(static_cast<const char*>(at), n); }

// Where each run of record bytes lands in the block, as the layouts give it.
struct Run {
  std::size_t record_offset;
  std::size_t block_offset;
  std::size_t width;
};

template <typename Record>
void expect_runs(const Record& r, const Tax010Parm& p, std::initializer_list<Run> runs, const char* name) {
  // Bytes outside the runs are not compared, which leaves room for gaps and for fields that are
  // converted rather than copied.
  for (const Run& run : runs)
    EXPECT_EQ(bytes_of(reinterpret_cast<const char*>(&r) + run.record_offset, run.width),
              bytes_of(reinterpret_cast<const char*>(&p) + run.block_offset, run.width))
        << name << " at record offset " << run.record_offset;
}

TEST(GeneralRecords, EveryFieldLandsAtItsBlockOffset) {
  GeneralCall c;
  fill_pattern(c.header, 1);
  fill_pattern(c.product, 2);
  fill_pattern(c.customer, 3);
  fill_pattern(c.options, 4);
  fill_pattern(c.codes, 5);
  // The record opens with 14 doubles, 14 * 8 = 112 bytes, the width of its first run below.
  // basis_amount follows at offset 112 and is filled by the next loop.
  for (int i = 0; i < 14; ++i) reinterpret_cast<double*>(&c.amounts)[i] = 1.5 + i;
  for (int i = 0; i < 8; ++i) {
    c.amounts.basis_amount[i] = 100.0 + i;
    c.overrides.pair[i].amount = 10.0 + i;
    c.overrides.pair[i].percent = 0.01f * (i + 1);
    c.taxes.level_tax[i] = 20.0 + i;
    c.rates.level_rate[i] = 0.001f * (i + 1);
  }
  // The flag is converted, not copied, so it needs a real value in place of the pattern letter:
  // 'N' becomes 0 in the block and has to return as 'N'.
  c.customer.audit_flag = 'N';
  alignas(8) Tax010Parm p;
  tax010_clear_block(p);
  transfer_general_records(c.records(), p, Direction::in);

  // The header: bytes 0 to 136 one to one, then the two letters crossed.
  expect_runs(c.header, p, {{0, 0, 137}, {137, 138, 1}, {138, 137, 1}}, "header");
  expect_runs(c.amounts, p, {{0, 144, 112}, {112, 992, 64}}, "amounts");
  // Record bytes 2 and 3 belong to no run. The last run ends at 72 + 31 = 103, the end of the
  // range compared on the way back.
  expect_runs(c.product, p,
              {{0, 256, 2}, {4, 260, 4}, {8, 1077, 15}, {23, 1092, 3}, {26, 1095, 15}, {41, 264, 25},
               {66, 289, 2}, {68, 292, 4}, {72, 296, 31}},
              "product");
  // The runs leave out record bytes 285 and 286, between 176 + 109 and 287; the audit flag and the
  // open option are checked by name instead.
  expect_runs(c.customer, p,
              {{0, 452, 10}, {10, 462, 40}, {50, 1110, 40}, {90, 502, 86}, {176, 588, 109}, {287, 699, 139}},
              "customer");
  EXPECT_EQ(p.audit_flag, 0);
  EXPECT_EQ(p.open_option, c.customer.open_option);
  expect_runs(c.codes, p, {{0, 840, 52}}, "codes");
  // Just the eight levels travel, 8 * 8 = 64 bytes here and 8 * 4 = 32 for the rates. The totals
  // have no run because they are worked out on the way back.
  expect_runs(c.taxes, p, {{0, 896, 64}}, "taxes");
  expect_runs(c.rates, p, {{0, 960, 32}}, "rates");
  expect_runs(c.options, p, {{0, 1056, 21}}, "options");
  // Seven override pairs in the block's pairs, the eighth (district) after them.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(p.override_pair[i].amount, 10.0 + i);
    EXPECT_EQ(p.override_pair[i].percent, 0.01f * (i + 1));
  }
  // Index 7 was given 10.0 + 7 = 17.0 and 0.01f * 8. Multiplying by a power of two changes only
  // the exponent, so the exact comparison with 0.08f holds.
  EXPECT_EQ(p.district_override_amount, 17.0);
  EXPECT_EQ(p.district_override_percent, 0.08f);

  // And back into fresh records, field by field.
  GeneralCall back;
  // Zero bytes replace the constructor's values, so a field that the way out misses cannot pass by
  // still holding a plausible default.
  std::memset(&back.header, 0, sizeof back.header);
  std::memset(&back.product, 0, sizeof back.product);
  std::memset(&back.customer, 0, sizeof back.customer);
  transfer_general_records(back.records(), p, Direction::out);
  EXPECT_EQ(bytes_of(&back.header, sizeof back.header), bytes_of(&c.header, sizeof c.header));
  EXPECT_EQ(bytes_of(&back.product, 2), bytes_of(&c.product, 2));
  // Starts at 4 because bytes 2 and 3 are not carried through the block; 4 + 99 = 103 reaches the
  // end of the last run.
  EXPECT_EQ(bytes_of(reinterpret_cast<char*>(&back.product) + 4, 99),
            bytes_of(reinterpret_cast<char*>(&c.product) + 4, 99));
  EXPECT_EQ(bytes_of(&back.customer, sizeof back.customer), bytes_of(&c.customer, sizeof c.customer));
  EXPECT_EQ(bytes_of(&back.amounts, sizeof back.amounts), bytes_of(&c.amounts, sizeof c.amounts));
  EXPECT_EQ(bytes_of(&back.codes, sizeof back.codes), bytes_of(&c.codes, sizeof c.codes));
  EXPECT_EQ(bytes_of(&back.options, sizeof back.options), bytes_of(&c.options, sizeof c.options));
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(back.overrides.pair[i].amount, 10.0 + i);
    EXPECT_EQ(back.overrides.pair[i].percent, 0.01f * (i + 1));
  }
  // The incoming total was 0, so 188 can come only from adding up the levels. The rates add up to
  // 0.001 * 36, compared with a tolerance for float rounding.
  EXPECT_EQ(back.taxes.total, 20.0 + 21 + 22 + 23 + 24 + 25 + 26 + 27);
  EXPECT_FLOAT_EQ(back.rates.total, 0.036f);
}

TEST(GeneralRecords, TaxTotalAddsInItsOwnOrder) {
  alignas(8) Tax010Parm p;
  tax010_clear_block(p);
  // Values whose sum depends on the order: county, state, federal, district, secondary state,
  // secondary city, secondary county, city.
  set_level_tax(p, Level::county, 1e16);
  set_level_tax(p, Level::state, 1.0);
  set_level_tax(p, Level::federal, 1.0);
  set_level_tax(p, Level::city, -1e16);
  alignas(8) TaxesRec taxes = {};
  // The other eight pointers stay null and their records are skipped, so the taxes can be
  // transferred alone.
  GeneralRecords r{};
  r.taxes = &taxes;
  transfer_general_records(r, p, Direction::out);
  double want = 0.0;
  for (double v : {1e16, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, -1e16}) want += v;
  EXPECT_EQ(taxes.total, want);
}

class GeneralExport : public ::testing::Test {
 protected:
  testing::FakeFilesScope files_;
};

TEST_F(GeneralExport, RecordsComeBackWhateverTheStatus) {
  ASSERT_EQ(QLTTAXOPEN(), 1);
  GeneralCall c;
  put(c.header.zip_code, "9000");  // fails the address check
  put(c.header.city_name, "fresno");
  c.header.line_marker = 'M';
  c.taxes.level_tax[3] = 4.0;
  // Stale totals on purpose: they must not survive the call, although it fails before any tax is
  // computed.
  c.taxes.total = 77.0;
  c.rates.total = 7.0f;
  put(c.options.job_number, "JOB1");
  EXPECT_EQ(c.run(), 0);
  EXPECT_EQ(c.codes.return_code, QLT_RC_ZIP_NOT_DIGITS);
  // The caller gets the normalised upper-case text back even from a rejected line.
  EXPECT_EQ(std::string(c.header.city_name, 6), "FRESNO");
  EXPECT_EQ(c.header.line_marker, 'M');
  EXPECT_EQ(c.taxes.level_tax[3], 0.0);  // the setup of the request cleared it
  EXPECT_EQ(c.taxes.total, 0.0);
  EXPECT_EQ(c.rates.total, 0.0f);
  EXPECT_EQ(std::string(c.options.job_number, 4), "JOB1");
  EXPECT_EQ(c.customer.audit_flag, 'N');
  // The rejected line leaves exactly one entry in the calculation errors.
  ASSERT_EQ(fake().calc_errors.size(), 1u);
  ASSERT_EQ(QLTTAXCLOSE(), 1);
}

TEST_F(GeneralExport, NullRecordsAreSkippedButTheHeaderIsRequired) {
  ASSERT_EQ(QLTTAXOPEN(), 1);
  GeneralCall c;
  // Overrides, codes, taxes, rates and options are null here. The line still succeeds, and the
  // status is the one sign of it the caller gets.
  EXPECT_EQ(QLTTAXEXEMPT(&c.header, &c.amounts, &c.product, nullptr, &c.customer, nullptr, nullptr, nullptr,
                         nullptr),
            1);
  EXPECT_EQ(std::string(c.header.state_code, 2), "05");
  EXPECT_EQ(QLTTAXEXEMPT(nullptr, &c.amounts, &c.product, nullptr, &c.customer, &c.codes, nullptr, nullptr,
                         nullptr),
            0);
  // Without a header the call returns 0, but a codes record that was passed still receives the
  // reason.
  EXPECT_EQ(c.codes.return_code, QLT_RC_INTERNAL);
  ASSERT_EQ(QLTTAXCLOSE(), 1);
}

TEST_F(GeneralExport, OpenAndCloseThroughTheHeader) {
  GeneralCall open;
  // The ZIP field doubles as a command: "open" and "close" drive the engine in place of a line.
  // Lower case is accepted and comes back as "OPEN ", and the business location is cached in upper
  // case as well.
  put(open.header.zip_code, "open");
  put(open.customer.business_location, "hq");
  EXPECT_EQ(open.run(), 1);
  EXPECT_EQ(std::string(open.header.zip_code, 5), "OPEN ");
  EXPECT_EQ(std::string(engine().cached_location, 2), "HQ");
  GeneralCall close;
  put(close.header.zip_code, "close");
  EXPECT_EQ(close.run(), 1);
}

TEST(GeneralExportOverRealData, ComputesTheLine) {
  testing::RealTaxData data({{5, "CA", "90000", "96199"}});
  data.fixture.add(testing::state_master_with("05", 0.0625f, 0.10f, true, true));
  // County 037 has to match the county named in the local master, which ties ZIP 90001 to its
  // county rate.
  data.fixture.add(testing::county_master_with("05", "037", "LOS ANGELES", 0.01f));
  data.fixture.add(testing::local_master_with("05", "90001", "00", "LOS ANGELES", "037", 0.005f));
  ASSERT_TRUE(data.open());
  GeneralCall c;
  c.taxes.total = 1000.0;  // ignored on the way in
  ASSERT_EQ(c.run(), 1);
  // Status 1 and a return code other than plain success go together: the line is computed although
  // no company is found.
  EXPECT_EQ(c.codes.return_code, QLT_RC_NO_COMPANY);
  EXPECT_DOUBLE_EQ(c.taxes.level_tax[QLT_TAX_STATE], 6.25);
  EXPECT_DOUBLE_EQ(c.taxes.level_tax[QLT_TAX_COUNTY], 1.0);
  EXPECT_DOUBLE_EQ(c.taxes.level_tax[QLT_TAX_CITY], 0.5);
  // On a gross of 100.00 the rates 6.25 %, 1 % and 0.5 % give 6.25 + 1.00 + 0.50 = 7.75. The
  // 1000.0 passed in plays no part.
  EXPECT_DOUBLE_EQ(c.taxes.total, 7.75);
  EXPECT_FLOAT_EQ(c.rates.total, 0.0775f);
  EXPECT_DOUBLE_EQ(c.amounts.basis_amount[QLT_LEVEL_STATE], 100.0);
  // The request left the county and the city blank; the engine filled them in from the masters
  // through the ZIP code.
  EXPECT_EQ(std::string(c.header.county_code, 3), "037");
  EXPECT_EQ(std::string(c.header.city_name, 11), "LOS ANGELES");
}

}  // namespace
}  // namespace taxengine
