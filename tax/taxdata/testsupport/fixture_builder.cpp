// Keyed files for tests, made through the record file library with the files' own keys.
#include "taxdata/testing/fixture_builder.h"

#include <gtest/gtest.h>

#include <utility>

#include "recfile/error.h"
#include "recfile/isam.h"
#include "taxdata/key_descriptions.h"

namespace taxdata::testing {

// Serves both as a record to store and as a search key, like the other helpers here: an argument
// passed as "" leaves its field blank.
TSTaxMst state_master(std::string_view state, std::string_view name) {
  auto r = blank_record<TSTaxMst>();
  set_text(r.state_code, state);
  set_text(r.state_name, name);
  // blank_record fills the numbers with blank bytes too, and those are not zero: two blanks read
  // as a 16-bit integer give 8224. Both rate groups are therefore replaced whole, with their
  // eight-character text left blank.
  r.current = r.previous = RateGroup{{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, 0, 0, 0};
  r.max_rate = 0;
  return r;
}

// Passing a state with an empty county code and name gives the partial key with which a browse
// starts at that state.
TCTaxMst county_master(std::string_view state, std::string_view county_code, std::string_view name) {
  auto r = blank_record<TCTaxMst>();
  set_text(r.state_code, state);
  set_text(r.county_code, county_code);
  set_text(r.county_name, name);
  r.current = r.previous = RateGroup{{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, 0, 0, 0};
  return r;
}

// All five arguments are string views, so two swapped ones still compile and put text in the wrong
// field. Text longer than its field is cut, not refused.
TLTaxMst local_master(std::string_view state, std::string_view zip, std::string_view geo, std::string_view city,
                      std::string_view county_code) {
  auto r = blank_record<TLTaxMst>();
  set_text(r.state_code, state);
  set_text(r.zip_code, zip);
  set_text(r.geo_code, geo);
  set_text(r.city_name, city);
  set_text(r.county_code, county_code);
  r.current = r.previous = RateGroup{{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, 0, 0, 0};
  return r;
}

namespace {

// Works on the three product records because they use the same names for these numbers. It must
// follow blank_record, which would otherwise leave blank bytes in them; a number added to the
// product records needs zeroing here as well.
template <typename Product>
void zero_numbers(Product& r) {
  r.current_rate = r.prior_rate = 0;
  r.max_tax = r.prior_max_tax = r.max_taxable = r.prior_max_taxable = 0;
  r.max_rate_1 = r.prior_max_rate_1 = r.max_rate_2 = r.prior_max_rate_2 = 0;
}

}  // namespace

// The product code comes first and the state second, while the master helpers above start with the
// state.
ProdStPF state_product(std::string_view code, std::string_view state) {
  auto r = blank_record<ProdStPF>();
  set_text(r.product_code, code);
  set_text(r.state_code, state);
  zero_numbers(r);
  return r;
}

ProdCnPF county_product(std::string_view code, std::string_view state, std::string_view county_code) {
  auto r = blank_record<ProdCnPF>();
  set_text(r.product_code, code);
  set_text(r.state_code, state);
  set_text(r.county_code, county_code);
  zero_numbers(r);
  return r;
}

// Takes one location text where local_master takes zip, geo code and city separately.
ProdLoPF local_product(std::string_view code, std::string_view state, std::string_view location) {
  auto r = blank_record<ProdLoPF>();
  set_text(r.product_code, code);
  set_text(r.state_code, state);
  set_text(r.location, location);
  zero_numbers(r);
  return r;
}

// An empty last code makes the record stand for the first code alone, and an empty location leaves
// that field blank. No numbers are zeroed, so whatever is not set here stays blank.
prodconv_data conversion(std::string_view company, std::string_view location, std::string_view first,
                         std::string_view last, std::string_view tax_code) {
  auto r = blank_record<prodconv_data>();
  set_text(r.company_id, company);
  set_text(r.business_location, location);
  set_text(r.first_code, first);
  set_text(r.last_code, last);
  set_text(r.tax_product_code, tax_code);
  return r;
}

merchant_profile profile(std::string_view company, std::string_view location, bool master) {
  auto r = blank_record<merchant_profile>();
  // The flag alone tells the two kinds apart; the location is stored as given even when master is
  // true.
  r.master_flag = master ? 'Y' : 'N';
  set_text(r.company_id, company);
  set_text(r.business_location, location);
  return r;
}

// The location follows the state here, although in the conversion and profile helpers it comes
// straight after the company.
stnexus state_nexus(std::string_view company, std::string_view state, std::string_view location,
                    std::string_view type) {
  auto r = blank_record<stnexus>();
  set_text(r.company_id, company);
  set_text(r.state, state);
  set_text(r.business_location, location);
  set_text(r.nexus_type, type);
  return r;
}

loclnexus local_nexus(std::string_view company, std::string_view state, char level, std::string_view name,
                      std::string_view location) {
  auto r = blank_record<loclnexus>();
  set_text(r.company_id, company);
  set_text(r.state, state);
  // A single character, so it is assigned directly; set_text takes arrays.
  r.level = level;
  set_text(r.name, name);
  set_text(r.business_location, location);
  return r;
}

// Creates the file, opens it again and adds the records one by one through a single library
// buffer. Once the file is open, a failure clears ok instead of returning, so the buffer and the
// file are still released at the end.
bool write_record_file(const std::string& path, std::size_t record_length, const void* keys,
                       const std::vector<std::string>& records) {
  // Clears what an earlier call left at this path, so the file holds just the records given. The
  // result is not checked.
  recfile::isam_delete_files(path.c_str());
  // The library takes a 16-bit length, so record_length must stay below 65536; 65536 itself would
  // turn into 0. keys must point to KeyDescEntry items, as the void pointer hides a wrong type
  // from the compiler.
  if (recfile::isam_create(path.c_str(), static_cast<std::uint16_t>(record_length),
                           static_cast<const recfile::KeyDescEntry*>(keys)) != 0) {
    ADD_FAILURE() << "cannot create " << path << ": " << recfile::isam_error_text();
    return false;
  }
  recfile::IsamPtr file = recfile::isam_open(path.c_str(), 0x40 | 0x01);
  if (!file) {
    ADD_FAILURE() << "cannot open " << path << ": " << recfile::isam_error_text();
    return false;
  }
  std::uint8_t* buffer = recfile::isam_alloc_record(file.get(), 0);
  bool ok = buffer != nullptr;
  for (const std::string& record : records) {
    if (!ok) break;
    // Each string must hold at least record_length bytes. TaxFixture keeps this rule by storing
    // sizeof r bytes and passing the sizeof of the same record type.
    std::memcpy(buffer, record.data(), record_length);
    // Success is the record length itself, not 0 as for isam_create and isam_close.
    if (recfile::isam_add(*file, buffer) != static_cast<int>(record_length)) {
      ADD_FAILURE() << "cannot add a record to " << path << ": " << recfile::isam_error_text();
      ok = false;
    }
  }
  if (buffer) recfile::isam_free_record(buffer);
  // Closing takes over the file pointer, so file must not be used afterwards. A failed close makes
  // the whole write fail even if every record was added.
  if (recfile::isam_close(std::move(file)) != 0) ok = false;
  return ok;
}

// The && chain stops at the first file that fails, leaving the later ones unwritten. Name, record
// type, keys and record list must agree on each line, since the records are plain bytes by now. A
// file without records is still created, empty.
bool TaxFixture::write_tax_files(const std::string& directory) const {
  const std::string d = directory + "/";
  return write_record_file(d + "taxstpf", sizeof(TSTaxMst), keys::taxstpf, taxstpf_) &&
         write_record_file(d + "taxcnpf", sizeof(TCTaxMst), keys::taxcnpf, taxcnpf_) &&
         write_record_file(d + "taxlopf", sizeof(TLTaxMst), keys::taxlopf, taxlopf_) &&
         write_record_file(d + "prdstpf", sizeof(ProdStPF), keys::prdstpf, prdstpf_) &&
         write_record_file(d + "prdcnpf", sizeof(ProdCnPF), keys::prdcnpf, prdcnpf_) &&
         write_record_file(d + "prdlopf", sizeof(ProdLoPF), keys::prdlopf, prdlopf_) &&
         write_record_file(d + "prodconv", sizeof(prodconv_data), keys::prodconv, prodconv_);
}

// Separate from the tax files, so a test can make one group without the other; write runs this
// after write_tax_files has succeeded.
bool TaxFixture::write_nexus_files(const std::string& directory) const {
  const std::string d = directory + "/";
  return write_record_file(d + "npcomprf", sizeof(merchant_profile), keys::npcomprf, npcomprf_) &&
         write_record_file(d + "npstnex", sizeof(stnexus), keys::npstnex, npstnex_) &&
         write_record_file(d + "nplocnex", sizeof(loclnexus), keys::nplocnex, nplocnex_);
}

}  // namespace taxdata::testing
