// Tax data for the real engine QLTTAX.so: California with Los Angeles county and city at 6.25, 1
// and 0.5 percent, the engine's QLTIN tables, and the tax the engine computes for a 100.00 sale
// in Los Angeles by a company, from the nexus files that lie with the tax files.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#include "nexbase_fixture.h"
#include "platform/module.h"
#include "engine/qlttax.h"
#include "taxdata/testing/fixture_builder.h"

namespace nexus::testing {

inline taxdata::RateGroup Rates(const char* date, float sales) {
  return {{date[0], date[1], date[2], date[3], date[4], date[5], date[6], date[7]}, sales, sales, 0.0f};
}

template <typename Master>
Master WithRates(Master r, float sales) {
  r.current = Rates("19900101", sales);
  r.previous = Rates("19780101", 0.0f);
  return r;
}

// The state, county and city masters, for the test to add to before it writes the tax files.
inline taxdata::testing::TaxFixture LosAngelesTaxes() {
  auto state = WithRates(taxdata::testing::state_master("05", "California"), 0.0625f);
  state.county_indicator = state.local_indicator = 1;
  state.sec_county_ok = state.sec_local_ok = '0';
  state.max_rate = 0.2f;
  auto city = WithRates(taxdata::testing::local_master("05", "90001", "00", "LOS ANGELES", "037"), 0.005f);
  city.local_indicator = 1;
  city.duplicate_city = 0;
  city.local_option = '1';
  taxdata::testing::TaxFixture f;
  f.add(state).add(WithRates(taxdata::testing::county_master("05", "037", "LOS ANGELES"), 0.01f)).add(city);
  return f;
}

// The engine's own tables in QLTIN: customers, zip ranges, exceptions, jurisdictions and the
// freight, price and item rules.
inline void WriteEngineTables(const std::filesystem::path& in) {
  WriteText(in / "taxcuspd", "05      \n06      \n");
  WriteText(in / "taxvalzp", "059000096199\n068000081699\n");
  WriteText(in / "taxexczp", "");
  WriteText(in / "taxjurpd", "050102030405\n060102030405\n");
  for (const char* file : {"taxfrtpd", "taxprizp", "taxbyitm"}) WriteText(in / file, std::string(100, 'N') + "\n");
  WriteText(in / "taxrntpd", std::string(100, ' ') + "\n");
}

struct SaleLine {
  alignas(8) LineHeaderRec header;
  alignas(8) AmountsRec amounts = {};
  alignas(8) ProductRec product;
  alignas(8) CustomerRec customer;
  alignas(8) CodesRec codes = {};
  alignas(8) TaxesRec taxes = {};
  alignas(8) RatesRec rates = {};

  explicit SaleLine(const char* company) {
    using taxdata::testing::set_text;
    std::memset(&header, ' ', sizeof header);
    std::memset(&product, ' ', sizeof product);
    std::memset(&customer, ' ', sizeof customer);
    set_text(header.state_code, "05");
    set_text(header.zip_code, "90001");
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
    amounts.gross_amount = 100.0;
  }
};

struct EngineResult {
  double total = -1;
  int32_t state_level_code = -1;
};
// The tax of a 100.00 sale in Los Angeles for the company, computed by the engine from the files.
inline EngineResult EngineTax(const char* company) {
  static platform::Module engine;
  if (!engine.loaded() && !engine.load("QLTTAX")) return {};
  auto* open = engine.function<decltype(QLTTAXOPEN)>("QLTTAXOPEN");
  auto* close = engine.function<decltype(QLTTAXCLOSE)>("QLTTAXCLOSE");
  auto* exempt = engine.function<decltype(QLTTAXEXEMPT)>("QLTTAXEXEMPT");
  if (!open || !close || !exempt || open() != 1) return {};
  SaleLine line(company);
  EngineResult result;
  if (exempt(&line.header, &line.amounts, &line.product, nullptr, &line.customer, &line.codes, &line.taxes,
             &line.rates, nullptr) == 1) {
    result.total = line.taxes.total;
    result.state_level_code = line.codes.level_code[QLT_LEVEL_STATE];
  }
  close();
  return result;
}

}  // namespace nexus::testing
