// QLTTAXGEN and TAXGENALIGNED over the jurisdiction and general records: the tax of the
// jurisdiction chosen among the points (mode '3') over real tax data, the jurisdiction only
// (mode '1') over the fake file layer, every record back whatever the status, and records at
// addresses no number may be read at directly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "fake_tax_files.h"
#include "qlttax/qlttax.h"
#include "real_tax_data.h"

namespace taxengine {
namespace {

using testing::put;

// The width comes from the array type, because the fields are blank-padded and carry no NUL. A
// constructor that looks for a NUL would run on into the next field.
template <std::size_t N>
std::string text(const char (&field)[N]) {
  return std::string(field, N);
}
// The records are packed: their numbers are read by value, never bound to a reference.
template <typename T>
T num(T value) {
  return value;
}
// The text must not be longer than n, since the unsigned difference would wrap round. "TOWN B"
// padded to 26 gets 20 blanks.
std::string padded(const std::string& t, std::size_t n) { return t + std::string(n - t.size(), ' '); }

void address(AddressGroup& g, const std::string& state, const std::string& city, const std::string& zip,
             const std::string& geo) {
  // Blanking the whole group first leaves the fields not named here blank, also when the group
  // held another address before.
  std::memset(&g, ' ', sizeof g);
  put(g.state, state);
  put(g.city, city);
  put(g.zip, zip);
  put(g.geo, geo);
}

// The twenty arguments, a line of 100.00 on 20240115 with its four points in state 20.
struct GenArgs {
  AddressGroup points[5];
  JurControlRec control;
  LocalPointRec local_point;
  TypeLettersRec letters;
  SecondaryRec secondary;
  JurCodesRec juris_codes;
  LineHeaderRec header;
  AmountsRec amounts;
  ProductRec product;
  OverrideRec overrides;
  CustomerRec customer;
  CodesRec codes;
  TaxesRec taxes;
  RatesRec rates;
  OptionsRec options;

  GenArgs() {
    // Blanks are the empty value of the text fields only. The records made of numbers are reset to
    // zero further down, and the binary flags of the product one by one, so this fill has to come
    // first. The fifth point is not set again and stays blank.
    std::memset(static_cast<void*>(this), ' ', sizeof *this);
    address(points[0], "20", "TOWN B", "50002", "02");
    address(points[1], "20", "TOWN A", "50001", "01");
    address(points[2], "20", "TOWN B", "50002", "02");
    address(points[3], "20", "TOWN B", "50002", "02");
    control.delivery_code = 'O';
    juris_codes = JurCodesRec{};
    amounts = AmountsRec{};
    amounts.gross_amount = 100.0;
    product.calc_type = 'G';
    product.credit_flag = 0;
    product.item_count = 0;
    product.basis_percent = 0.0f;
    product.no_tax_all = product.exempt_all = 0;
    std::memset(product.level_not_taxed, 0, sizeof product.level_not_taxed);
    std::memset(product.level_exempt, 0, sizeof product.level_exempt);
    overrides = OverrideRec{};
    put(customer.invoice_date, "20240115");
    customer.invoice_line = 1;
    customer.audit_flag = 'Y';
    codes = CodesRec{};
    taxes = TaxesRec{};
    rates = RatesRec{};
  }
  // The export writes its results into these same members, so a second call on one object would
  // start from the first call's output. Tests that need a fresh input build another GenArgs.
  uint8_t call(int32_t mode) {
    return QLTTAXGEN(mode, &points[0], &points[1], &points[2], &points[3], &points[4], &control, &local_point,
                     &letters, &secondary, &juris_codes, &header, &amounts, &product, &overrides, &customer, &codes,
                     &taxes, &rates, &options);
  }
};

// ---- Mode '3' over real tax data ----

class ChosenJurisdictionLine : public ::testing::Test {
 protected:
  ChosenJurisdictionLine() : data_({{20, "ZS", "50000", "50999"}}) {}

