// Final taxes, bases, exempt amounts and codes of a line.
#include "line_results.h"

#include <cstring>

#include "taxdata/field.h"
#include "levels.h"
#include "round5.h"

namespace taxengine {
namespace {

// Settles what a line reports once its taxes are computed. The stages run in a fixed order on the
// parameter block and the shared work area: the city level is moved in state 52, untaxed levels
// are cleared and overrides put in, taxes are rounded, and bases and exempt amounts are derived
// from the rounded taxes. The codes come last, because they depend on the overrides and not-taxed
// flags as the move left them.
constexpr int kCanada = 52;
constexpr int32_t kNotTaxedCode = 33;
constexpr int32_t kNoNexusCode = 63;

template <std::size_t N>
void blank(char (&field)[N]) {
  std::memset(field, ' ', N);
}

// In state 52 the local record's tax is the province's: the city level becomes the county level.
void city_becomes_county(EngineState& s, Tax010Parm& p) {
  CalcWork& w = s.work;
  // Each county value is overwritten before its city source is cleared; the two groups of
  // statements cannot be swapped.
  level_not_taxed(p, Level::county) = level_not_taxed(p, Level::city);
  level_not_taxed(p, Level::city) = 0;
  set_level_rate(p, Level::county, level_rate(p, Level::city));
  set_level_tax(p, Level::county, level_tax(p, Level::city));
  set_level_code(p, Level::county, level_code(p, Level::city));
  w.basis_of(Level::county) = w.basis_of(Level::city);
  set_level_rate(p, Level::city, 0.0f);
  set_level_tax(p, Level::city, 0.0);
  set_level_code(p, Level::city, 0);
  w.basis_of(Level::city) = 0.0;
  // Overrides move only when the city has one, so a county override survives a city without any.
  if (override_amount(p, Level::city) != 0.0) {
    set_override_amount(p, Level::county, override_amount(p, Level::city));
    set_override_amount(p, Level::city, 0.0);
  }
  if (override_percent(p, Level::city) != 0.0f) {
    set_override_percent(p, Level::county, override_percent(p, Level::city));
    set_override_percent(p, Level::city, 0.0f);
  }
  std::memcpy(p.reason_code[QLT_CERT_COUNTY], p.reason_code[QLT_CERT_CITY], 2);
  std::memcpy(p.exempt_cert[QLT_CERT_COUNTY], p.exempt_cert[QLT_CERT_CITY], 25);
  std::memcpy(p.county_name, p.city_name, 26);
  blank(p.city_name);
  blank(p.reason_code[QLT_CERT_CITY]);
  blank(p.exempt_cert[QLT_CERT_CITY]);
  if (std::memcmp(p.geo_code, "00", 2) == 0) blank(p.geo_code);
  p.line_flags[5] = p.line_flags[6];
  p.line_flags[9] = p.line_flags[10];
  p.line_flags[6] = p.line_flags[10] = ' ';
}

// Levels not taxed lose their tax and basis; the others take their override amounts as tax.
void not_taxed_and_overrides(EngineState& s, Tax010Parm& p) {
  CalcWork& w = s.work;
  // Returns before the overrides are looked at, so an override amount cannot bring tax back to a
  // wholly untaxed line.
  if (p.no_tax_all) {
    for (Level l : kAllLevels) {
      w.basis_of(l) = 0.0;
      set_level_tax(p, l, 0.0);
      set_level_code(p, l, kNotTaxedCode);
    }
    return;
  }
  for (Level l : kAllLevels) {
    if (!level_not_taxed(p, l)) continue;
    w.basis_of(l) = 0.0;
    set_level_tax(p, l, 0.0);
    // A no-nexus code already set says why the level is untaxed and is not replaced.
    if (l != Level::federal && level_code(p, l) != kNoNexusCode) set_level_code(p, l, kNotTaxedCode);
  }
  // Zero means no override, so an override cannot force a tax to 0. This runs before the rounding,
  // which therefore covers override amounts too.
  for (Level l : kAllLevels)
    if (!level_not_taxed(p, l) && override_amount(p, l) != 0.0) set_level_tax(p, l, override_amount(p, l));
}

bool has_override(const Tax010Parm& p, Level l) { return override_amount(p, l) != 0.0 || override_percent(p, l) != 0.0f; }

// A certificate clears the codes of its levels, unless a level has an override or is not taxed.
void certificate_codes(EngineState& s, Tax010Parm& p) {
  const CalcWork& w = s.work;
  auto clear = [&](Level l) {
    if (!has_override(p, l) && !level_not_taxed(p, l)) set_level_code(p, l, 0);
  };
  if (w.cert_state) clear(Level::state), clear(Level::sec_state);
  if (w.cert_county) clear(Level::county), clear(Level::sec_county);
  if (w.cert_city) {
    clear(Level::city), clear(Level::sec_city);
    // In state 52 the county level may hold the moved city, so the city certificate covers it as
    // well.
    if (s.line_state == kCanada) clear(Level::county);
  }
}

}  // namespace

void finish_levels(EngineState& s, Tax010Parm& p, int32_t saved_items) {
  CalcWork& w = s.work;
  const bool canada = s.line_state == kCanada;
  if (canada && s.flags.a_local_found) city_becomes_county(s, p);
  not_taxed_and_overrides(s, p);
  p.item_count = saved_items;
  // Taken before rounding: a tax of 0.004 is not marked as zero here, although it rounds to 0.00
  // below.
  for (Level l : kAllLevels) w.zero_tax[level_index(l)] = level_tax(p, l) == 0.0;
  if (p.rounding_flag != 'N')
    for (Level l : kAllLevels) set_level_tax(p, l, round2(level_tax(p, l)));

  // Type 'E' has its basis and exempt amounts already, derived from the override taxes, and they
  // must not be overwritten.
  if (p.calc_type != 'E') {
    for (Level l : kAllLevels) {
      // A level without tax gets no basis, which makes the whole taxable amount exempt. With
      // 100.00 taxable, a basis of 80.00 leaves 20.00 exempt.
      const double basis = level_tax(p, l) == 0.0 ? 0.0 : w.basis_of(l);
      set_basis_amount(p, l, basis);
      set_exempt_amount(p, l, w.taxable - basis);
    }
    if (canada) {
      // Without this, these levels would each report the full taxable amount as exempt.
      for (Level l : {Level::city, Level::sec_state, Level::sec_county, Level::sec_city, Level::district}) {
        set_basis_amount(p, l, 0.0);
        set_exempt_amount(p, l, 0.0);
      }
    }
  }
  certificate_codes(s, p);
  // The not-taxed code is dropped for these two levels when their own flag caused it; one that
  // came from the whole-line flag stays.
  for (Level l : {Level::federal, Level::district})
    if (level_code(p, l) == kNotTaxedCode && level_not_taxed(p, l)) set_level_code(p, l, 0);
}

}  // namespace taxengine
