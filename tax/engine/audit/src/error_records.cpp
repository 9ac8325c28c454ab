// Building and appending the error records.
#include "error_records.h"

#include "blocks.h"
#include "levels.h"
#include "record_writer.h"

namespace taxengine {

// Lays out a failed request as one fixed-width text line and appends it to an error file. The two
// builders only fill the caller's array, left to right through a RecordWriter, so the order of the
// calls is the record's layout: moving, adding or dropping one shifts the fields after it. The two
// writers build first, then open, write and close the file through tax_files() for that single
// record, and only when s.errors_enabled is set. A failed file step replaces the caller's return
// code.
void build_calc_error(const Tax010Parm& p, char mode, char (&record)[kCalcErrorRecordSize]) {
  RecordWriter w(record, sizeof record);
  w.text(p.prefix_code).text(p.state_code).text(p.zip_code).text(p.geo_code).text(p.zip_ext);
  w.text(p.sec_zip_code).text(p.sec_geo_code).text(p.sec_zip_ext).text(p.county_code).text(p.county_name);
  w.text(p.city_name).text(p.sec_county_code).text(p.sec_county_name).text(p.sec_city_name);
  w.ch(p.line_marker).ch(p.local_point);
  w.amount(p.gross_amount).amount(p.tax_amount);
  for (int i = 0; i < 8; ++i) w.amount(p.exempt_amount[i]);
  w.amount(p.contract_amount).amount(p.installation_amount).amount(p.freight_amount).amount(p.discount_amount);
  w.ch(p.calc_type).mark(p.credit_flag, 'Y').integer(p.item_count, 7).text(p.product_code);
  w.ch(p.rounding_flag).ch(p.product_option).rate(p.basis_percent, 6);
  // item_mode to the last level_type letter.
  w.chars(block_bytes(p, offsetof(Tax010Parm, item_mode)), 13);
  w.mark(p.no_tax_all, 'N');
  for (uint8_t flag : p.level_not_taxed) w.mark(flag, 'N');
  w.mark(p.exempt_all, 'N');
  for (uint8_t flag : p.level_exempt) w.mark(flag, 'N');
  // Each level takes 18 characters, 13 of amount and 5 of percent: 2.5 and 0.5 give 0000000000250
  // and 50000. The levels follow kTaxOrder here, while the arrays further down go by index.
  for (Level l : kTaxOrder) w.amount(override_amount(p, l)).rate(override_percent(p, l), 5);
  w.text(p.invoice_date).ch(p.invoice_code_1).ch(p.invoice_code_2).text(p.customer_id).text(p.customer_name);
  w.text(p.afe_number).text(p.invoice_number).integer(p.invoice_line, 5).text(p.part_number);
  w.text(p.fiscal_date).text(p.delivery_date).ch(p.invoice_code_3);
  for (const auto& code : p.reason_code) w.text(code);
  for (const auto& cert : p.exempt_cert) w.text(cert);
  w.text(p.ship_from_state).text(p.company_id).text(p.division).text(p.misc_text).text(p.business_location);
  w.text(p.cost_center).text(p.currency_1).text(p.currency_2).text(p.currency_factor).text(p.customer_options);
  w.mark(p.audit_flag, 'Y').ch(p.open_option);
  w.integer(p.return_code, 2);
  for (int i = 0; i < 12; ++i) w.integer(p.level_code[i], 2);
  for (int i = 0; i < 8; ++i) w.amount(p.level_tax[i]);
  for (int i = 0; i < 8; ++i) w.rate(p.level_rate[i], 5);
  for (int i = 0; i < 8; ++i) w.amount(p.basis_amount[i]);
  w.text(p.job_number);
  // Flags 1 and 0 change places, and flags 3 and 7 give way to spaces: ABCDEFGHIJK becomes BAC EFG
  // IJK.
  w.ch(p.line_flags[1]).ch(p.line_flags[0]).ch(p.line_flags[2]).ch(' ');
  w.chars(p.line_flags + 4, 3).ch(' ').chars(p.line_flags + 8, 3);
  w.ch(mode).ch('\n');
}

void build_jur_error(const JurisBlock& j, char mode, char (&record)[kJurErrorRecordSize]) {
  RecordWriter w(record, sizeof record);
  // The address groups and codes byte for byte, the result fields with the bounded copy.
  w.chars(block_bytes(j, 0), offsetof(JurisBlock, local_point));
  w.text(&j.local_point, 1).text(j.tax_state).text(j.tax_city).text(j.tax_zip).text(j.tax_geo).text(j.tax_zip_ext);
  w.text(&j.state_type, 1).text(&j.county_type, 1).text(&j.city_type, 1).text(&j.fourth_type, 1);
  w.text(j.sec_city).text(j.sec_zip).text(j.sec_geo).text(j.sec_zip_ext).text(j.sec_county);
  w.text(&j.extra_type, 1).text(&j.sec_state_type, 1).text(&j.sec_county_type, 1).text(&j.sec_city_type, 1);
  w.integer(j.juris_rc, 2);
  for (int i = 0; i < 5; ++i) w.integer(j.point_rc[i], 2);
  w.ch(mode).ch('\n');
}

bool taxerr_write_calc_error(const EngineState& s, Tax010Parm& p, char mode) {
  char record[kCalcErrorRecordSize];
  // Built before any file call, so the record holds the return_code of the request and not the one
  // a failed open, write or close puts in p below.
  build_calc_error(p, mode, record);
  if (!s.errors_enabled) return true;
  TaxFileCalls& files = tax_files();
  if (!files.open_calc_errors()) {
    p.return_code = QLT_RC_ERROR_FILE;
    return false;
  }
  const bool written = files.write_calc_error(record);
  // The close runs even after a failed write, so that the file is not left open, and a failure of
  // either one counts.
  const bool closed = files.close_calc_errors();
  if (!written || !closed) {
    p.return_code = QLT_RC_ERROR_FILE;
    return false;
  }
  return true;
}

bool taxerr_write_jur_error(const EngineState& s, const JurisBlock& j, char mode, int32_t& return_code) {
  char record[kJurErrorRecordSize];
  build_jur_error(j, mode, record);
  if (s.errors_enabled) {
    TaxFileCalls& files = tax_files();
    if (!files.open_jur_errors()) {
      return_code = QLT_RC_JUR_ERROR_FILE;
      return false;
    }
    const bool written = files.write_jur_error(record);
    const bool closed = files.close_jur_errors();
    if (!written || !closed) {
      return_code = QLT_RC_JUR_ERROR_FILE;
      return false;
    }
  }
  // Tells the caller about the jurisdiction, not the file: a juris_rc of 99 gives false even after
  // a good append or with errors disabled, and return_code then stays as it was.
  return j.juris_rc == 0;
}

}  // namespace taxengine