  void SetUp() override {
    taxdata::TSTaxMst state = testing::state_master_with("20", 0.05f, 0.5f, true, true);
    state.sec_county_ok = state.sec_local_ok = '1';
    data_.fixture.add(state);
    // All the county and town rates differ, so an amount tells which master and which rate it came
    // from. On 100.00 the counties give 1.00 or 2.00 at the sales rate and 0.30 or 0.60 at the
    // secondary one; the towns give 1.50 or 2.50, and 0.40 or 0.80.
    taxdata::TCTaxMst first = testing::county_master_with("20", "001", "FIRST COUNTY", 0.01f);
    first.current.secondary_rate = 0.003f;
    taxdata::TCTaxMst second = testing::county_master_with("20", "002", "SECOND COUNTY", 0.02f);
    second.current.secondary_rate = 0.006f;
    // "001" ties the town to the first county and "002" below ties the other to the second. The
    // county a line is taxed in therefore follows from the town chosen.
    taxdata::TLTaxMst town_a = testing::local_master_with("20", "50001", "01", "TOWN A", "001", 0.015f);
    town_a.current.secondary_rate = 0.004f;
    taxdata::TLTaxMst town_b = testing::local_master_with("20", "50002", "02", "TOWN B", "002", 0.025f);
    town_b.current.secondary_rate = 0.008f;
    data_.fixture.add(first).add(second).add(town_a).add(town_b);
    // The masters have to be in the fixture before the data is opened. A fatal failure here keeps
    // the test body from running on an engine without data.
    ASSERT_TRUE(data_.open());
    // Same-state lines are the state's; the ship-from point in the state supplies the local
    // jurisdiction, the ship-to point the secondary one.
    taxdata::StateRow& row = engine().states[20];
    row.dest_rule = 1;
    row.local_point_rule = 24;
    row.secondary_rule = 1;
  }

