// Builds the tax family's keyed files for tests from a few lines of C++:
//
//   TaxFixture f;
//   f.add(state_master("05", "California")).add(local_master("05", "94105", "01", "San Francisco", "075"));
//   f.add(conversion("ACME", "", "A", "M", "12345"));
//   ASSERT_TRUE(f.write(out_dir));
//
// Records start blank-filled with their numbers zero; the helpers set the key fields and a test
// sets any other field directly.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "taxdata/loclnexus.h"
#include "taxdata/merchant_profile.h"
#include "taxdata/prod_cn_pf.h"
#include "taxdata/prod_lo_pf.h"
#include "taxdata/prod_st_pf.h"
#include "taxdata/prodconv_data.h"
#include "taxdata/stnexus.h"
#include "taxdata/tc_tax_mst.h"
#include "taxdata/tl_tax_mst.h"
#include "taxdata/ts_tax_mst.h"

namespace taxdata::testing {

// Copies text into a fixed-width field, blank-padded (cut at the width).
template <std::size_t N>
void set_text(char (&field)[N], std::string_view text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

template <typename Record>
Record blank_record() {
  Record r;
  std::memset(&r, ' ', sizeof r);
  return r;
}

TSTaxMst state_master(std::string_view state, std::string_view name);
TCTaxMst county_master(std::string_view state, std::string_view county_code, std::string_view name);
TLTaxMst local_master(std::string_view state, std::string_view zip, std::string_view geo, std::string_view city,
                      std::string_view county_code);
ProdStPF state_product(std::string_view code, std::string_view state);
ProdCnPF county_product(std::string_view code, std::string_view state, std::string_view county_code);
ProdLoPF local_product(std::string_view code, std::string_view state, std::string_view location);
prodconv_data conversion(std::string_view company, std::string_view location, std::string_view first,
                         std::string_view last, std::string_view tax_code);
// A company master record ('Y', the default profile) when master, else a business location's.
merchant_profile profile(std::string_view company, std::string_view location, bool master = true);
stnexus state_nexus(std::string_view company, std::string_view state, std::string_view location,
                    std::string_view type);
loclnexus local_nexus(std::string_view company, std::string_view state, char level, std::string_view name,
                      std::string_view location);

class TaxFixture {
 public:
  TaxFixture& add(const TSTaxMst& r) { return keep(taxstpf_, r); }
  TaxFixture& add(const TCTaxMst& r) { return keep(taxcnpf_, r); }
  TaxFixture& add(const TLTaxMst& r) { return keep(taxlopf_, r); }
  TaxFixture& add(const ProdStPF& r) { return keep(prdstpf_, r); }
  TaxFixture& add(const ProdCnPF& r) { return keep(prdcnpf_, r); }
  TaxFixture& add(const ProdLoPF& r) { return keep(prdlopf_, r); }
  TaxFixture& add(const prodconv_data& r) { return keep(prodconv_, r); }
  TaxFixture& add(const merchant_profile& r) { return keep(npcomprf_, r); }
  TaxFixture& add(const stnexus& r) { return keep(npstnex_, r); }
  TaxFixture& add(const loclnexus& r) { return keep(nplocnex_, r); }

  // Creates the six tax files and the conversion file in directory, each with its keys and the
  // records added for it; false (with a test failure added) when a file cannot be made.
  [[nodiscard]] bool write_tax_files(const std::string& directory) const;
  // The same for the three nexus files.
  [[nodiscard]] bool write_nexus_files(const std::string& directory) const;
  [[nodiscard]] bool write(const std::string& directory) const { return write_tax_files(directory) && write_nexus_files(directory); }

 private:
  using Records = std::vector<std::string>;
  template <typename Record>
  TaxFixture& keep(Records& to, const Record& r) {
    to.emplace_back(reinterpret_cast<const char*>(&r), sizeof r);
    return *this;
  }

  Records taxstpf_, taxcnpf_, taxlopf_, prdstpf_, prdcnpf_, prdlopf_, prodconv_, npcomprf_, npstnex_, nplocnex_;
};

// Creates one keyed file (path without extension) and adds the records; false with a test failure.
[[nodiscard]] bool write_record_file(const std::string& path, std::size_t record_length, const void* keys,
                       const std::vector<std::string>& records);

}  // namespace taxdata::testing
