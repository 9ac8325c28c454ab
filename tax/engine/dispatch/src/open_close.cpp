// Open and close requests.
//
// The engine's files are opened by the first successful open and closed by the last close;
// further opens only count up and refresh the merchant cache, so that one caller's close never
// takes the files from under another's requests. A failing open closes what it opened itself.
#include <cstring>

#include "error_records.h"
#include "taxdata/field.h"
#include "guard.h"
#include "requests.h"
#include "tax_files.h"

namespace taxengine {
namespace {

// Carries out open and close requests on the shared EngineState, whose flags and open count say
// which files are held. An open takes the nexus files, caches the merchant, tries the conversion
// file and, when the count is zero, loads the state table and tax files; the count rises last. A
// close undoes this once the count has come down to one. Local markers in open_request record what
// that call opened, so a failure rolls back just that. The limit matches the two-digit state
// number that indexes the state rows, 0 to 99.
constexpr int kStateNumberLimit = 100;

// Option '1' leaves out the product files, '2' the switching on of error records, '3' both; other
// values leave out neither.
bool skips_products(char open_option) { return open_option == '1' || open_option == '3'; }
bool skips_error_files(char open_option) { return open_option == '2' || open_option == '3'; }

void clear_state_table(EngineState& s) {
  for (taxdata::StateRow& row : s.states) row = taxdata::StateRow{};
  std::memset(s.customer_types.data(), ' ', sizeof s.customer_types);
  for (StateTaxes& taxes : s.state_taxes) taxes = StateTaxes{};
}

// The caller must have checked that n is 0 to 99, since the row is indexed directly. Fields not
// named here keep what load_state_table put into the row, so this has to run after the load.
void fill_state_row(EngineState& s, int n, const taxdata::TSTaxMst& r) {
  taxdata::StateRow& row = s.states[n];
  row.max_rate = r.max_rate;
  row.state_option = r.state_option;
  row.state_rates_a = r.current;
  row.state_rates_b = r.previous;
  row.sec_county_ok = r.sec_county_ok;
  row.sec_local_ok = r.sec_local_ok;
  // The administration code and the tax code character of the record.
  row.ad_code = r.state_option;
  row.marker = r.state_tax_code;
  row.present = 1;
  s.state_taxes[n].county = static_cast<uint8_t>(r.county_indicator);
  s.state_taxes[n].local = static_cast<uint8_t>(r.local_indicator);
}

// Close results are dropped here because the callers have already set the return code they want to
// report. The flags keep files that were not opened from being closed, while the state table and
// the audit are released in either case.
void close_tax_files(EngineState& s) {
  TaxFileCalls& files = tax_files();
  if (s.products_open) files.close_products();
  if (s.tax_masters_open) files.close_tax_masters();
  s.products_open = s.tax_masters_open = false;
  files.free_state_table(s.states);
  files.release_audit();
}

// Reads every state tax master record into its state's row.
bool read_state_masters(EngineState& s, Tax010Parm& p) {
  TaxFileCalls& files = tax_files();
  taxdata::TSTaxMst record;
  // The first argument is true for the opening read alone, and end is tested before the record is
  // used, since there is no record to store at the end.
  for (bool first = true;; first = false) {
    bool end = false;
    if (!files.read_state_master(record, first, end)) {
      p.return_code = QLT_RC_TAX_MASTER;
      return false;
    }
    if (end) return true;
    // Code "10" fills row 10. A code such as "1A" yields no usable number and must stop here,
    // before it becomes an index.
    const int n = taxdata::two_digit_number(record.state_code);
    if (n < 0 || n >= kStateNumberLimit) {
      // The number reported is this source line, so it changes whenever lines are added or removed
      // above it.
      files.report_bad_state_master(__LINE__);
      p.return_code = QLT_RC_TAX_MASTER;
      return false;
    }
    fill_state_row(s, n, record);
  }
}

// The state table, the rule tables, the tax master files and (unless the open option says not
// to) the product files; on failure nothing of them stays open.
bool open_tax_files(EngineState& s, Tax010Parm& p) {
  TaxFileCalls& files = tax_files();
  // Clearing comes before loading, so that rows and present marks of an earlier open cannot show
  // through.
  clear_state_table(s);
  // The customer types are not tried when the state table fails. Both failures share one code, and
  // the table is freed for either.
  if (!files.load_state_table(s.states) || !files.load_customer_types(s.customer_types)) {
    files.free_state_table(s.states);
    p.return_code = QLT_RC_STATE_TABLE;
    return false;
  }
  if (!skips_error_files(p.open_option)) s.errors_enabled = true;
  if (!files.open_tax_masters('r')) {
    files.free_state_table(s.states);
    p.return_code = QLT_RC_TAX_MASTER;
    return false;
  }
  // Set straight after the open, because close_tax_files goes by this flag if the product files or
  // the master records fail next.
  s.tax_masters_open = true;
  if (!skips_products(p.open_option)) {
    if (!files.open_products('r')) {
      close_tax_files(s);
      p.return_code = QLT_RC_PRODUCT_FILES;
      return false;
    }
    s.products_open = true;
  }
  // Needs the masters open and the state table loaded, so it comes last; its failure closes
  // everything opened above.
  if (!read_state_masters(s, p)) {
    close_tax_files(s);
    return false;
  }
  return true;
}

void close_nexus(EngineState& s) {
  tax_files().close_nexus();
  s.nexus_open = false;
}

void close_prodconv(EngineState& s) {
  tax_files().close_prodconv();
  s.prodconv_open = false;
}

}  // namespace

uint8_t open_request(EngineState& s, Tax010Parm& p) {
  TaxFileCalls& files = tax_files();
  bool opened_nexus = false;
  // Goes by the flag and not by the open count: an unreadable merchant on a calculation line
  // closes the nexus files while the count is still above zero, and the next open takes them
  // again.
  if (!s.nexus_open) {
    if (!files.open_nexus('r')) {
      p.return_code = QLT_RC_NEXUS_OPEN;
      return 0;
    }
    s.nexus_open = opened_nexus = true;
  }

  std::memset(s.audit_name, ' ', sizeof s.audit_name - 1);
  s.audit_name[sizeof s.audit_name - 1] = '\0';
  std::memset(s.cached_division, ' ', sizeof s.cached_division);
  std::memset(s.cached_cost_center, ' ', sizeof s.cached_cost_center);
  // Upper-cased before caching, so that an open for "acme" serves a later line for "ACME" without
  // another lookup.
  taxdata::field_upper(p.company_id);
  taxdata::field_upper(p.business_location);
  std::memcpy(s.cached_company, p.company_id, sizeof p.company_id);
  std::memcpy(s.cached_location, p.business_location, sizeof p.business_location);
  if (!taxdata::field_is_blank(p.company_id)) {
    // Zero-filled because strlen below needs a terminator. A merchant that is merely not found
    // does not fail the open, as not_found is not consulted; a false result does.
    char audit[21] = {};
    bool not_found = false;
    if (!files.find_merchant(p.company_id, p.business_location, s.cached_division, s.cached_cost_center, audit,
                             not_found)) {
      p.return_code = QLT_RC_MERCHANT;
      if (opened_nexus) close_nexus(s);
      return 0;
    }
    if (!taxdata::field_is_blank(audit, std::strlen(audit))) {
      std::memcpy(s.audit_name, audit, sizeof audit);
      files.set_audit_name(audit, std::strlen(audit));
    }
  }

  // A conversion file that will not open is no failure: the code is set, yet the request goes on
  // and can still return 1.
  bool opened_prodconv = false;
  if (!s.prodconv_open) {
    if (files.open_prodconv())
      s.prodconv_open = opened_prodconv = true;
    else
      p.return_code = QLT_RC_PRODCONV_NOT_OPEN;
  }

  // Just the first open reads the option for the product files; a later one can switch error
  // records on but opens no tax files.
  if (s.engine_open_count == 0) {
    if (!open_tax_files(s, p)) {
      if (opened_prodconv) close_prodconv(s);
      if (opened_nexus) close_nexus(s);
      return 0;
    }
  } else if (!skips_error_files(p.open_option)) {
    s.errors_enabled = true;
  }
  // Reached after every step that can fail, so a refused open leaves both the count and the guard
  // as they were.
  s.engine_open_count += 1;
  guard_opened();
  return 1;
}

uint8_t close_request(EngineState& s, Tax010Parm& p, char mode) {
  TaxFileCalls& files = tax_files();
  guard_closed();
  // With two opens counted, the first close brings the count to 1 and returns with all files still
  // open.
  if (s.engine_open_count > 1) {
    s.engine_open_count -= 1;
    return 1;
  }
  if (s.nexus_open) {
    // The layer gives up its handles also when the close fails.
    s.nexus_open = false;
    if (!files.close_nexus()) {
      // The nexus code stays the reported one: the remaining files are closed through helpers that
      // ignore their own results.
      p.return_code = QLT_RC_NEXUS_CLOSE;
      taxerr_write_calc_error(s, p, mode);
      if (s.prodconv_open) close_prodconv(s);
      if (s.engine_open_count > 0) {
        s.engine_open_count = 0;
        close_tax_files(s);
      }
      return 0;
    }
  }
  if (s.prodconv_open) {
    s.prodconv_open = false;
    // Sets a code without ending the request, so the close still returns 1 if the masters and
    // products close properly.
    if (!files.close_prodconv()) p.return_code = QLT_RC_PRODCONV_CLOSE;
  }
  // Tested after the nexus and conversion files, so handles held without a counted open are still
  // given up before the request is refused.
  if (s.engine_open_count <= 0) {
    p.return_code = QLT_RC_NOT_OPEN;
    return 0;
  }
  s.engine_open_count = 0;
  // Both closes run before either result is judged, so one failing does not leave the other open.
  // A file that was not open counts as closed, and a master failure is reported ahead of a product
  // failure.
  const bool products_closed = !s.products_open || files.close_products();
  const bool masters_closed = !s.tax_masters_open || files.close_tax_masters();
  s.products_open = s.tax_masters_open = false;
  files.free_state_table(s.states);
  files.release_audit();
  if (!masters_closed) {
    p.return_code = QLT_RC_TAX_MASTER;
    return 0;
  }
  if (!products_closed) {
    p.return_code = QLT_RC_PRODUCT_FILES;
    return 0;
  }
  return 1;
}

}  // namespace taxengine
