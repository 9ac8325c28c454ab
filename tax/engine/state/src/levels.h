// The eight taxing levels and the three orders in which the parameter block's arrays list them.
//
// Every per-level field of Tax010Parm is reached through the accessors here, so that no code
// indexes an array in the wrong order. The block is packed, so its doubles and floats are read
// and written by value; one-byte fields are handed out by reference.
#pragma once

#include <cstdint>

#include "qlttax/parameter_block.h"

namespace taxengine {

enum class Level { federal, state, county, city, sec_state, sec_county, sec_city, district };

inline constexpr Level kAllLevels[] = {Level::federal,    Level::state,    Level::county,
                                       Level::city,       Level::sec_state, Level::sec_county,
                                       Level::sec_city,   Level::district};

// The levels in the order of the override pairs, level_not_taxed, level_tax and level_rate.
inline constexpr Level kTaxOrder[] = {Level::federal,    Level::state,    Level::county,
                                      Level::city,       Level::sec_county, Level::sec_city,
                                      Level::sec_state,  Level::district};

// level_type, level_exempt, level_code, basis_amount.
constexpr int level_index(Level level) { return static_cast<int>(level); }

// exempt_amount.
constexpr int exempt_index(Level level) {
  switch (level) {
    case Level::federal: return QLT_EXEMPT_FEDERAL;
    case Level::state: return QLT_EXEMPT_STATE;
    case Level::county: return QLT_EXEMPT_COUNTY;
    case Level::city: return QLT_EXEMPT_CITY;
    case Level::district: return QLT_EXEMPT_DISTRICT;
    case Level::sec_state: return QLT_EXEMPT_SEC_STATE;
    case Level::sec_county: return QLT_EXEMPT_SEC_COUNTY;
    case Level::sec_city: return QLT_EXEMPT_SEC_CITY;
  }
  return 0;
}

// The override pairs, level_not_taxed, level_tax, level_rate.
constexpr int tax_index(Level level) {
  switch (level) {
    case Level::federal: return QLT_TAX_FEDERAL;
    case Level::state: return QLT_TAX_STATE;
    case Level::county: return QLT_TAX_COUNTY;
    case Level::city: return QLT_TAX_CITY;
    case Level::sec_county: return QLT_TAX_SEC_COUNTY;
    case Level::sec_city: return QLT_TAX_SEC_CITY;
    case Level::sec_state: return QLT_TAX_SEC_STATE;
    case Level::district: return QLT_TAX_DISTRICT;
  }
  return 0;
}

inline char& level_type(Tax010Parm& p, Level l) { return p.level_type[level_index(l)]; }
inline uint8_t& level_exempt(Tax010Parm& p, Level l) { return p.level_exempt[level_index(l)]; }
inline uint8_t& level_not_taxed(Tax010Parm& p, Level l) { return p.level_not_taxed[tax_index(l)]; }

inline int32_t level_code(const Tax010Parm& p, Level l) { return p.level_code[level_index(l)]; }
inline void set_level_code(Tax010Parm& p, Level l, int32_t v) { p.level_code[level_index(l)] = v; }

inline double exempt_amount(const Tax010Parm& p, Level l) { return p.exempt_amount[exempt_index(l)]; }
inline void set_exempt_amount(Tax010Parm& p, Level l, double v) { p.exempt_amount[exempt_index(l)] = v; }

inline double basis_amount(const Tax010Parm& p, Level l) { return p.basis_amount[level_index(l)]; }
inline void set_basis_amount(Tax010Parm& p, Level l, double v) { p.basis_amount[level_index(l)] = v; }

inline double level_tax(const Tax010Parm& p, Level l) { return p.level_tax[tax_index(l)]; }
inline void set_level_tax(Tax010Parm& p, Level l, double v) { p.level_tax[tax_index(l)] = v; }

inline float level_rate(const Tax010Parm& p, Level l) { return p.level_rate[tax_index(l)]; }
inline void set_level_rate(Tax010Parm& p, Level l, float v) { p.level_rate[tax_index(l)] = v; }

inline double override_amount(const Tax010Parm& p, Level l) {
  return l == Level::district ? p.district_override_amount : p.override_pair[tax_index(l)].amount;
}
inline void set_override_amount(Tax010Parm& p, Level l, double v) {
  if (l == Level::district)
    p.district_override_amount = v;
  else
    p.override_pair[tax_index(l)].amount = v;
}
inline float override_percent(const Tax010Parm& p, Level l) {
  return l == Level::district ? p.district_override_percent : p.override_pair[tax_index(l)].percent;
}
inline void set_override_percent(Tax010Parm& p, Level l, float v) {
  if (l == Level::district)
    p.district_override_percent = v;
  else
    p.override_pair[tax_index(l)].percent = v;
}

}  // namespace taxengine
