// A small nexus database for the tests of the loaded library: two companies, ACME and BETA, of
// two business locations each (HQ in state 05, WEST in 06), with their profiles, state nexus and
// local nexus records and conversion records.
#pragma once

#include <string>
#include <vector>

#include "taxdata/testing/fixture_builder.h"

namespace adminlib::testing {

struct NexusData {
  std::vector<taxdata::merchant_profile> profiles;
  std::vector<taxdata::stnexus> state_nexus;
  std::vector<taxdata::loclnexus> local_nexus;
  std::vector<taxdata::prodconv_data> conversions;
};

NexusData two_companies();

template <typename Record>
std::string bytes_of(const Record& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

}  // namespace adminlib::testing
