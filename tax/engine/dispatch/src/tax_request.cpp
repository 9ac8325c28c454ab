// Mode '2', the tax of a line: set-up, product code conversion, the line's address and its tax
// master records, the merchant's nexus, the computation and the judge's verdict. Mode '3' takes
// the line's address from the jurisdiction chosen among its points instead.
#include <cstring>

#include "address_checks.h"
#include "common_data.h"
#include "dispatcher.h"
#include "error_records.h"
#include "taxdata/field.h"
#include "jurisdiction_request.h"
#include "jurisdiction_select.h"
#include "levels.h"
#include "line_setup.h"
#include "master_lookup.h"
#include "province.h"
#include "requests.h"
#include "state_lookup.h"
#include "tax_compute.h"
#include "tax_files.h"

namespace taxengine {
namespace {

constexpr int32_t kNoNexusLevelCode = 63;

void convert_product_code(EngineState& s, Tax010Parm& p) {
  if (p.prodconv_flag != 'Y') {
    std::memcpy(s.user_product_code, p.product_code, sizeof p.product_code);
    return;
  }
  if (taxdata::field_is_blank(p.product_code) || p.prodconv_done == 'Y') return;
  std::memcpy(s.user_product_code, p.product_code, sizeof p.product_code);
  char converted[25];
  switch (tax_files().convert_product_code(p.company_id, p.business_location, s.user_product_code, converted)) {
    case 1: std::memcpy(p.product_code, converted, sizeof p.product_code); break;
    case 70: p.return_code = QLT_RC_PRODCONV_NOT_OPEN; break;
    default: p.return_code = QLT_RC_PRODCONV_NOT_FOUND; break;
  }
}

void mark_no_nexus(Tax010Parm& p, Level level) {
  level_not_taxed(p, level) = 1;
  set_level_code(p, level, kNoNexusLevelCode);
}

// False when the nexus files could not be read, with return_code set.
bool nexus_stage(EngineState& s, Tax010Parm& p) {
  if (taxdata::field_is_blank(p.company_id)) {
    p.return_code = QLT_RC_NO_COMPANY;
    return true;
  }
  if (!s.nexus_open) return true;
  taxdata::NexusRequest request;
  std::memcpy(request.company_id, p.company_id, sizeof request.company_id);
  std::memcpy(request.state_code, p.state_code, sizeof request.state_code);
  std::memcpy(request.city_name, p.city_name, sizeof request.city_name);
  std::memcpy(request.county_name, p.county_name, sizeof request.county_name);
  std::memcpy(request.sec_city_name, p.sec_city_name, sizeof request.sec_city_name);
  std::memcpy(request.sec_county_name, p.sec_county_name, sizeof request.sec_county_name);
  request.city_flag = s.local_a != nullptr ? s.local_a->local_option : ' ';
  request.county_flag = s.county_a != nullptr ? s.county_a->county_option : ' ';
  request.sec_city_flag = s.local_b != nullptr ? s.local_b->local_option : ' ';
  request.sec_county_flag = s.county_b != nullptr ? s.county_b->county_option : ' ';
  tax010_secondary_differs(p, request.sec_city_own_lookup, request.sec_county_own_lookup);

  taxdata::NexusDecision decision;
  if (!tax_files().check_nexus(request, decision)) {
    p.return_code = decision.return_code;
    return false;
  }
  const taxdata::NexusMarks& m = decision.marks;
  if (m.state) mark_no_nexus(p, Level::state);
  if (m.county) mark_no_nexus(p, Level::county);
  if (m.city) mark_no_nexus(p, Level::city);
  if (m.sec_state) mark_no_nexus(p, Level::sec_state);
  if (m.sec_county) mark_no_nexus(p, Level::sec_county);
  if (m.sec_city) mark_no_nexus(p, Level::sec_city);
  if (m.district) level_not_taxed(p, Level::district) = 1;
  if (decision.return_code == QLT_RC_NO_STATE_NEXUS) p.return_code = QLT_RC_NO_STATE_NEXUS;
  if (decision.no_nexus && p.return_code != QLT_RC_NO_STATE_NEXUS) p.return_code = QLT_RC_NO_NEXUS;
  return true;
}

// A stage ended the request: the request goes to the error file and the judge has the last word.
uint8_t stage_failed(EngineState& s, Tax010Parm& p, int32_t mode) {
  taxerr_write_calc_error(s, p, static_cast<char>(mode & 0xFF));
  return judge(s, p.return_code) ? 1 : 0;
}

// The nexus of the line's merchant, the computation and the verdict.
uint8_t compute_line(EngineState& s, Tax010Parm& p, int32_t mode, JurisBlock& j) {
  if (!nexus_stage(s, p)) {
    taxerr_write_calc_error(s, p, static_cast<char>(mode & 0xFF));
    return 0;
  }
  if (taxdata::field_equals(p.state_code, "CN") || taxdata::field_equals(p.state_code, "52")) {
    s.flags.province_tax_on_tax = tax010_province_tax_on_tax(p);
    s.flags.province_combined = tax010_province_combined(p);
  }
  taxcalc_compute(s, p, j, mode);
  if (!judge(s, p.return_code)) {
    taxerr_write_calc_error(s, p, static_cast<char>(mode & 0xFF));
    return 0;
  }
  common_data_save(s, s.county_a, s.county_b, s.local_a, s.local_b, mode);
  return 1;
}

}  // namespace

uint8_t tax_request(EngineState& s, Tax010Parm& p, int32_t mode, JurisBlock& j) {
  tax010_setup_tax(s, p);
  convert_product_code(s, p);
  if (!tax010_check_address(s, p) || !tax010_check_line(s, p) || !tax010_locate_jurisdictions(s, p))
    return stage_failed(s, p, mode);
  return compute_line(s, p, mode, j);
}

uint8_t both_request(EngineState& s, Tax010Parm& p, int32_t mode, JurisBlock& j) {
  const char mode_char = static_cast<char>(mode & 0xFF);
  tax010_setup_tax(s, p);
  if (!taxjur_fill_missing_points(s, p, j, mode_char)) return 0;
  convert_product_code(s, p);
  if (!tax010_check_line(s, p)) {
    taxerr_write_calc_error(s, p, mode_char);
    return 0;
  }
  if (!taxjur_prepare_points(s, p, j, mode_char)) return 0;
  // A jurisdiction that could not be chosen leaves the line's address as the caller gave it:
  // the line is not computed on it.
  if (!taxjur_select(s, p, j) || j.juris_rc != 0) {
    if (j.juris_rc != 0) taxerr_write_jur_error(s, j, mode_char, p.return_code);
    taxerr_write_calc_error(s, p, mode_char);
    return 0;
  }
  const int n = state_number_of(s.states, p.state_code);
  if (n < 0) {
    p.return_code = QLT_RC_BAD_STATE;
    return 0;
  }
  s.line_state = n;
  tax010_state_flags(s, s.states[n]);
  return compute_line(s, p, mode, j);
}

}  // namespace taxengine
