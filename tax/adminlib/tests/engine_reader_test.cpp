// The tax engine as an independent reader of what NEXBASE writes: a company whose profile asks
// for the nexus files, no nexus in state 05 (type "01") and local nexus in one city of state 06
// (type "04"); QLTTAX.so marks every level without nexus untaxed with level code 63.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "loaded_nexbase.h"
#include "nexus_test_env.h"
#include "engine/qlttax.h"
#include "taxdata/testing/fixture_builder.h"

namespace adminlib {
namespace {

using namespace testing;
using taxdata::testing::set_text;

constexpr int32_t kNoNexusCode = 63;

// The date is copied as eight characters without a terminator, so the text passed in must have at
// least eight. The sales rate fills two of the three rate fields and the last stays 0.
taxdata::RateGroup rates(const char* date, float sales) { return {{date[0], date[1], date[2], date[3], date[4], date[5], date[6], date[7]}, sales, sales, 0.0f}; }

template <typename Master>
Master with_rates(Master r, float sales) {
  // The invoice date used below, 20240115, lies after the start of the current group, so the given
  // rate applies. The previous group has a rate of 0, and a tax taken from it by mistake would
  // show.
  r.current = rates("19900101", sales);
  r.previous = rates("19780101", 0.0f);
  return r;
}

// State 05 and 06 with a county and a city each; the city's option code '1' has the engine look
// its local nexus up, the counties' blank option does not.
void write_tax_data(const ScratchSettings& s) {
  auto state = [](const char* code, float rate) {
    auto r = with_rates(taxdata::testing::state_master(code, "State"), rate);
    r.county_indicator = r.local_indicator = 1;
    r.sec_county_ok = r.sec_local_ok = '0';
    r.max_rate = 0.2f;
    return r;
  };
  auto city = [](const char* st, const char* zip, const char* name, const char* county, float rate) {
    auto r = with_rates(taxdata::testing::local_master(st, zip, "00", name, county), rate);
    r.local_indicator = 1;
    r.duplicate_city = 0;
    r.local_option = '1';
    return r;
  };
  // Every level gets a rate above 0, in state 05 as well, so a tax of 0 can only come from the
  // nexus records and not from missing rates.
  taxdata::testing::TaxFixture f;
  f.add(state("05", 0.0625f)).add(state("06", 0.04f));
  f.add(with_rates(taxdata::testing::county_master("05", "037", "LOS ANGELES"), 0.01f));
  f.add(with_rates(taxdata::testing::county_master("06", "031", "DENVER"), 0.01f));
  f.add(city("05", "90001", "LOS ANGELES", "037", 0.005f)).add(city("06", "80202", "DENVER", "031", 0.02f));
  // A failed ASSERT here returns from this helper alone; the calling test goes on, with the
  // failure recorded.
  ASSERT_TRUE(f.write_tax_files(s.dir("out")));
  s.write("in/taxcuspd", "05      \n06      \n10      \n");
  s.write("in/taxvalzp", "059000096199\n068000081699\n103200034999\n");
  s.write("in/taxexczp", "");
  s.write("in/taxjurpd", "050102030405\n060102030405\n100102030405\n");
  for (const char* column_file : {"taxfrtpd", "taxprizp", "taxbyitm"}) s.write(std::string("in/") + column_file, std::string(100, 'N') + "\n");
  s.write("in/taxrntpd", std::string(100, ' ') + "\n");
}

// One invoice line with all the records the engine takes or fills. Amounts, codes, taxes and rates
// start at zero, while the header, product and customer records are blank-filled text with numbers
// in between.
struct Line {
  alignas(8) LineHeaderRec header;
  alignas(8) AmountsRec amounts = {};
  alignas(8) ProductRec product;
  alignas(8) CustomerRec customer;
  alignas(8) CodesRec codes = {};
  alignas(8) TaxesRec taxes = {};
  alignas(8) RatesRec rates = {};