  testing::RealTaxData data_;
};

TEST_F(ChosenJurisdictionLine, ComputesWithTheSecondaryJurisdiction) {
  GenArgs args;
  ASSERT_EQ(args.call(QLT_MODE_BOTH), 1) << num(args.codes.return_code);
  // The arguments name no company, and that is reported without failing the line: the status is 1
  // and the tax is computed.
  EXPECT_EQ(num(args.codes.return_code), QLT_RC_NO_COMPANY);
  // Jurisdiction A is the ship-from town, B the ship-to town.
  EXPECT_EQ(args.local_point.local_point, 'F');
  EXPECT_EQ(args.header.local_point, 'F');
  EXPECT_EQ(text(args.header.city_name), padded("TOWN B", 26));
  EXPECT_EQ(text(args.header.zip_code), "50002");
  EXPECT_EQ(text(args.header.county_code), "002");
  // No county is given in the input. Its code and name can only come from the masters, by way of
  // the town.
  EXPECT_EQ(text(args.header.county_name), padded("SECOND COUNTY", 26));
  EXPECT_EQ(text(args.header.sec_city_name), padded("TOWN A", 26));
  EXPECT_EQ(text(args.header.sec_zip_code), "50001");
  EXPECT_EQ(text(args.header.sec_county_code), "001");
  EXPECT_EQ(text(args.header.sec_county_name), padded("FIRST COUNTY", 26));
  EXPECT_EQ(text(args.secondary.sec_city), padded("TOWN A", 26));
  EXPECT_EQ(text(args.customer.ship_from_state), "20");
  // Reads eight characters from state_type on, so it relies on the letters standing next to each
  // other in the record. Only the fifth is blank.
  EXPECT_EQ(std::string(&args.letters.state_type, 8), "SSSS SSS");

  // 5 % state; the A county and town at their sales rates; the B county and town at their
  // secondary rates.
  EXPECT_DOUBLE_EQ(num(args.taxes.level_tax[QLT_TAX_STATE]), 5.00);
  EXPECT_DOUBLE_EQ(num(args.taxes.level_tax[QLT_TAX_COUNTY]), 2.00);
  EXPECT_DOUBLE_EQ(num(args.taxes.level_tax[QLT_TAX_CITY]), 2.50);
  EXPECT_DOUBLE_EQ(num(args.taxes.level_tax[QLT_TAX_SEC_COUNTY]), 0.30);
  EXPECT_DOUBLE_EQ(num(args.taxes.level_tax[QLT_TAX_SEC_CITY]), 0.40);
  // 5.00 + 2.00 + 2.50 + 0.30 + 0.40. The sum is compared with a tolerance because these amounts
  // have no exact binary form.
  EXPECT_NEAR(num(args.taxes.total), 10.20, 1e-9);
  EXPECT_FLOAT_EQ(num(args.rates.level_rate[QLT_TAX_SEC_CITY]), 0.004f);
  // The line asks for auditing with 'Y', and one line leaves one record even though two
  // jurisdictions were taxed.
  EXPECT_EQ(data_.audit_records().size(), 1u);
}

TEST_F(ChosenJurisdictionLine, TaxRequestOfTheSameLineUsesOnlyItsOwnAddress) {
  // Mode '2' reads the header's address and ignores the points: the ship-to town alone.
  GenArgs args;
  // The header is blank in GenArgs, so the address has to be given here. TOWN A is chosen on
  // purpose: the points would have led to TOWN B, as in the test above, and 1.50 and 1.00 show
  // that they did not.
  put(args.header.state_code, "20");
  put(args.header.zip_code, "50001");
  put(args.header.geo_code, "01");
  ASSERT_EQ(args.call(QLT_MODE_TAX), 1) << num(args.codes.return_code);
  EXPECT_EQ(text(args.header.city_name), padded("TOWN A", 26));
  EXPECT_DOUBLE_EQ(num(args.taxes.level_tax[QLT_TAX_CITY]), 1.50);
  EXPECT_DOUBLE_EQ(num(args.taxes.level_tax[QLT_TAX_COUNTY]), 1.00);
  // No point is chosen in this mode, so the field keeps its blank.
  EXPECT_EQ(args.local_point.local_point, ' ');
}

// Each record placed one byte past where the last ended, from an odd address on.
struct Misaligned {
  // The buffer has its full size from the start and must not grow, because place returns pointers
  // into it. The 64 spare bytes cover the one-byte gaps before each of the 19 records.
  std::vector<char> bytes = std::vector<char>(sizeof(GenArgs) + 64);
  std::vector<std::size_t> offsets;

