// Writing the sample data set through the record file library with the files' own keys.
#include "sample_data.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "recfile/error.h"
#include "recfile/isam.h"
#include "taxdata/key_descriptions.h"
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

namespace taxengine::sample {
namespace {

namespace fs = std::filesystem;
using Records = std::vector<std::string>;

template <std::size_t N>
void set_text(char (&field)[N], const std::string& text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

template <typename Record>
Record blank() {
  Record r;
  std::memset(&r, ' ', sizeof r);
  return r;
}

template <typename Record>
void keep(Records& to, const Record& r) {
  to.emplace_back(reinterpret_cast<const char*>(&r), sizeof r);
}

taxdata::RateGroup group(const char* date, float sales) {
  taxdata::RateGroup g;
  std::memcpy(g.effective_date, date, 8);
  g.sales_rate = sales;
  g.use_rate = sales;
  g.secondary_rate = 0.0f;
  return g;
}

std::string two_digits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

bool write_text(const fs::path& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (out.good()) return true;
  error = "cannot write " + path.string();
  return false;
}

bool write_records(const fs::path& path, std::size_t length, const recfile::KeyDescEntry* keys, const Records& records,
                   std::string& error) {
  const std::string name = path.string();
  recfile::isam_delete_files(name.c_str());
  if (recfile::isam_create(name.c_str(), static_cast<std::uint16_t>(length), keys) != 0) {
    error = "cannot create " + name + ": " + recfile::isam_error_text();
    return false;
  }
  recfile::IsamPtr file = recfile::isam_open(name.c_str(), 0x40 | 0x01);
  if (!file) {
    error = "cannot open " + name + ": " + recfile::isam_error_text();
    return false;
  }
  std::uint8_t* buffer = recfile::isam_alloc_record(file.get(), 0);
  bool ok = buffer != nullptr;
  if (!ok) error = "no record buffer for " + name;
  for (const std::string& record : records) {
    if (!ok) break;
    std::memcpy(buffer, record.data(), length);
    if (recfile::isam_add(*file, buffer) != static_cast<int>(length)) {
      error = "cannot add a record to " + name + ": " + recfile::isam_error_text();
      ok = false;
    }
  }
  if (buffer != nullptr) recfile::isam_free_record(buffer);
  if (recfile::isam_close(std::move(file)) != 0 && ok) {
    error = "cannot close " + name;
    ok = false;
  }
  return ok;
}

bool write_sequential(const fs::path& in, const std::vector<SampleState>& states, std::string& error) {
  std::string stapd, cuspd, valzp, jurpd;
  std::string none(100, 'N');
  std::string rental(100, ' ');
  for (const SampleState& s : states) {
    const std::string n = two_digits(s.number);
    stapd += n + s.code + "State " + n + "\n";
    cuspd += n + "SYYYYY\n";
    valzp += n + s.zip_from + s.zip_to + "\n";
    jurpd += n + "0102030405\n";
  }
  return write_text(in / "taxstapd", stapd, error) && write_text(in / "taxcuspd", cuspd, error) &&
         write_text(in / "taxvalzp", valzp, error) && write_text(in / "taxexczp", "", error) &&
         write_text(in / "taxjurpd", jurpd, error) && write_text(in / "taxfrtpd", none + "\n", error) &&
         write_text(in / "taxprizp", none + "\n", error) && write_text(in / "taxbyitm", none + "\n", error) &&
         write_text(in / "taxrntpd", rental + "\n", error);
}

bool write_masters(const fs::path& out, const std::vector<SampleState>& states, std::string& error) {
  Records taxstpf, taxcnpf, taxlopf;
  for (const SampleState& s : states) {
    const std::string n = two_digits(s.number);
    auto state = blank<taxdata::TSTaxMst>();
    set_text(state.state_code, n);
    set_text(state.state_name, "State " + n);
    state.county_indicator = s.places.empty() ? 0 : 1;
    state.local_indicator = s.places.empty() ? 0 : 1;
    state.sec_county_ok = '0';
    state.sec_local_ok = '0';
    state.current = group("20000101", s.state_rate);
    state.previous = group("19780101", 0.0f);
    state.max_rate = s.max_rate;
    keep(taxstpf, state);
    for (const Place& place : s.places) {
      auto county = blank<taxdata::TCTaxMst>();
      set_text(county.state_code, n);
      set_text(county.county_code, place.county_code);
      set_text(county.county_name, place.county_name);
      county.current = group("20000101", place.county_rate);
      county.previous = group("19780101", 0.0f);
      keep(taxcnpf, county);
      auto local = blank<taxdata::TLTaxMst>();
      set_text(local.state_code, n);
      set_text(local.zip_code, place.zip);
      set_text(local.geo_code, "00");
      set_text(local.city_name, place.city);
      set_text(local.county_code, place.county_code);
      local.duplicate_city = 0;
      local.current = group("20000101", place.city_rate);
      local.previous = group("19780101", 0.0f);
      local.local_indicator = 1;
      keep(taxlopf, local);
    }
  }
  return write_records(out / "taxstpf", sizeof(taxdata::TSTaxMst), taxdata::keys::taxstpf, taxstpf, error) &&
         write_records(out / "taxcnpf", sizeof(taxdata::TCTaxMst), taxdata::keys::taxcnpf, taxcnpf, error) &&
         write_records(out / "taxlopf", sizeof(taxdata::TLTaxMst), taxdata::keys::taxlopf, taxlopf, error);
}

bool write_empty_files(const fs::path& out, std::string& error) {
  const Records none;
  return write_records(out / "prdstpf", sizeof(taxdata::ProdStPF), taxdata::keys::prdstpf, none, error) &&
         write_records(out / "prdcnpf", sizeof(taxdata::ProdCnPF), taxdata::keys::prdcnpf, none, error) &&
         write_records(out / "prdlopf", sizeof(taxdata::ProdLoPF), taxdata::keys::prdlopf, none, error) &&
         write_records(out / "prodconv", sizeof(taxdata::prodconv_data), taxdata::keys::prodconv, none, error) &&
         write_records(out / "npcomprf", sizeof(taxdata::merchant_profile), taxdata::keys::npcomprf, none, error) &&
         write_records(out / "npstnex", sizeof(taxdata::stnexus), taxdata::keys::npstnex, none, error) &&
         write_records(out / "nplocnex", sizeof(taxdata::loclnexus), taxdata::keys::nplocnex, none, error);
}

}  // namespace

bool write_sample_data(const std::string& windows_dir, const std::string& root,
                       const std::vector<SampleState>& states, std::string& error) {
  const fs::path base(root);
  std::error_code ec;
  for (const char* d : {"in", "out", "audit", "temp"}) {
    fs::create_directories(base / d, ec);
    if (ec) {
      error = "cannot create " + (base / d).string() + ": " + ec.message();
      return false;
    }
  }
  fs::create_directories(windows_dir, ec);
  const std::string ini = "[QLTTAX]\nQLTIN=" + (base / "in").string() + "\nQLTOUT=" + (base / "out").string() +
                          "\nQLTAUDIT=" + (base / "audit").string() + "\nQLTTEMP=" + (base / "temp").string() + "\n";
  return write_text(fs::path(windows_dir) / "QLTTAX.INI", ini, error) && write_sequential(base / "in", states, error) &&
         write_masters(base / "out", states, error) && write_empty_files(base / "out", error);
}

}  // namespace taxengine::sample
