// The fake file layer and its trampolines.
#include "fake_tax_files.h"

#include <cstring>
#include <utility>

namespace taxengine::testing {
namespace {

FakeTaxFiles g_fake;

template <std::size_t N>
void fill(char (&field)[N], const std::string& text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

void clear_errors() {
  g_fake.message = "No I/O Error";
  g_fake.message_kind = 0;
}
void set_message(const char* text, std::uint32_t kind) {
  g_fake.message = text;
  g_fake.message_kind = kind;
}
const char* error_text() { return g_fake.message.c_str(); }

bool open_nexus(char mode) {
  ++g_fake.nexus_open_calls;
  g_fake.last_nexus_mode = mode;
  if (!g_fake.nexus_opens) return false;
  g_fake.nexus_is_open = true;
  return true;
}
bool close_nexus() {
  ++g_fake.nexus_close_calls;
  g_fake.nexus_is_open = false;
  return g_fake.nexus_closes;
}
bool find_merchant(const char (&)[20], const char (&)[13], char (&division)[20], char (&cost_center)[10],
                   char (&audit_name)[21], bool& not_found) {
  ++g_fake.merchant_lookups;
  if (!g_fake.merchant_readable) return false;
  not_found = !g_fake.merchant_found;
  if (not_found) return true;
  if (bool blank = std::memcmp(division, "                    ", 20) == 0; blank && !g_fake.merchant_division.empty())
    fill(division, g_fake.merchant_division);
  if (bool blank = std::memcmp(cost_center, "          ", 10) == 0; blank && !g_fake.merchant_cost_center.empty())
    fill(cost_center, g_fake.merchant_cost_center);
  std::memset(audit_name, 0, sizeof audit_name);
  std::strncpy(audit_name, g_fake.merchant_audit_name.c_str(), 20);
  return true;
}
bool check_nexus(const taxdata::NexusRequest& request, taxdata::NexusDecision& decision) {
  ++g_fake.nexus_checks;
  g_fake.last_nexus_request = request;
  decision = g_fake.nexus_decision;
  return g_fake.nexus_check_ok;
}
bool open_prodconv() {
  ++g_fake.prodconv_open_calls;
  g_fake.prodconv_is_open = g_fake.prodconv_opens;
  return g_fake.prodconv_opens;
}
bool close_prodconv() {
  ++g_fake.prodconv_close_calls;
  g_fake.prodconv_is_open = false;
  return g_fake.prodconv_closes;
}
int convert(const char (&)[20], const char (&)[13], const char (&)[25], char (&out)[25]) {
  ++g_fake.conversions;
  if (g_fake.conversion_result == 1) fill(out, g_fake.converted_code);
  return g_fake.conversion_result;
}
bool load_states(taxdata::StateTable& table) {
  if (!g_fake.states_load) return false;
  for (const FakeTaxFiles::StateFixture& wanted : g_fake.states) {
    taxdata::StateRow& row = table[wanted.number];
    row.state_number = static_cast<std::uint32_t>(wanted.number);
    std::memcpy(row.alpha_code, wanted.code, 2);
    row.present = 1;
    taxdata::ZipRange range;
    std::memcpy(range.from, wanted.zip_from, 5);
    std::memcpy(range.to, wanted.zip_to, 5);
    row.zip_ranges.push_back(range);
    row.prizp_flag = wanted.prizp ? 1 : 0;
    row.rental_letter = wanted.rental_letter;
  }
  return true;
}
bool load_types(taxdata::CustomerTypeTable&) { return g_fake.types_load; }
void free_states(taxdata::StateTable&) { ++g_fake.state_table_frees; }
bool open_masters(char) {
  ++g_fake.master_open_calls;
  g_fake.masters_are_open = g_fake.masters_open;
  return g_fake.masters_open;
}
bool close_masters() {
  ++g_fake.master_close_calls;
  g_fake.masters_are_open = false;
  return g_fake.masters_close;
}
bool open_products(char) {
  ++g_fake.product_open_calls;
  g_fake.products_are_open = g_fake.products_open;
  return g_fake.products_open;
}
bool close_products() {
  ++g_fake.product_close_calls;
  g_fake.products_are_open = false;
  return g_fake.products_close;
}
std::size_t g_next_master = 0;
bool read_master(taxdata::TSTaxMst& record, bool first, bool& end) {
  if (g_fake.master_read_fails) return false;
  if (first) g_next_master = 0;
  end = g_next_master >= g_fake.state_masters.size();
  if (!end) record = g_fake.state_masters[g_next_master++];
  return true;
}
void report_bad_master(int) { set_message("bad state master", 5); }
bool read_county(taxdata::TCTaxMst& record, bool& found) {
  ++g_fake.county_reads;
  if (g_fake.line_reads_fail) return false;
  found = false;
  for (const taxdata::TCTaxMst& r : g_fake.county_masters) {
    if (std::memcmp(r.state_code, record.state_code, 5) == 0) {
      record = r;
      found = true;
      break;
    }
  }
  return true;
}
bool read_local(taxdata::TLTaxMst& record, int key, bool nearest, bool& found) {
  ++g_fake.local_reads;
  if (g_fake.line_reads_fail) return false;
  found = false;
  for (const taxdata::TLTaxMst& r : g_fake.local_masters) {
    const bool same_zip = std::memcmp(r.state_code, record.state_code, 7) == 0;
    const bool same_geo = nearest ? std::memcmp(r.geo_code, record.geo_code, 2) >= 0
                                  : std::memcmp(r.geo_code, record.geo_code, 2) == 0;
    const bool same_city = key == 0 || std::memcmp(r.city_name, record.city_name, 26) == 0;
    if (same_zip && same_geo && same_city) {
      record = r;
      found = true;
      break;
    }
  }
  return true;
}
// No product record is ever found.
bool read_product(char*, char, bool& found) {
  found = false;
  return true;
}
bool open_errors() { return g_fake.error_file_opens; }
bool write_calc(const char (&record)[kCalcErrorRecordSize]) {
  if (!g_fake.error_write_ok) return false;
  g_fake.calc_errors.emplace_back(record, sizeof record);
  return true;
}
bool write_jur(const char (&record)[kJurErrorRecordSize]) {
  if (!g_fake.error_write_ok) return false;
  g_fake.jur_errors.emplace_back(record, sizeof record);
  return true;
}
bool close_errors() { return g_fake.error_close_ok; }
bool open_audit() { return g_fake.audit_opens; }
bool write_audit(const char (&record)[taxdata::kAuditRecordSize]) {
  if (!g_fake.audit_write_ok) return false;
  g_fake.audit_records.emplace_back(record, sizeof record);
  return true;
}
bool close_audit() { return g_fake.audit_close_ok; }
void release_audit() { ++g_fake.audit_releases; }
bool set_audit_name(const char* name, std::size_t length) {
  g_fake.audit_name.assign(name, length);
  g_fake.audit_names_set.push_back(g_fake.audit_name);
  return true;
}
const char* audit_name() { return g_fake.audit_name.c_str(); }
bool apply_profile_addresses(std::span<char, taxdata::kJurisBlockSize> juris, const char (&)[20], const char (&)[13],
                             bool& not_found) {
  ++g_fake.profile_fills;
  if (!g_fake.merchant_readable) return false;
  not_found = !g_fake.merchant_found;
  if (not_found) return true;
  JurisBlock j;
  std::memcpy(&j, juris.data(), sizeof j);
  const AddressGroup& from = g_fake.profile_address;
  const std::pair<AddressGroup*, int> points[] = {{&j.ship_from, QLT_POINT_SHIP_FROM},
                                                  {&j.order_origin, QLT_POINT_ORDER_ORIGIN},
                                                  {&j.order_accept, QLT_POINT_ORDER_ACCEPT}};
  for (const auto& [g, rc_index] : points) {
    if (j.point_rc[rc_index] != 9) continue;
    std::memcpy(g->state, from.state, sizeof g->state);
    std::memcpy(g->county, from.county, sizeof g->county);
    std::memcpy(g->city, from.city, sizeof g->city);
    std::memcpy(g->zip, from.zip, sizeof g->zip);
    std::memcpy(g->geo, from.geo, sizeof g->geo);
  }
  std::memcpy(juris.data(), &j, sizeof j);
  return true;
}

}  // namespace

FakeTaxFiles& fake() { return g_fake; }

FakeFilesScope::FakeFilesScope() {
  g_fake = FakeTaxFiles{};
  g_fake.state_masters = {state_master("05"), state_master("10", true, true), state_master("52", true, true),
                          state_master("99")};
  engine() = EngineState{};
  tax_files() = TaxFileCalls{clear_errors,  set_message,   error_text,     open_nexus,    close_nexus,
                             find_merchant, check_nexus,   open_prodconv,  close_prodconv, convert,
                             load_states,   load_types,    free_states,    open_masters,  close_masters,
                             open_products, close_products, read_master,   report_bad_master,
                             read_county,   read_local,    read_product,  open_errors,    write_calc,    close_errors,
                             open_errors,   write_jur,     close_errors,   open_audit,    write_audit,
                             close_audit,   release_audit, set_audit_name, audit_name,   apply_profile_addresses};
}

FakeFilesScope::~FakeFilesScope() { engine() = EngineState{}; }

taxdata::TSTaxMst state_master(std::string_view number, bool county_taxes, bool local_taxes) {
  taxdata::TSTaxMst r;
  std::memset(&r, ' ', sizeof r);
  std::memcpy(r.state_code, number.data(), 2);
  r.county_indicator = county_taxes ? 1 : 0;
  r.local_indicator = local_taxes ? 1 : 0;
  std::memset(&r.current, 0, sizeof r.current);
  std::memset(&r.previous, 0, sizeof r.previous);
  r.max_rate = 0.0f;
  return r;
}

}  // namespace taxengine::testing
