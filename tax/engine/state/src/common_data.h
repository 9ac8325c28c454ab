// The records, state row and working data that a caller fetches after a request.
#pragma once

#include <cstdint>

#include "engine_state.h"

namespace taxengine {

inline constexpr std::size_t kStateRowSize = 124;

// The four record references as the export passes them: the address of a pointer to each record.
struct CommonDataRefs {
  char** county_a;
  char** county_b;
  char** local_a;
  char** local_b;
};

struct CommonDataOut {
  char* state_row;      // 124 bytes
  char* working_flags;  // 36 bytes
  int32_t* state_number;
  char* run_date;       // 8 bytes
  double* gross_amount;
  char* state_letter;
};

// The dispatcher's save: mode '1' forgets the slots, any other copies the four records (a null
// record leaves its slot blank). 1.
uint8_t common_data_save(EngineState& s, const taxdata::TCTaxMst* county_a, const taxdata::TCTaxMst* county_b,
                         const taxdata::TLTaxMst* local_a, const taxdata::TLTaxMst* local_b, int32_t mode);

// The export: direction 1 saves from the references, direction 0 fetches (1 when records were
// handed out, else 0) and blanks the slots; any other direction does nothing and gives 0.
[[nodiscard]] uint8_t process_common_data(EngineState& s, const CommonDataRefs& refs, const CommonDataOut& out,
                                          int32_t mode, uint8_t direction);

}  // namespace taxengine
