// Builds a tiny tax data set in the directory given, loads QLTTAX.so by name (from $BIN_DIR when
// set), opens the engine, calculates one sale line and prints its taxes, and closes. With
// --loaded the data already in the directory is used as it stands (as the load jobs left it).
//
//   taxcalc_demo [--loaded] DIRECTORY
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/module.h"
#include "engine/qlttax.h"
#include "sample_data.h"

namespace {

template <std::size_t N>
void put(char (&field)[N], const char* text) {
  std::memset(field, ' ', N);
  const std::size_t n = std::strlen(text);
  std::memcpy(field, text, n < N ? n : N);
}

// Amounts and percentages are rounded half away from zero before printing.
double rounded(double value, int places) {
  const double scale = std::pow(10.0, places);
  return std::copysign(std::floor(std::fabs(value) * scale + 0.5) / scale, value);
}

}  // namespace

int main(int argc, char** argv) {
  const bool loaded = argc == 3 && std::strcmp(argv[1], "--loaded") == 0;
  if (argc != 2 && !loaded) {
    std::fprintf(stderr, "usage: taxcalc_demo [--loaded] DIRECTORY\n");
    return 2;
  }
  const std::string root = argv[argc - 1];
  // The engine reads QLTTAX.INI from the Windows directory: the data set's own.
  setenv("WINDIR", root.c_str(), 1);
  setenv("BT_PROCDIR", root.c_str(), 1);

  using taxengine::sample::Place;
  const std::vector<taxengine::sample::SampleState> states = {
      {5, "CA", "90000", "96199", 0.0625f, 0.10f, {Place{"90001", "LOS ANGELES", "037", "LOS ANGELES", 0.01f, 0.005f}}},
  };
  std::string error;
  if (loaded) {
    std::printf("Tax data in %s as loaded\n", root.c_str());
  } else if (taxengine::sample::write_sample_data(root, root, states, error)) {
    std::printf("Tax data in %s: state 05 at 6.25 %%, county 037 at 1 %%, city LOS ANGELES at 0.5 %%\n", root.c_str());
  } else {
    std::fprintf(stderr, "taxcalc_demo: %s\n", error.c_str());
    return 1;
  }

  const char* bin = std::getenv("BIN_DIR");
  const std::string library = bin != nullptr && *bin != '\0' ? std::string(bin) + "/QLTTAX.so" : "QLTTAX.so";
  // The library stays loaded until the process ends, as in a caller's process: its file layer's
  // descriptors live as long as it does.
  static platform::Module& engine = *new platform::Module;
  if (!engine.load(library)) {
    std::fprintf(stderr, "taxcalc_demo: %s\n", platform::module_error().c_str());
    return 1;
  }
  auto* open = engine.function<decltype(QLTTAXOPEN)>("QLTTAXOPEN");
  auto* close = engine.function<decltype(QLTTAXCLOSE)>("QLTTAXCLOSE");
  auto* calc = engine.function<decltype(QLTTAXCALC)>("QLTTAXCALC");
  auto* io_err = engine.function<char*(char*)>("QLTTAX_IO_ERR");
  if (open == nullptr || close == nullptr || calc == nullptr || io_err == nullptr) {
    std::fprintf(stderr, "taxcalc_demo: %s\n", platform::module_error().c_str());
    return 1;
  }
  char text[256];
  if (open() != 1) {
    std::fprintf(stderr, "taxcalc_demo: QLTTAXOPEN failed: %s\n", io_err(text));
    return 1;
  }
  std::printf("QLTTAXOPEN: 1\n");

  CalcAddressRec address;
  std::memset(&address, ' ', sizeof address);
  put(address.state_code, "05");
  put(address.zip_code, "90001");
  ShortAmountsRec amounts = {};
  amounts.gross_amount = 100.0;
  CalcProductRec product;
  std::memset(&product, ' ', sizeof product);
  product.calc_type = 'G';
  product.credit_flag = 0;
  product.item_count = 1;
  product.no_tax_all = 0;
  std::memset(product.level_not_taxed, 0, sizeof product.level_not_taxed);
  product.exempt_all = 0;
  std::memset(product.level_exempt, 0, sizeof product.level_exempt);
  CalcCustomerRec customer;
  std::memset(&customer, ' ', sizeof customer);
  put(customer.invoice_date, "20240115");
  put(customer.invoice_number, "DEMO-1");
  customer.audit_flag = 'Y';
  ShortCodesRec codes = {};
  ShortTaxesRec taxes = {};
  ShortRatesRec rates = {};
  const uint8_t status = calc(&address, &amounts, &product, nullptr, &customer, &codes, &taxes, &rates);
  std::printf("QLTTAXCALC state 05, ZIP 90001, gross 100.00: status %d, return code %d\n", status, codes.return_code);
  if (status == 1) {
    const struct {
      const char* name;
      int index;
    } levels[] = {{"state", QLT_TAX_STATE}, {"county", QLT_TAX_COUNTY}, {"city", QLT_TAX_CITY}};
    for (const auto& l : levels)
      std::printf("  %-6s tax %8.2f at %6.3f %%\n", l.name, rounded(taxes.level_tax[l.index], 2),
                  rounded(rates.level_rate[l.index] * 100.0, 3));
    std::printf("  total  tax %8.2f\n", rounded(taxes.total, 2));
  } else {
    std::printf("  %s\n", io_err(text));
  }
  const std::filesystem::path audit = std::filesystem::path(root) / "audit" / "taxaudit";
  std::error_code ec;
  const auto size = std::filesystem::file_size(audit, ec);
  if (!ec) std::printf("Audit file %s: %ju bytes (records of 1369 bytes)\n", audit.c_str(), static_cast<uintmax_t>(size));
  std::printf("QLTTAXCLOSE: %d\n", close());
  return status == 1 ? 0 : 1;
}