  template <typename Record>
  Record* place(const Record& r) {
    // offsets holds where each record ended, not where it began. The first record goes to 1; if it
    // is s bytes long it ends at 1 + s, and the next begins at 2 + s.
    const std::size_t at = offsets.empty() ? 1 : offsets.back() + 1;
    std::memcpy(bytes.data() + at, &r, sizeof r);
    offsets.push_back(at + sizeof r);
    // The pointer may be unaligned for the numbers in the record, so the test only passes it on or
    // compares bytes through it.
    return reinterpret_cast<Record*>(bytes.data() + at);
  }
};

TEST_F(ChosenJurisdictionLine, AlignedExportTakesRecordsAtAnyAddress) {
  // The plain export on ordinary records supplies the expected output, so the aligned one is held
  // to the same result byte for byte.
  GenArgs expected;
  ASSERT_EQ(expected.call(QLT_MODE_BOTH), 1);

  // A new set is needed because the call above has already written its results into expected.
  const GenArgs input;
  Misaligned m;
  AddressGroup* p0 = m.place(input.points[0]);
  AddressGroup* p1 = m.place(input.points[1]);
  AddressGroup* p2 = m.place(input.points[2]);
  AddressGroup* p3 = m.place(input.points[3]);
  AddressGroup* p4 = m.place(input.points[4]);
  JurControlRec* control = m.place(input.control);
  LocalPointRec* local_point = m.place(input.local_point);
  TypeLettersRec* letters = m.place(input.letters);
  SecondaryRec* secondary = m.place(input.secondary);
  JurCodesRec* juris_codes = m.place(input.juris_codes);
  LineHeaderRec* header = m.place(input.header);
  AmountsRec* amounts = m.place(input.amounts);
  ProductRec* product = m.place(input.product);
  OverrideRec* overrides = m.place(input.overrides);
  CustomerRec* customer = m.place(input.customer);
  CodesRec* codes = m.place(input.codes);
  TaxesRec* taxes = m.place(input.taxes);
  RatesRec* rates = m.place(input.rates);
  OptionsRec* options = m.place(input.options);
  // Checks the premise of the test: had the amounts landed on a multiple of 8, the doubles in them
  // would be readable directly and the call would prove nothing.
  ASSERT_NE(reinterpret_cast<std::uintptr_t>(amounts) % 8, 0u);
  ASSERT_EQ(TAXGENALIGNED(QLT_MODE_BOTH, p0, p1, p2, p3, p4, control, local_point, letters, secondary, juris_codes,
                          header, amounts, product, overrides, customer, codes, taxes, rates, options),
            1);

  // Compares through void pointers, so no number is read at its unaligned address.
  const auto same = [](const void* got, const void* want, std::size_t n) { return std::memcmp(got, want, n) == 0; };
  EXPECT_TRUE(same(p1, &expected.points[1], sizeof(AddressGroup)));
  EXPECT_TRUE(same(local_point, &expected.local_point, sizeof *local_point));
  EXPECT_TRUE(same(letters, &expected.letters, sizeof *letters));
  EXPECT_TRUE(same(secondary, &expected.secondary, sizeof *secondary));
  EXPECT_TRUE(same(juris_codes, &expected.juris_codes, sizeof *juris_codes));
  EXPECT_TRUE(same(header, &expected.header, sizeof *header));
  EXPECT_TRUE(same(amounts, &expected.amounts, sizeof *amounts));
  EXPECT_TRUE(same(product, &expected.product, sizeof *product));
  EXPECT_TRUE(same(customer, &expected.customer, sizeof *customer));
  EXPECT_TRUE(same(codes, &expected.codes, sizeof *codes));
  EXPECT_TRUE(same(taxes, &expected.taxes, sizeof *taxes));
  EXPECT_TRUE(same(rates, &expected.rates, sizeof *rates));
  double total;
  // taxes->total would be a direct read of a double that may be unaligned. The bytes are copied to
  // a local variable first, from the field's offset in the record.
  std::memcpy(&total, reinterpret_cast<const char*>(taxes) + offsetof(TaxesRec, total), sizeof total);
  EXPECT_NEAR(total, 10.20, 1e-9);
}

// ---- Over the fake file layer ----

class GenExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // files_ is a member and so exists before SetUp runs; the engine therefore opens over the fake
    // files. This open also counts in the tests below.
    ASSERT_EQ(testing::open_engine(), 1);
    taxdata::StateRow& row = engine().states[5];
    row.dest_rule = 12;
    row.local_point_rule = 29;
    row.secondary_rule = 1;
  }
  // The four points in state 5, which has no local taxes in the fake masters.
  static GenArgs args() {
    // The four ZIP codes and cities differ, so the header and the local point show which address
    // was chosen.
    GenArgs a;
    address(a.points[0], "05", "FROM CITY", "90002", "  ");
    address(a.points[1], "05", "DEST CITY", "90001", "  ");
    address(a.points[2], "05", "ACCEPT CITY", "90003", "  ");
    address(a.points[3], "05", "ORIGIN CITY", "90004", "  ");
    return a;
  }
  testing::FakeFilesScope files_;
};

