// The jurisdiction request and its point stages.
#include "jurisdiction_request.h"

#include <span>

#include "address_checks.h"
#include "common_data.h"
#include "error_records.h"
#include "taxdata/field.h"
#include "jurisdiction_select.h"
#include "master_lookup.h"
#include "tax_files.h"

namespace taxengine {
namespace {

// Call it after return_code is set, because the error record takes the code from there. The
// constant false lets callers return the result directly.
bool jurisdiction_failed(EngineState& s, Tax010Parm& p, JurisBlock& j, char mode) {
  taxerr_write_jur_error(s, j, mode, p.return_code);
  return false;
}

// A jurisdiction request runs no tax set-up: A starts at the ship-from records, B at the
// ship-to records, none of them found.
void begin_references(EngineState& s) {
  // Runs before the selection, so that all four references are set even where a rule leaves one
  // alone; common_data_save receives them afterwards.
  s.county_a = &s.county[static_cast<int>(Point::ship_from)];
  s.local_a = &s.local[static_cast<int>(Point::ship_from)];
  s.county_b = &s.county[static_cast<int>(Point::ship_to)];
  s.local_b = &s.local[static_cast<int>(Point::ship_to)];
  s.flags.a_county_found = s.flags.a_local_found = 0;
  s.flags.b_county_found = s.flags.b_local_found = 0;
}

}  // namespace

bool taxjur_fill_missing_points(EngineState& s, Tax010Parm& p, JurisBlock& j, char mode) {
  if (!taxjur_points_missing(j)) return true;
  if (taxdata::field_is_blank(p.company_id)) {
    // Not a failure at this stage: the request goes on with the points unfilled, and
    // taxjur_check_points then judges them.
    p.return_code = QLT_RC_NO_COMPANY;
    return true;
  }
  TaxFileCalls& files = tax_files();
  if (!s.nexus_open) {
    if (!files.open_nexus('i')) {
      p.return_code = QLT_RC_NEXUS_OPEN;
      j.juris_rc = QLT_JURIS_BAD_POINT;
      return jurisdiction_failed(s, p, j, mode);
    }
    // The engine's last close closes them with the others.
    s.nexus_open = true;
  }
  bool not_found = false;
  // The block is handed over as raw bytes. The span has a fixed length, so sizeof j must equal
  // kJurisBlockSize.
  const std::span<char, taxdata::kJurisBlockSize> block(reinterpret_cast<char*>(&j), sizeof j);
  if (!files.apply_profile_addresses(block, p.company_id, p.business_location, not_found)) {
    p.return_code = QLT_RC_MERCHANT;
    return jurisdiction_failed(s, p, j, mode);
  }
  // Still returns true. taxjur_check_points keeps this code instead of replacing it when a point
  // fails.
  if (not_found) p.return_code = QLT_RC_NO_NEXUS;
  return true;
}

bool taxjur_prepare_points(EngineState& s, Tax010Parm& p, JurisBlock& j, char mode) {
  taxjur_clear_result(s, j);
  // The order matters: clearing first drops the state numbers of the previous line, and records
  // are located only once every check has passed.
  if (taxjur_check_points(s, j, p) && taxjur_locate_points(s, j, p.return_code)) return true;
  return jurisdiction_failed(s, p, j, mode);
}

uint8_t jurisdiction_request(EngineState& s, Tax010Parm& p, int32_t mode, JurisBlock& j) {
  // Only the low byte counts: mode 49 gives '1'.
  const char mode_char = static_cast<char>(mode & 0xFF);
  if (!taxjur_fill_missing_points(s, p, j, mode_char) || !taxjur_prepare_points(s, p, j, mode_char)) return 0;
  begin_references(s);
  const bool chosen = taxjur_select(s, p, j);
  // Saves the references even when the selection returned false, which is passed on as 0.
  common_data_save(s, s.county_a, s.county_b, s.local_a, s.local_b, mode);
  return chosen ? 1 : 0;
}

}  // namespace taxengine
