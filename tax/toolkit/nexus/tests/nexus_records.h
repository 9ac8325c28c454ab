// Nexus records made from short texts, blank-padded as the files hold them, and a jurisdiction
// table of numbered counties, for the model and widget tests alike.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "nexus/profile_fields.h"
#include "taxdata/loclnexus.h"
#include "taxdata/stnexus.h"

namespace nexus::testing {

inline taxdata::stnexus StateNexus(const std::string& company, const std::string& state, const std::string& code,
                                   const std::string& location = "HQ") {
  taxdata::stnexus r;
  std::memset(&r, ' ', sizeof r);
  FieldOf(r.company_id).Set(company);
  FieldOf(r.state).Set(state);
  FieldOf(r.business_location).Set(location);
  FieldOf(r.nexus_type).Set(code);
  return r;
}

inline taxdata::loclnexus LocalNexus(const std::string& company, const std::string& state, char kind,
                                     const std::string& name, const std::string& location = "HQ") {
  taxdata::loclnexus r;
  std::memset(&r, ' ', sizeof r);
  FieldOf(r.company_id).Set(company);
  FieldOf(r.state).Set(state);
  r.level = kind;
  FieldOf(r.name).Set(name);
  FieldOf(r.business_location).Set(location);
  return r;
}

inline std::string Name(const taxdata::loclnexus& r) { return std::string(Trimmed(std::string_view(r.name, 26))); }

// txnexadm lines of California counties "COUNTY 00" on, enough to page through.
inline std::string NumberedCounties(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "00052COUNTY %02d\n", i);
    lines += line;
  }
  return lines;
}

}  // namespace nexus::testing
