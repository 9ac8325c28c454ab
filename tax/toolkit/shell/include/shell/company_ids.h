// The company IDs of the company master records of the nexus database, read through NEXBASE.
//
// NEXBASE is bound by name at the first call and stays loaded; tests hand in calls of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/shell_state.h"
#include "shell/status.h"
#include "taxdata/merchant_profile.h"

namespace shell {

// The exports used, with the argument and result widths the library gives them (a character
// argument travels as a 32-bit value; statuses are 16 bits, counted in their low bits only).
struct NexbaseCalls {
  uint16_t (*NIOOPEN)(int32_t mode);
  uint16_t (*NIOCLOSE)();
  uint16_t (*NIORNEXMERCH)(taxdata::merchant_profile* record, int32_t positioned, int32_t direction,
                           uint8_t* end_of_file, int32_t key);
  int32_t (*NEXBASE_IO_ERR)(char* text);
};

// The calls of NEXBASE.so, bound once; nothing when it cannot be loaded or lacks an export,
// with the reason in why.
const NexbaseCalls* BoundNexbase(std::string* why);

// Appends the 20-character IDs (trailing blanks kept) to ids: kSuccess, or kFailure with the
// message in ErrorMessage. A database without a company master record shows its own box (no
// owner, the program's title) and gives kFailure with MessageStyle 64.
Status LoadCompanyIDs(ShellState& state, std::vector<std::string>& ids);
Status LoadCompanyIDs(ShellState& state, std::vector<std::string>& ids, const NexbaseCalls& nexbase);

// Where a form's company list comes from: LoadCompanyIDs unless a test gives another.
using CompanyIdSource = Status (*)(ShellState& state, std::vector<std::string>& ids);
CompanyIdSource NexbaseCompanyIds();

}  // namespace shell
