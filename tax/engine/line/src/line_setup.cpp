// Set-up of a tax request and the checks of its line.
#include "line_setup.h"

#include <cstring>

#include "taxdata/field.h"
#include "levels.h"

namespace taxengine {
namespace {

// Brings a request into a known state before rates are looked up. The set-up clears earlier
// results, the letter rule makes six level letters agree, and the line check points the two
// jurisdictions at their records, then validates type, dates and letters. The stages write to the
// parameter block and the engine state directly, so later steps see the replaced values and not
// the caller's.
constexpr int32_t kBadLetterCode = 21;

// State to secondary city: the letters the uniform rule looks at.
constexpr Level kUniformLevels[] = {Level::state,     Level::county,     Level::city,
                                    Level::sec_state, Level::sec_county, Level::sec_city};

// After the state letter, in the order they are checked.
constexpr Level kOtherLetters[] = {Level::county,     Level::city,     Level::sec_state,
                                   Level::sec_county, Level::sec_city, Level::district};

bool valid_letter(char c) { return c == 'C' || c == 'R' || c == 'S' || c == 'U' || c == 'V'; }

bool any_override_amount(const Tax010Parm& p) {
  // Any value other than 0 counts, a negative one included.
  for (Level l : kAllLevels)
    if (override_amount(p, l) != 0.0) return true;
  return false;
}

template <std::size_t N>
bool differs(const char (&secondary)[N], const char (&primary)[N]) {
  // A blank secondary field means the same place as the primary, not a different one. The
  // comparison covers the full width, padding included.
  return !taxdata::field_is_blank(secondary) && std::memcmp(secondary, primary, N) != 0;
}

}  // namespace

void tax010_setup_tax(EngineState& s, Tax010Parm& p) {
  s.flags = WorkingFlags{};
  s.line_state = 0;
  p.return_code = 0;
  for (int i = 0; i < 12; ++i) p.level_code[i] = 0;
  for (int i = 0; i < 8; ++i) {
    p.level_tax[i] = 0.0;
    p.level_rate[i] = 0.0f;
  }
  // 0.4 is kept and sets the flag; 0, 1.0 and 40 all end as 1.0 with the flag left clear.
  if (p.basis_percent > 0.0f && p.basis_percent < 1.0f)
    s.flags.partial_basis = 1;
  else
    p.basis_percent = 1.0f;
}

void tax010_uniform_letters(Tax010Parm& p, int32_t mode, JurisBlock& j) {
  char applied = ' ';
  // The order of the letters is their precedence: with 'V' on the county and 'R' on the city, all
  // six become 'V'.
  for (char wanted : {'C', 'V', 'R'}) {
    for (Level l : kUniformLevels)
      if (level_type(p, l) == wanted) applied = wanted;
    if (applied != ' ') break;
  }
  // Letters such as 'S', 'U' and blank do not spread, so the levels may still differ after this.
  if (applied == ' ') return;
  for (Level l : kUniformLevels) level_type(p, l) = applied;
  if (mode == QLT_MODE_BLANK || mode == QLT_MODE_TAX) return;
  if (applied == 'V') j.use_code = 'S';
  if (applied == 'R') j.use_code = 'R';
}

bool tax010_check_line(EngineState& s, Tax010Parm& p) {
  const int from = static_cast<int>(Point::ship_from);
  const int to = static_cast<int>(Point::ship_to);
  // These point at records held by the engine state and are set before any check, so they are
  // valid even when the line is refused.
  s.county_a = &s.county[from];
  s.local_a = &s.local[from];
  s.county_b = &s.county[to];
  s.local_b = &s.local[to];

  if (p.calc_type == ' ') p.calc_type = 'G';
  switch (p.calc_type) {
    case 'G':
      // Freight alone is enough to go on, and negative amounts pass.
      if (p.gross_amount == 0.0 && p.freight_amount == 0.0) {
        p.return_code = QLT_RC_NO_GROSS;
        return false;
      }
      break;
    case 'T':
      if (p.tax_amount == 0.0) {
        p.return_code = QLT_RC_NO_TAX;
        return false;
      }
      break;
    case 'E':
      if (!any_override_amount(p)) {
        p.return_code = QLT_RC_NO_OVERRIDE;
        return false;
      }
      p.credit_flag = 1;
      break;
    default:
      p.return_code = QLT_RC_BAD_CALC_TYPE;
      return false;
  }

  if (!taxdata::field_is_date(p.invoice_date)) {
    // This code is a notice and not a refusal: the function can still return true, so the result
    // and not the code tells whether to stop.
    p.return_code = QLT_RC_DATE_REPLACED;
    std::memcpy(p.invoice_date, s.run_date, sizeof p.invoice_date);
  }
  if (!taxdata::field_is_date(p.fiscal_date)) std::memcpy(p.fiscal_date, s.run_date, sizeof p.fiscal_date);
  // Falls back on the invoice date, which must have been repaired by now.
  if (!taxdata::field_is_date(p.delivery_date)) std::memcpy(p.delivery_date, p.invoice_date, sizeof p.delivery_date);

  // The state letter is settled first because the other levels fall back on it. A state 'X' gets
  // code 21 and becomes 'S', and a blank county then becomes 'S' with no code.
  char& state = level_type(p, Level::state);
  if (state == ' ') {
    state = 'S';
  } else if (!valid_letter(state)) {
    set_level_code(p, Level::state, kBadLetterCode);
    state = 'S';
  }
  for (Level l : kOtherLetters) {
    char& letter = level_type(p, l);
    if (letter == ' ') {
      letter = state;
    } else if (!valid_letter(letter)) {
      set_level_code(p, l, kBadLetterCode);
      letter = state;
    }
  }
  return true;
}

void tax010_secondary_differs(const Tax010Parm& p, bool& city, bool& county) {
  const bool zip_differs = differs(p.sec_zip_code, p.zip_code);
  const bool geo_differs = differs(p.sec_geo_code, p.geo_code);
  // A different zip or geo code is enough to make the city differ, even when the names match.
  city = zip_differs || geo_differs || differs(p.sec_city_name, p.city_name);
  county = differs(p.sec_county_code, p.county_code) || differs(p.sec_county_name, p.county_name);
}

}  // namespace taxengine