TEST_F(GenExport, JurisdictionOnlyFillsMissingPointsFromTheProfile) {
  // The profile has to be in the fake before the call, which looks there for what the points lack.
  put(testing::fake().profile_address.state, "05");
  put(testing::fake().profile_address.city, "HOME CITY");
  put(testing::fake().profile_address.zip, "90009");
  GenArgs a = args();
  put(a.customer.company_id, "acme");
  put(a.points[2].zip, "");
  ASSERT_EQ(a.call(QLT_MODE_JURISDICTION), 1) << num(a.codes.return_code);
  EXPECT_EQ(a.local_point.local_point, 'A');
  // The profile's address replaces the acceptance point as a whole and not only its ZIP code: the
  // city is HOME CITY, where the input had ACCEPT CITY.
  EXPECT_EQ(text(a.local_point.tax_city), padded("HOME CITY", 26));
  EXPECT_EQ(text(a.points[2].zip), "90009");
  EXPECT_EQ(text(a.customer.company_id).substr(0, 4), "ACME");
  // The chosen jurisdiction is the header's address, but no tax is computed in mode '1'.
  EXPECT_EQ(text(a.header.zip_code), "90009");
  EXPECT_EQ(a.header.local_point, 'A');
  EXPECT_DOUBLE_EQ(num(a.taxes.total), 0.0);
  // The line asks for auditing, but nothing is written when only the jurisdiction is determined.
  EXPECT_TRUE(testing::fake().audit_records.empty());
}

TEST_F(GenExport, EveryRecordComesBackWhateverTheStatus) {
  GenArgs a = args();
  // Two records carry an invoice number. The different texts show which one wins: the customer's
  // does, and it is then written back over the one in the control record.
  put(a.control.invoice_number, "FROM CONTROL");
  put(a.customer.invoice_number, "from customer");
  // Results planted beforehand; the zeros expected below show that a refused call clears them too.
  a.taxes.total = 123.0;
  a.rates.total = 9.0f;
  // 'X' is no known mode. The refusal is reported twice, as the return code in the codes record
  // and as the jurisdiction's own code.
  ASSERT_EQ(a.call('X'), 0);
  EXPECT_EQ(num(a.codes.return_code), QLT_RC_BAD_MODE);
  EXPECT_EQ(num(a.juris_codes.juris_rc), QLT_JURIS_BAD_MODE);
  // Normalised on the way in, back in both records.
  EXPECT_EQ(text(a.customer.invoice_number), padded("FROM CUSTOMER", 20));
  EXPECT_EQ(text(a.control.invoice_number), padded("FROM CUSTOMER", 20));
  EXPECT_EQ(a.customer.audit_flag, 'Y');
  EXPECT_DOUBLE_EQ(num(a.taxes.total), 0.0);
  EXPECT_FLOAT_EQ(num(a.rates.total), 0.0f);
  EXPECT_EQ(a.options.line_flags[1], ' ');
  // The refused request is still written to the error file, once.
  EXPECT_EQ(testing::fake().calc_errors.size(), 1u);
}

TEST_F(GenExport, OpenAndCloseThroughTheHeader) {
  GenArgs a = args();
  put(a.header.zip_code, "openn");
  ASSERT_EQ(a.call(QLT_MODE_BLANK), 1);
  EXPECT_EQ(text(a.header.zip_code), "OPENN");
  // The open in SetUp is the first and the one through the header the second, so the close below
  // leaves the engine open with a count of 1.
  EXPECT_EQ(engine().engine_open_count, 2);
  GenArgs c = args();
  put(c.header.zip_code, "CLOSE");
  ASSERT_EQ(c.call(QLT_MODE_BLANK), 1);
  EXPECT_EQ(engine().engine_open_count, 1);
}

TEST_F(GenExport, TheHeaderIsRequired) {
  GenArgs a = args();
  // The points and the codes record are given, so the refusal has somewhere to put its code
  // although the header is missing.
  EXPECT_EQ(QLTTAXGEN(QLT_MODE_BOTH, &a.points[0], &a.points[1], &a.points[2], &a.points[3], nullptr, nullptr,
                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &a.codes,
                      nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(num(a.codes.return_code), QLT_RC_INTERNAL);
  // With no record at all there is nowhere to put a code. The call must get by without touching a
  // pointer, and status 0 is all that it reports.
  EXPECT_EQ(TAXGENALIGNED(QLT_MODE_BOTH, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr),
            0);
}

}  // namespace
}  // namespace taxengine
