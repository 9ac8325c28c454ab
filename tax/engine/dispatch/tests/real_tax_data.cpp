// Scratch tax data for the engine in this process.
#include "real_tax_data.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "taxdata/directories.h"
#include "tax_files.h"
#include "taxdata/io_error.h"

namespace taxengine::testing {
namespace {

namespace fs = std::filesystem;
using taxdata::testing::set_text;

void write_file(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Pads with a leading zero, so 5 becomes "05", the form of the state number at the start of each
// line the constructor builds.
std::string two_digits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// One line of a one-line file: column k for state k.
std::string state_columns(const std::vector<StateSpec>& states, char (*of)(const StateSpec&), char otherwise) {
  // All 100 columns start as the filler, then state 5 lands at index 4. The index is not checked,
  // so a state number must lie between 1 and 100.
  std::string line(100, otherwise);
  for (const StateSpec& spec : states) line[spec.number - 1] = of(spec);
  return line + "\n";
}

}  // namespace

// Lays out directories, settings and sequential files, but does not open the engine. The record
// files wait for open(), so a test can still add to the fixture after construction.
RealTaxData::RealTaxData(std::vector<StateSpec> states) {
  char pattern[] = "/tmp/qlttax-line-XXXXXX";
  // mkdtemp overwrites the X's in place, so the pattern has to be a writable array.
  root_ = mkdtemp(pattern);
  for (const char* d : {"registry", "pipes", "in", "out", "audit", "temp"}) fs::create_directories(root_ / d);
  const std::pair<const char*, fs::path> settings[] = {
      {"WINDIR", root_}, {"REGISTRY_DIR", root_ / "registry"}, {"PIPE_DIR", root_ / "pipes"}, {"BT_PROCDIR", root_}};
  for (const auto& [name, value] : settings) {
    const char* before = std::getenv(name);
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. An
    // empty optional records that the variable was not set at all, as distinct from set to an
    // empty text.
    saved_settings_.emplace_back(name, before != nullptr ? std::optional<std::string>(before) : std::nullopt);
    setenv(name, value.c_str(), 1);
  }
  write_file(root_ / "QLTTAX.INI", "[QLTTAX]\nQLTIN=" + (root_ / "in").string() + "\nQLTOUT=" +
                                       (root_ / "out").string() + "\nQLTAUDIT=" + (root_ / "audit").string() +
                                       "\nQLTTEMP=" + (root_ / "temp").string() + "\n");
  // For {5, "CA", "90000", "96199"} the lines are "05CAState 05", "05" with six blanks,
  // "059000096199" and "050102030405".
  std::string stapd, cuspd, valzp, jurpd;
  for (const StateSpec& spec : states) {
    const std::string n = two_digits(spec.number);
    stapd += n + spec.code + "State " + n + "\n";
    cuspd += n + spec.customer_types + "\n";
    valzp += n + spec.zip_from + spec.zip_to + "\n";
    jurpd += n + "0102030405\n";
  }
  const fs::path in = root_ / "in";
  write_file(in / "taxstapd", stapd);
  write_file(in / "taxcuspd", cuspd);
  write_file(in / "taxvalzp", valzp);
  write_file(in / "taxexczp", "");
  write_file(in / "taxjurpd", jurpd);
  // These four files hold one line indexed by state number, where states the test did not name
  // keep the filler.
  write_file(in / "taxfrtpd", state_columns(states, [](const StateSpec& s) { return s.freight_taxable ? 'Y' : 'N'; }, 'N'));
  write_file(in / "taxprizp", state_columns(states, [](const StateSpec&) { return 'N'; }, 'N'));
  write_file(in / "taxbyitm", state_columns(states, [](const StateSpec& s) { return s.per_item ? 'Y' : 'N'; }, 'N'));
  write_file(in / "taxrntpd", state_columns(states, [](const StateSpec& s) { return s.rental_letter; }, ' '));
  // The caches, last errors and engine state outlive a single test, so they are reset once the new
  // settings and files are in place.
  taxdata::reset_directory_caches();
  taxdata::taxio_last_error().clear();
  taxdata::netio_last_error().clear();
  engine() = EngineState{};
}

// The order matters: the engine closes while its directory and settings still exist, then the
// settings go back, and the directory is removed last.
RealTaxData::~RealTaxData() {
  if (opened_) close_engine();
  engine() = EngineState{};
  // Puts back the name that audit_file() expects, in case a test chose another; 8 is its length.
  EXPECT_TRUE(taxdata::taxiodb_set_audit_name("taxaudit", 8));
  for (const auto& [name, value] : saved_settings_) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  fs::remove_all(root_);
}

// Fill the fixture first, because records added after this call are not written. A dispatcher
// result of 1 means the open succeeded, and only then does the destructor close the engine.
bool RealTaxData::open() {
  if (!fixture.write((root_ / "out").string())) return false;
  Request r = Request::function("OPEN ");
  opened_ = r.run() == 1;
  if (!opened_) ADD_FAILURE() << "open: return code " << r.p.return_code << ", " << tax_files().error_text();
  return opened_;
}

Request RealTaxData::line(const std::string& state, const std::string& zip) const {
  Request r = Request::line();
  put(r.p.state_code, state);
  put(r.p.zip_code, zip);
  return r;
}

// Cuts the file into fixed-size records, each one byte longer than TaxAuditRec. An incomplete tail
// is left out of the result and fails the expectation, while a missing file gives an empty list.
std::vector<std::string> RealTaxData::audit_records() const {
  std::ifstream in(audit_file(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::string> records;
  constexpr std::size_t kOnDisk = sizeof(TaxAuditRec) + 1;
  for (std::size_t at = 0; at + kOnDisk <= bytes.size(); at += kOnDisk) records.push_back(bytes.substr(at, kOnDisk));
  EXPECT_EQ(bytes.size() % kOnDisk, 0u);
  return records;
}

taxdata::RateGroup rate_group(const std::string& date, float sales, float use, float secondary) {
  taxdata::RateGroup g;
  set_text(g.effective_date, date);
  g.sales_rate = sales;
  g.use_rate = use;
  g.secondary_rate = secondary;
  return g;
}

// The two indicators are numbers, 1 or 0, whereas the secondary flags are the character '0'.
taxdata::TSTaxMst state_master_with(const std::string& state, float sales_rate, float max_rate, bool county_taxes,
                                    bool local_taxes) {
  taxdata::TSTaxMst r = taxdata::testing::state_master(state, "State " + state);
  r.county_indicator = county_taxes ? 1 : 0;
  r.local_indicator = local_taxes ? 1 : 0;
  r.sec_county_ok = '0';
  r.sec_local_ok = '0';
  r.current = rate_group("19900101", sales_rate);
  r.previous = rate_group("19780101", 0.0f);
  r.max_rate = max_rate;
  return r;
}

taxdata::TCTaxMst county_master_with(const std::string& state, const std::string& county, const std::string& name,
                                     float sales_rate) {
  taxdata::TCTaxMst r = taxdata::testing::county_master(state, county, name);
  r.current = rate_group("19900101", sales_rate);
  r.previous = rate_group("19780101", 0.0f);
  return r;
}

taxdata::TLTaxMst local_master_with(const std::string& state, const std::string& zip, const std::string& geo,
                                    const std::string& city, const std::string& county, float sales_rate) {
  taxdata::TLTaxMst r = taxdata::testing::local_master(state, zip, geo, city, county);
  r.current = rate_group("19900101", sales_rate);
  r.previous = rate_group("19780101", 0.0f);
  r.local_indicator = 1;
  r.duplicate_city = 0;
  return r;
}

// A field reaching past the end of the record gives an empty string, so a short record shows up as
// a mismatch instead of a truncated value or an exception from substr.
std::string audit_field(const std::string& record, std::size_t offset, std::size_t width) {
  return offset + width <= record.size() ? record.substr(offset, width) : std::string();
}

}  // namespace taxengine::testing
