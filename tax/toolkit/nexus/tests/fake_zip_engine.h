// A zip engine in memory for the form's tests: the answer and completion code to give, the open
// status, a missing library on demand, and what was asked of it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "nexus/zip_engine.h"

namespace nexus::testing {

// An answer entry from its fields, each blank-padded.
inline ZipAnswerEntry Entry(std::string_view state, std::string_view zip, std::string_view range_end,
                            std::string_view geo, std::string_view city, std::string_view county_code = "",
                            std::string_view county_name = "", char outside = ' ', std::string_view ext_low = "",
                            std::string_view ext_high = "") {
  ZipAnswerEntry e;
  std::memset(&e, ' ', sizeof e);
  const auto put = [](char* field, std::size_t width, std::string_view text) {
    std::memcpy(field, text.data(), text.size() < width ? text.size() : width);
  };
  put(e.state, 2, state);
  put(e.zip, 5, zip);
  put(e.range_end, 5, range_end);
  put(e.geo, 2, geo);
  put(e.ext_low, 4, ext_low);
  put(e.ext_high, 4, ext_high);
  put(e.city, 26, city);
  put(e.county_code, 3, county_code);
  put(e.county_name, 26, county_name);
  e.outside_city_limits = outside;
  return e;
}

class FakeZipEngine : public ZipEngine {
 public:
  bool Bound(std::string* why) override {
    if (library_missing && why) *why = "53  File not found";
    return !library_missing;
  }
  uint8_t Open(int32_t function_code) override {
    ++opens;
    open_codes.push_back(function_code);
    open = true;
    return open_status;
  }
  void Lookup(const ZipSearchRec& request, int32_t& completion_code, ZipAnswer& answer) override {
    EXPECT_TRUE(open) << "a lookup on a closed engine";
    requests.push_back(request);
    answer.fill('#');  // what the engine does not write must not be read
    std::memset(answer.data(), ' ', kZipAnswerSize);
    for (std::size_t i = 0; i < entries.size() && i < kZipMaxMatches; ++i)
      std::memcpy(answer.data() + i * sizeof(ZipAnswerEntry), &entries[i], sizeof(ZipAnswerEntry));
    completion_code = completion;
  }
  void Close() override {
    ++closes;
    open = false;
  }
  std::string LastError() override { return error; }

  std::string Request(std::size_t i) const {
    return std::string(reinterpret_cast<const char*>(&requests.at(i)), sizeof(ZipSearchRec));
  }

  bool library_missing = false;
  uint8_t open_status = 0;
  int32_t completion = 0;
  std::vector<ZipAnswerEntry> entries;
  std::string error = "No I/O Error";

  int opens = 0;
  int closes = 0;
  bool open = false;
  std::vector<int32_t> open_codes;
  std::vector<ZipSearchRec> requests;
};

}  // namespace nexus::testing
