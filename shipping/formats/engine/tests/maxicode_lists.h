// MaxiCode data lists as the UPS label module builds them: fourteen NUL-ended texts and one more
// NUL.
#pragma once

#include <string>

inline std::string maxicode_list(std::initializer_list<const char*> items) {
  std::string list;
  for (const char* item : items) list.append(item).push_back('\0');
  list.push_back('\0');
  return list;
}

inline const std::string kUsList = maxicode_list({"841706672", "840", "001", "1Z12345E", "UPSN", "12345E", "089", " ",
                                                  "1/1", "10", "Y", " ", "ATLANTA", "GA"});
inline const std::string kCanadianList = maxicode_list({"K1A0B1", "124", "066", "1Z12345E", "UPSN", "12345E", "089",
                                                        " ", "2/3", "4", "Y", " ", "OTTAWA", "ON"});

// The structured message the engine writes for kUsList on DPL, SBPL and EXCL.
inline const std::string kUsMessage =
    "[)>\x1e" "01\x1d" "96841706672\x1d" "840\x1d" "001\x1d" "1Z12345E\x1d" "UPSN\x1d" "12345E\x1d" "089\x1d"
    "\x1d" "1/1\x1d" "10\x1d" "Y\x1d" "\x1d" "ATLANTA\x1d" "GA\x1e\x04";
inline const std::string kCanadianMessage =
    "[)>\x1e" "01\x1d" "96K1A0B1\x1d" "124\x1d" "066\x1d" "1Z12345E\x1d" "UPSN\x1d" "12345E\x1d" "089\x1d"
    "\x1d" "2/3\x1d" "4\x1d" "Y\x1d" "\x1d" "OTTAWA\x1d" "ON\x1e\x04";
