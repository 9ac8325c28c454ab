// The dispatcher's entry and the calculation request's common stages.
#include "dispatcher.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "error_records.h"
#include "taxdata/field.h"
#include "jurisdiction_request.h"
#include "line_setup.h"
#include "requests.h"
#include "tax_files.h"
#include "validation.h"

namespace taxengine {
namespace {

// Takes each call into the engine and sends it to the request that handles it. tax010_dispatch
// clears what the last request left, reads OPEN, OPENN or CLOSE in zip_code as commands, and
// passes the rest to calc_request, which validates, normalizes, settles the merchant and the run
// date, then chooses by mode. The state from engine() lives on between calls, so the merchant
// looked up for one line also serves following lines with the same company and location.
void begin_request(EngineState& s, JurisBlock& j) {
  std::memset(s.user_product_code, ' ', sizeof s.user_product_code);
  tax_files().clear_errors();
  std::memset(s.county, ' ', sizeof s.county);
  std::memset(s.local, ' ', sizeof s.local);
  std::memset(&s.federal_rates, 0, sizeof s.federal_rates);
  std::memset(j.tail, ' ', sizeof j.tail);
}

// name must not point into s.audit_name, which is zeroed before the copy. One byte is held back,
// so a name that is too long is cut and still ends in NUL.
void set_audit_name(EngineState& s, const char* name) {
  const std::size_t n = strnlen(name, sizeof s.audit_name - 1);
  std::memset(s.audit_name, 0, sizeof s.audit_name);
  std::memcpy(s.audit_name, name, n);
}

// The merchant of the line: its defaults for a blank division and cost centre, and the audit file
// its lines go to. False with return_code 82 when the profile cannot be read.
bool merchant_stage(EngineState& s, Tax010Parm& p) {
  TaxFileCalls& files = tax_files();
  if (std::memcmp(p.company_id, s.cached_company, sizeof p.company_id) == 0 &&
      std::memcmp(p.business_location, s.cached_location, sizeof p.business_location) == 0) {
    if (taxdata::field_is_blank(p.division)) std::memcpy(p.division, s.cached_division, sizeof p.division);
    if (taxdata::field_is_blank(p.cost_center)) std::memcpy(p.cost_center, s.cached_cost_center, sizeof p.cost_center);
  } else {
    std::memcpy(s.cached_company, p.company_id, sizeof p.company_id);
    std::memcpy(s.cached_location, p.business_location, sizeof p.business_location);
    if (!taxdata::field_is_blank(p.company_id)) {
      std::memset(s.audit_name, ' ', sizeof s.audit_name - 1);
      s.audit_name[sizeof s.audit_name - 1] = '\0';
      char audit[21] = {};
      bool not_found = false;
      if (!files.find_merchant(p.company_id, p.business_location, p.division, p.cost_center, audit, not_found)) {
        p.return_code = QLT_RC_MERCHANT;
        files.close_nexus();
        s.nexus_open = false;
        // Forget the keys, so that the merchant's next line looks it up again instead of
        // taking blank defaults and the default audit file.
        std::memset(s.cached_company, ' ', sizeof s.cached_company);
        std::memset(s.cached_location, ' ', sizeof s.cached_location);
        return false;
      }
      if (not_found) {
        // An unknown merchant does not stop the line: the code is set, the default audit file is
        // used and the stage still returns true.
        p.return_code = QLT_RC_NO_NEXUS;
        set_audit_name(s, kDefaultAuditName);
      } else {
        std::memcpy(s.cached_division, p.division, sizeof p.division);
        std::memcpy(s.cached_cost_center, p.cost_center, sizeof p.cost_center);
        set_audit_name(s, audit);
      }
    } else {
      set_audit_name(s, kDefaultAuditName);
    }
  }
  // The name can be blank here after a failed lookup: that leaves the name and both keys blank, so
  // a next line with blank company and location matches them and skips the lookup.
  if (taxdata::field_is_blank(s.audit_name, sizeof s.audit_name - 1)) set_audit_name(s, kDefaultAuditName);
  const std::size_t length = std::strlen(s.audit_name);
  if (std::strcmp(s.audit_name, files.audit_name()) != 0) files.set_audit_name(s.audit_name, length);
  return true;
}

void build_run_date(EngineState& s) {
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  char text[40];
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 1 on day 1 give 20240201.
  std::snprintf(text, sizeof text, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  std::memcpy(s.run_date, text, sizeof s.run_date);
}

uint8_t calc_request(EngineState& s, Tax010Parm& p, int32_t& mode, JurisBlock& j) {
  // Taken before any later step can touch mode, so the error records written here carry the mode
  // the caller passed.
  const char mode_char = static_cast<char>(mode & 0xFF);
  if (s.engine_open_count < 1) {
    p.return_code = QLT_RC_NOT_OPEN;
    taxerr_write_calc_error(s, p, mode_char);
    return 0;
  }
  if (!tax010_validate_input(p)) return 0;
  tax010_normalize(p, j);
  tax010_uniform_letters(p, mode, j);
  if (!merchant_stage(s, p)) return 0;
  if (mode == QLT_MODE_BLANK) mode = QLT_MODE_TAX;
  build_run_date(s);
  if (mode == QLT_MODE_TAX) return tax_request(s, p, mode, j);
  if (mode == QLT_MODE_JURISDICTION) return jurisdiction_request(s, p, mode, j);
  if (mode == QLT_MODE_BOTH) return both_request(s, p, mode, j);
  j.juris_rc = QLT_JURIS_BAD_MODE;
  // Set before the record is built, so that the record holds this code.
  p.return_code = QLT_RC_BAD_MODE;
  taxerr_write_calc_error(s, p, mode_char);
  return 0;
}

}  // namespace

uint8_t tax010_dispatch(Tax010Parm& p, int32_t& mode, JurisBlock& j) {
  EngineState& s = engine();
  begin_request(s, j);
  // Works on the caller's block in place, so that open or close in small letters is also taken as
  // a command.
  taxdata::field_upper(p.zip_code);
  if (taxdata::field_equals(p.zip_code, "OPENN") || taxdata::field_equals(p.zip_code, "OPEN")) return open_request(s, p);
  if (taxdata::field_equals(p.zip_code, "CLOSE")) return close_request(s, p, static_cast<char>(mode & 0xFF));
  return calc_request(s, p, mode, j);
}

}  // namespace taxengine
