// A small tax data set for the demo program and the benchmark: QLTTAX.INI, the sequential files
// of QLTIN and the record files of QLTOUT (state, county and local tax masters; empty product,
// conversion and nexus files).
#pragma once

#include <string>
#include <vector>

namespace taxengine::sample {

struct Place {
  std::string zip;
  std::string city;
  std::string county_code;
  std::string county_name;
  float county_rate;
  float city_rate;
};

struct SampleState {
  int number;
  std::string code;  // two letters
  std::string zip_from;
  std::string zip_to;
  float state_rate;
  float max_rate;
  std::vector<Place> places;  // each a local record (geo code "00") and its county record
};

// Writes QLTTAX.INI into windows_dir and the data set below root: in/, out/, audit/ and temp/.
// False with the reason in error.
bool write_sample_data(const std::string& windows_dir, const std::string& root,
                       const std::vector<SampleState>& states, std::string& error);

}  // namespace taxengine::sample
