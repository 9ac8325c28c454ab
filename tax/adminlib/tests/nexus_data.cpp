// The two companies of the loaded-library tests.
#include "nexus_data.h"

namespace adminlib::testing {

using namespace taxdata::testing;

// Each company gets two profiles, four state records, three local records and three conversions,
// so the totals are 4, 8, 6 and 6. BETA is put in before ACME, so the order of insertion differs
// from the order of the names, and a walk along a key that starts with the company can be told
// from one in order of storage.
NexusData two_companies() {
  NexusData d;
  for (const char* company : {"BETA", "ACME"}) {
    auto hq = profile(company, "HQ", true);
    set_text(hq.state, "05");
    auto west = profile(company, "WEST", false);
    set_text(west.state, "06");
    d.profiles.insert(d.profiles.end(), {hq, west});
    d.state_nexus.insert(d.state_nexus.end(),
                         {state_nexus(company, "05", "HQ", "01"), state_nexus(company, "06", "HQ", "01"),
                          state_nexus(company, "05", "WEST", "04"), state_nexus(company, "06", "WEST", "02")});
    d.local_nexus.insert(d.local_nexus.end(),
                         {local_nexus(company, "05", '3', "OAKLAND", "HQ"), local_nexus(company, "05", '3', "FRESNO", "WEST"),
                          local_nexus(company, "06", '2', "DENVER", "WEST")});
    d.conversions.insert(d.conversions.end(),
                         {conversion(company, "", "A100", "A199", "11111"), conversion(company, "HQ", "A100", "", "22222"),
                          conversion(company, "HQ", "B100", "", "11111")});
  }
  return d;
}

}  // namespace adminlib::testing
