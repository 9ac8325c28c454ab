// Builds a tiny tax data set in the directory given, with the nexus text files of the second
// directory in its QLTIN; writes a company through NEXBASE.so (a profile that takes its nexus
// from the nexus files and local-only nexus in state 05), then loads QLTTAX.so and taxes one
// sale line of that company.
//
//   nexbase_demo DIRECTORY NEXUS_TEXT_DIRECTORY
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "adminlib/nexbase.h"
#include "platform/module.h"
#include "engine/qlttax.h"
#include "sample_data.h"

namespace {

namespace fs = std::filesystem;

// Fills a fixed-width field with no ending NUL: "HQ" becomes H, Q and blanks up to N, and a longer
// text is cut at N. Readers must therefore go by the field's width and not look for an end.
template <std::size_t N>
void put(char (&field)[N], const char* text) {
  std::memset(field, ' ', N);
  const std::size_t n = std::strlen(text);
  std::memcpy(field, text, n < N ? n : N);
}

// Sets every byte to a blank, numeric members included. A 32-bit integer left that way holds
// 0x20202020, or 538976288, so the caller must set each number the library will read. Record has
// to be a plain struct that can be filled bytewise.
template <typename Record>
Record blank() {
  Record r;
  std::memset(&r, ' ', sizeof r);
  return r;
}

// Halves go away from zero for both signs, because the rounding works on the absolute value and
// the sign is put back afterwards: 0.125 to 2 places is 12.5 + 0.5, floored to 13, giving 0.13,
// and -0.125 gives -0.13.
double rounded(double value, int places) {
  const double scale = std::pow(10.0, places);
  return std::copysign(std::floor(std::fabs(value) * scale + 0.5) / scale, value);
}

// A library of $BIN_DIR (else found by name), kept until the process ends as a caller's would be.
platform::Module* load(const char* name) {
  // An empty BIN_DIR counts as unset; otherwise the path would become "/" plus the name, in the
  // root directory.
  const char* bin = std::getenv("BIN_DIR");
  const std::string path = bin != nullptr && *bin != '\0' ? std::string(bin) + "/" + name : name;
  auto* module = new platform::Module;
  if (module->load(path)) return module;
  std::fprintf(stderr, "nexbase_demo: %s\n", platform::module_error().c_str());
  return nullptr;
}

// Function comes from the caller, usually as decltype of the header's declaration. The lookup goes
// by name alone, so a library built with another signature would still bind and then be called
// wrongly.
template <typename Function>
Function* bind(platform::Module& module, const char* name) {
  auto* f = module.function<Function>(name);
  if (f == nullptr) std::fprintf(stderr, "nexbase_demo: %s\n", platform::module_error().c_str());
  return f;
}

bool write_company(platform::Module& nexbase) {
  auto* open = bind<decltype(NIOOPEN)>(nexbase, "NIOOPEN");
  auto* close = bind<decltype(NIOCLOSE)>(nexbase, "NIOCLOSE");
  auto* add_profile = bind<decltype(NIOAMERCHALIGNED)>(nexbase, "NIOAMERCHALIGNED");
  auto* add_state = bind<decltype(NIOASTNEXALIGNED)>(nexbase, "NIOASTNEXALIGNED");
  auto* read_next = bind<decltype(NIORNEXMERCH)>(nexbase, "NIORNEXMERCH");
  auto* io_err = bind<decltype(NEXBASE_IO_ERR)>(nexbase, "NEXBASE_IO_ERR");
  // The check waits until all six names are looked up, so one run reports each function that could
  // not be found.
  if (!open || !close || !add_profile || !add_state || !read_next || !io_err) return false;
  char text[NEXBASE_ERROR_TEXT_MAX + 1];
  // Only the low byte of these results is compared, so whatever the upper bits of the returned
  // integer hold cannot turn a 1 into a failure.
  const int opened = open('t') & 0xFF;
  std::printf("NIOOPEN t: %d\n", opened);
  if (opened != 1) {
    io_err(text);
    std::printf("  %s\n", text);
    return false;
  }
  auto profile = blank<merchant_profile>();
  profile.master_flag = 'Y';
  put(profile.company_id, "SAMPLE01");
  put(profile.state, "05");
  put(profile.business_location, "HQ");
  put(profile.city, "LOS ANGELES");
  put(profile.county_name, "LOS ANGELES");
  profile.tax_all_states = 'N';
  auto nexus = blank<stnexus>();
  put(nexus.company_id, "SAMPLE01");
  put(nexus.state, "05");
  put(nexus.business_location, "HQ");
  put(nexus.nexus_type, "04");
  const int profile_added = add_profile(&profile) & 0xFF;
  std::printf("NIOAMERCH SAMPLE01: %d\n", profile_added);
  const int nexus_added = add_state(&nexus) & 0xFF;
  std::printf("NIOASTNEX 05 04: %d\n", nexus_added);
  // A failed add prints the error text but does not return, so the listing still runs and NIOCLOSE
  // is still reached. The result is decided from the two saved values at the end.
  if (profile_added != 1 || nexus_added != 1) {
    io_err(text);
    std::printf("  %s\n", text);
  }
  auto listed = blank<merchant_profile>();
  std::uint8_t end = 0;
  std::printf("Companies (key 5):");
  // The walk ends at the first result other than 1; the end flag is passed but not looked at. The
  // id is blank-padded without a NUL, hence the 20-character limit in the print format.
  while ((read_next(&listed, 1, 0, &end, 5) & 0xFF) == 1)
    std::printf(" %.20s %c", listed.company_id, listed.master_flag);
  std::printf("\nNIOCLOSE: %d\n", close() & 0xFF);
  return profile_added == 1 && nexus_added == 1;
}

bool tax_line(platform::Module& engine) {
  auto* open = bind<decltype(QLTTAXOPEN)>(engine, "QLTTAXOPEN");
  auto* close = bind<decltype(QLTTAXCLOSE)>(engine, "QLTTAXCLOSE");
  auto* exempt = bind<decltype(QLTTAXEXEMPT)>(engine, "QLTTAXEXEMPT");
  // This type is written out by hand instead of taken from a declaration, so it has to be kept in
  // step with the library.
  auto* io_err = bind<char*(char*)>(engine, "QLTTAX_IO_ERR");
  if (!open || !close || !exempt || !io_err) return false;
  char text[256];
  if (open() != 1) {
    std::printf("QLTTAXOPEN failed: %s\n", io_err(text));
    return false;
  }
  // Records with text fields start as blanks and the purely numeric results as zeros. That is why
  // the numbers and flags of the product and customer are set one by one below: a blank-filled
  // count or rate would be a huge or odd value.
  alignas(8) LineHeaderRec header = blank<LineHeaderRec>();
  alignas(8) AmountsRec amounts = {};
  alignas(8) ProductRec product = blank<ProductRec>();
  alignas(8) CustomerRec customer = blank<CustomerRec>();
  alignas(8) CodesRec codes = {};
  alignas(8) TaxesRec taxes = {};
  alignas(8) RatesRec rates = {};
  put(header.state_code, "05");
  put(header.zip_code, "90001");
  amounts.gross_amount = 100.0;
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
  put(customer.company_id, "SAMPLE01");
  customer.audit_flag = 'N';
  const uint8_t status = exempt(&header, &amounts, &product, nullptr, &customer, &codes, &taxes, &rates, nullptr);
  std::printf("QLTTAXEXEMPT SAMPLE01, state 05, ZIP 90001, gross 100.00: status %d, return code %d\n", status,
              codes.return_code);
  // Taxes and rates are indexed by the tax constant but level codes by the level constant, so each
  // row carries both. Using one for the other would read another level's entry.
  const struct {
    const char* name;
    int tax;
    int level;
  } levels[] = {{"state", QLT_TAX_STATE, QLT_LEVEL_STATE},
                {"county", QLT_TAX_COUNTY, QLT_LEVEL_COUNTY},
                {"city", QLT_TAX_CITY, QLT_LEVEL_CITY}};
  // Rates are fractions, so 0.0625 is multiplied by 100 and printed as 6.250 %.
  for (const auto& l : levels)
    std::printf("  %-6s tax %8.2f at %6.3f %%%s\n", l.name, rounded(taxes.level_tax[l.tax], 2),
                rounded(rates.level_rate[l.tax] * 100.0, 3),
                codes.level_code[l.level] == 63 ? "  (no nexus: level code 63)" : "");
  std::printf("  total  tax %8.2f\n", rounded(taxes.total, 2));
  std::printf("QLTTAXCLOSE: %d\n", close());
  return status == 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: nexbase_demo DIRECTORY NEXUS_TEXT_DIRECTORY\n");
    return 2;
  }
  const fs::path root = argv[1];
  // Both variables are set before either library is loaded, so code that looks them up while
  // loading or opening finds this directory. The last argument, 1, replaces values inherited from
  // the shell.
  setenv("WINDIR", root.c_str(), 1);
  setenv("BT_PROCDIR", root.c_str(), 1);
  using taxengine::sample::Place;
  // The rates 0.0625, 0.01 and 0.005 are repeated as percentages in the message printed below, so
  // change them together. If all three levels tax the 100.00 sale, the total is 7.75.
  const std::vector<taxengine::sample::SampleState> states = {
      {5, "CA", "90000", "96199", 0.0625f, 0.10f, {Place{"90001", "LOS ANGELES", "037", "LOS ANGELES", 0.01f, 0.005f}}},
  };
  std::string error;
  if (!taxengine::sample::write_sample_data(root, root, states, error)) {
    std::fprintf(stderr, "nexbase_demo: %s\n", error.c_str());
    return 1;
  }
  for (const char* name : {"nexdesc", "txlocadm", "txnexadm"}) {
    std::error_code ec;
    // copy_file does not create directories, so root/in has to exist by now, which is why the
    // sample data is written first. Overwriting lets the demo run again in the same directory, and
    // the error code argument turns file errors into a message instead of an exception.
    fs::copy_file(fs::path(argv[2]) / name, root / "in" / name, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::fprintf(stderr, "nexbase_demo: %s: %s\n", name, ec.message().c_str());
      return 1;
    }
  }
  std::printf("Tax data in %s: state 05 at 6.25 %%, county 037 at 1 %%, city LOS ANGELES at 0.5 %%\n", root.c_str());
  platform::Module* nexbase = load("NEXBASE.so");
  // The company is written and its files closed before the engine is loaded, so the engine opens
  // data that already holds the profile and nexus.
  if (nexbase == nullptr || !write_company(*nexbase)) return 1;
  platform::Module* engine = load("QLTTAX.so");
  if (engine == nullptr) return 1;
  return tax_line(*engine) ? 0 : 1;
}
