// The NEXBASE exports that the product code conversion window uses: the company profiles for its
// company and location lists, and the conversion records. Bound by name at the first use and kept;
// tests hand in calls of their own.
#pragma once

#include <cstdint>
#include <string>

#include "taxdata/merchant_profile.h"
#include "taxdata/prodconv_data.h"

namespace reports {

struct ConversionCalls {
  uint16_t (*NIOOPEN)(int32_t mode);
  uint16_t (*NIOCLOSE)();
  uint16_t (*NIORNEXMERCH)(taxdata::merchant_profile* record, int32_t positioned, int32_t direction,
                           uint8_t* end_of_file, int32_t key);
  int32_t (*NEXBASE_IO_ERR)(char* text);
  uint16_t (*PCCOPEN)(int32_t mode);
  uint16_t (*PCCCLOSE)();
  uint16_t (*NIORPROD)(taxdata::prodconv_data* record, int32_t positioned, int32_t direction, uint8_t* end_of_file,
                       int32_t key);
  uint16_t (*NIOAPRODALIGNED)(taxdata::prodconv_data* record);
  uint16_t (*NIOUPRODALIGNED)(taxdata::prodconv_data* record, uint8_t* end_of_file);
  uint16_t (*NIODPRODALIGNED)(taxdata::prodconv_data* record, uint8_t* end_of_file);
};

inline constexpr const char* kNexbaseLibraryFile = "NEXBASE.so";

// NEXBASE.so's calls, or null when it cannot be loaded or lacks an export.
const ConversionCalls* BoundConversionCalls();

// The last NEXBASE error as the window appends it: the text of its 256-character buffer.
std::string LastNexbaseError(const ConversionCalls& calls);

// A status counts in its low byte only.
inline bool Succeeded(uint16_t status) { return (status & 0xFF) != 0; }

}  // namespace reports
