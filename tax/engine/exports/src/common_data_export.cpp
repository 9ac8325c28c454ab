// PROCESS_TAX010_COMMON_DATA: what the engine used for the last request, under the guard.
#include "common_data.h"
#include "export_call.h"
#include "platform/export.h"
#include "qlttax/qlttax.h"

using namespace taxengine;

// Packs the caller's pointers into a group of references and a group of plain outputs, then lets
// process_common_data work on the shared engine while the guard is held. An exception there gives
// the result 0 and a message in the error text; the empty handler writes no code to the caller.
extern "C" API_EXPORT uint8_t PROCESS_TAX010_COMMON_DATA(char** county_a, char** county_b, char** local_a,
                                                         char** local_b, char* state_row, char* working_flags,
                                                         int32_t* state_number, char* run_date, double* gross_amount,
                                                         char* state_letter, int32_t mode, uint8_t direction) {
  const CommonDataRefs refs{county_a, county_b, local_a, local_b};
  const CommonDataOut out{state_row, working_flags, state_number, run_date, gross_amount, state_letter};
  return guarded_call<uint8_t>([&] { return process_common_data(engine(), refs, out, mode, direction); }, [] {},
                               uint8_t{0});
}
