// Texts that several parts of the conversion window share.
#pragma once

#include <string>

#include "reports/conversion_calls.h"

namespace reports {

// The run-time error of a missing NEXBASE: number 53 and the library's name. number_blank puts
// the blank that a number converted with its sign place has before it.
inline std::string MissingLibraryText(bool number_blank) {
  return std::string("ERROR: ") + (number_blank ? " " : "") + "53 File not found\r\nProbably missing " +
         kNexbaseLibraryFile;
}

inline constexpr const char* kSaveBeforeLoading =
    "The current set of user codes have changed. \r\nSave changes before loading a new set ?";

}  // namespace reports
