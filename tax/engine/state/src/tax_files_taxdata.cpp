// The live file table: the tax data files library.
#include "taxdata/audit_files.h"
#include "taxdata/error_files.h"
#include "taxdata/io_error.h"
#include "taxdata/nexus_files.h"
#include "taxdata/state_table.h"
#include "taxdata/tax_files.h"
#include "tax_files.h"

namespace taxengine {
namespace {

using namespace taxdata;

void clear_errors() {
  taxio_clear_error();
  netio_last_error().clear();
}

// The tax side's text; when only the nexus side failed (an open whose nexus files or state list
// are missing), its text, so that a failed request never reads "No I/O Error".
const char* error_text() {
  if (taxio_last_error().kind() == io_kind::none && netio_last_error().kind() != io_kind::none)
    return netio_last_error().text();
  return taxio_error_text();
}

bool read_state_master(TSTaxMst& record, bool first, bool& end) {
  return taxiodb_read_record(taxiodb_descriptor(TaxFile::taxstpf), reinterpret_cast<char*>(&record), end,
                             first ? 0 : 1);
}

void report_bad_state_master(int line) {
  taxio_set_error(io_kind::data, IoOp::reading, line, "tax010", taxiodb_descriptor(TaxFile::taxstpf).full_name,
                  data_detail::invalid_state);
}

bool read_county_master(TCTaxMst& record, bool& found) {
  bool end = false;
  const bool ok = taxiodb_read_tax_master(reinterpret_cast<char*>(&record), '2', 0, 0, end);
  found = ok && !end;
  return ok;
}

bool read_local_master(TLTaxMst& record, int key, bool nearest, bool& found) {
  bool end = false;
  const bool ok = taxiodb_read_tax_master(reinterpret_cast<char*>(&record), '3', key, nearest ? 1 : 0, end);
  found = ok && !end;
  return ok;
}

bool read_product(char* record, char level, bool& found) {
  bool end = false;
  const bool ok = taxiodb_read_product(record, level, 0, 0, end);
  found = ok && !end;
  return ok;
}

// The locked append has synced the record when the write returns: the handle stays for the next
// line.
bool keep_audit_open() { return true; }

void release_audit() { taxiodb_close_audit_file(); }

}  // namespace

TaxFileCalls& tax_files() {
  static TaxFileCalls calls = {
      clear_errors,
      taxio_set_message,
      error_text,
      netio_open_nexus_files,
      netio_close_nexus_files,
      netiodb_find_merchant,
      netiodb_check_nexus,
      taxiodb_open_prodconv,
      taxiodb_close_prodconv,
      taxiodb_convert_product_code,
      taxioseq_load_state_table,
      taxioseq_load_taxcuspd,
      taxioseq_free_state_table,
      taxiodb_open_taxmst_files,
      taxiodb_close_taxmst_files,
      taxiodb_open_product_files,
      taxiodb_close_product_files,
      read_state_master,
      report_bad_state_master,
      read_county_master,
      read_local_master,
      read_product,
      taxiodb_open_calc_error_file,
      taxiodb_write_calc_error,
      taxiodb_close_calc_error_file,
      taxiodb_open_jur_error_file,
      taxiodb_write_jur_error,
      taxiodb_close_jur_error_file,
      taxiodb_hold_audit_file,
      taxiodb_write_audit,
      keep_audit_open,
      release_audit,
      taxiodb_set_audit_name,
      taxiodb_audit_name,
      netiodb_apply_profile_addresses,
  };
  return calls;
}

}  // namespace taxengine
