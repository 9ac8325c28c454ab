// Zip data for the load job tests: the state table, load lines, and the zip master and county
// file read back through the zip layer.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "zip/io/testing/zip_fixture.h"
#include "zip/io/testing/zip_job_env.h"
#include "zip/io/zipiodb.h"

namespace postload::testing {

using zipio::testing::Line;

inline const char* kStates = "06CACALIFORNIA\n34NJNEW JERSEY\n36NYNEW YORK\n52CNCANADA\n";

// A "zipseq" line: state, ZIP, geo, city and county; the other fields blank.
inline std::string load_line(const std::string& state, const std::string& zip, const std::string& geo,
                             const std::string& city, const std::string& county) {
  return Line(60).at(0, "A").at(1, state).at(3, zip).at(8, geo).at(20, city).at(46, county).str() + "\n";
}

// The zip master's records along key 0, each as its state, ZIP, geo and city, trailing blanks cut.
inline std::vector<std::string> master_records() {
  std::vector<std::string> out;
  if (!zipio::zipiodb_open_zip('r')) return {"(zipindx does not open)"};
  zipio::ZipMasterRec r;
  std::memset(&r, ' ', sizeof r);
  bool end = false;
  for (auto how = zipio::ZipRead::start; zipio::zipiodb_read_zip(r, zipio::kZipKey, how, end);
       how = zipio::ZipRead::next) {
    std::string text = std::string(r.state_code, 9) + " " + std::string(r.city, sizeof r.city);
    text.erase(text.find_last_not_of(' ') + 1);
    out.push_back(text);
  }
  zipio::zipiodb_close_zip();
  return out;
}

inline std::vector<std::string> county_records() {
  std::vector<std::string> out;
  if (!zipio::zipiodb_open_county('r')) return {"(cntyind does not open)"};
  zipio::CountyRec r;
  std::memset(&r, ' ', sizeof r);
  bool end = false;
  for (auto how = zipio::ZipRead::start; zipio::zipiodb_read_county(r, how, end); how = zipio::ZipRead::next) {
    std::string text(r.state_code, 31);
    text.erase(text.find_last_not_of(' ') + 1);
    out.push_back(text);
  }
  zipio::zipiodb_close_county();
  return out;
}

// A zip master and county file of one record each, as an earlier load left them.
inline bool write_old_files() {
  return zipio::testing::write_zip_record_files({zipio::testing::zip_line("36 10001 01 061 OLD TOWN")},
                                                {zipio::testing::county_line("36 061 OLD COUNTY")});
}

}  // namespace postload::testing
