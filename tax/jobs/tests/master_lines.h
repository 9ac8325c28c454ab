// newmast lines of a small tax data set, for the jobs that read the tax master files: a state
// with rates of 6.25 %, its counties at 1 % and its localities at 0.5 %, all dated 1 January 2000
// with prior rates from 1 January 1978 and administration code "1".
#pragma once

#include <string>
#include <vector>

#include "job_test_env.h"

namespace jobtests {

inline Line newmast(const std::string& state, char type) {
  Line l(200);
  l.at(1, state).at(3, std::string(1, type)).at(41, "000101").at(47, "06250").at(52, "06250").at(57, "00000");
  l.at(62, "780101").at(68, "000000000000000").at(92, "1");
  return l;
}
inline Line state_line(const std::string& state, const std::string& name) {
  return newmast(state, '1').at(11, name).at(37, "1100").at(83, "10000");
}
inline Line county_line(const std::string& state, const std::string& code, const std::string& name) {
  return newmast(state, '2').at(8, code).at(11, name).at(47, "01000").at(52, "01000").at(93, "CNTY01").at(99, "C");
}
inline Line local_line(const std::string& state, const std::string& zip, const std::string& geo,
                       const std::string& city, const std::string& county, bool duplicate = false) {
  Line l = newmast(state, '3').at(4, zip).at(9, geo).at(11, city).at(37, county).at(47, "00500").at(52, "00500");
  l.at(83, "1").at(93, "LOC001").at(99, "L");
  if (duplicate) l.at(40, "D");
  return l;
}

inline std::string lines_of(const std::vector<Line>& records) {
  std::string text;
  for (const Line& l : records) text += l.str() + "\n";
  return text;
}

}  // namespace jobtests