  Line(const char* state, const char* zip, const char* company) {
    // The fill also puts blanks into the numeric fields, where they would read as large numbers.
    // That is why the counts, flags and percentages are set one by one afterwards; a numeric field
    // the engine reads needs the same.
    std::memset(&header, ' ', sizeof header);
    std::memset(&product, ' ', sizeof product);
    std::memset(&customer, ' ', sizeof customer);
    set_text(header.state_code, state);
    set_text(header.zip_code, zip);
    product.calc_type = 'G';
    product.credit_flag = 0;
    product.item_count = 1;
    product.basis_percent = 0.0f;
    product.no_tax_all = 0;
    std::memset(product.level_not_taxed, 0, sizeof product.level_not_taxed);
    product.exempt_all = 0;
    std::memset(product.level_exempt, 0, sizeof product.level_exempt);
    customer.invoice_line = 0;
    set_text(customer.invoice_date, "20240115");
    set_text(customer.company_id, company);
    customer.audit_flag = 'N';
    // With a gross amount of 100 each tax equals its rate in percent, so 0.04 gives 4.0.
    amounts.gross_amount = 100.0;
  }
};

TEST(EngineReadsNexbase, LevelsWithoutNexusAreNotTaxed) {
  const Nexbase& nb = fresh_nexbase();
  // The tax files go into the same scratch settings that the loaded libraries use, and they must
  // be there before the engine is opened.
  write_tax_data(loaded_settings());
  ASSERT_EQ(nb.open('t') & 0xFF, 1) << nb.error();
  auto profile = taxdata::testing::profile("ACME", "HQ", true);
  set_text(profile.state, "05");
  // With 'Y' here the states would not depend on the nexus records in the way this test needs, so
  // the flag is set explicitly.
  profile.tax_all_states = 'N';
  auto no_nexus = taxdata::testing::state_nexus("ACME", "05", "HQ", "01");
  auto local_only = taxdata::testing::state_nexus("ACME", "06", "HQ", "04");
  // This is the one local record. Nothing is added for DENVER county, which is what separates the
  // county from the city in the second line below.
  auto denver = taxdata::testing::local_nexus("ACME", "06", '3', "DENVER", "HQ");
  ASSERT_EQ(nb.add_merch(&profile), 1) << nb.error();
  ASSERT_EQ(nb.add_stnex(&no_nexus), 1) << nb.error();
  ASSERT_EQ(nb.add_stnex(&local_only), 1) << nb.error();
  ASSERT_EQ(nb.add_lonex(&denver), 1) << nb.error();
  // The records are written and the files closed before the engine opens them, so it reads what is
  // on disk.
  ASSERT_EQ(nb.close() & 0xFF, 1) << nb.error();

  platform::Module* engine = loaded_module("QLTTAX.so");
  auto* open = bind<decltype(QLTTAXOPEN)>(engine, "QLTTAXOPEN");
  auto* close = bind<decltype(QLTTAXCLOSE)>(engine, "QLTTAXCLOSE");
  auto* exempt = bind<decltype(QLTTAXEXEMPT)>(engine, "QLTTAXEXEMPT");
  auto* io_err = bind<char*(char*)>(engine, "QLTTAX_IO_ERR");
  ASSERT_TRUE(open && close && exempt && io_err);
  char text[256];
  ASSERT_EQ(open(), 1) << io_err(text);
  auto run = [&](Line& l) {
    // The two null arguments stand for optional records this test does not use.
    return exempt(&l.header, &l.amounts, &l.product, nullptr, &l.customer, &l.codes, &l.taxes, &l.rates, nullptr);
  };

  Line none("05", "90001", "ACME");
  EXPECT_EQ(run(none), 1) << none.codes.return_code << " " << io_err(text);
  // Taxed in full, the line would come to 6.25 + 1.0 + 0.5 = 7.75. The total of 0 and the code on
  // all three levels show that type "01" covers the county and the city too.
  EXPECT_DOUBLE_EQ(none.taxes.total, 0.0);
  for (int level : {QLT_LEVEL_STATE, QLT_LEVEL_COUNTY, QLT_LEVEL_CITY})
    EXPECT_EQ(none.codes.level_code[level], kNoNexusCode) << "level " << level;

  Line local("06", "80202", "ACME");
  EXPECT_EQ(run(local), 1) << local.codes.return_code << " " << io_err(text);
  // Type "04" leaves the state tax in place: 100 at 0.04 is 4.0. The county would add 1.0 but has
  // no nexus record, so it gets 0 and the code.
  EXPECT_DOUBLE_EQ(local.taxes.level_tax[QLT_TAX_STATE], 4.0);
  EXPECT_DOUBLE_EQ(local.taxes.level_tax[QLT_TAX_COUNTY], 0.0);
  EXPECT_EQ(local.codes.level_code[QLT_LEVEL_COUNTY], kNoNexusCode);
  // The local record for DENVER lets the city tax through, 100 at 0.02 being 2.0, and the level
  // must not carry the code for missing nexus.
  EXPECT_DOUBLE_EQ(local.taxes.level_tax[QLT_TAX_CITY], 2.0);
  EXPECT_NE(local.codes.level_code[QLT_LEVEL_CITY], kNoNexusCode);
  EXPECT_EQ(close(), 1);
}

}  // namespace
}  // namespace adminlib
