// The company master records of the nexus database, read along key 5 (master flag, then company
// ID) through NEXBASE, for the report form's two dialogs: the company IDs of the picker and the
// business locations of the TAX032 dialog. The database is opened and closed around the reads, so
// nothing stays open while a dialog waits for its user.
#pragma once

#include <functional>
#include <string>

#include "shell/company_ids.h"
#include "taxdata/merchant_profile.h"

namespace reports {

// NEXBASE's calls, or null with the loader's reason; tests give calls of their own.
using NexbaseSource = const shell::NexbaseCalls* (*)(std::string* why);

inline constexpr const char* kProfileOpenFailed = "Unable to open company profile file !";
inline constexpr const char* kProfileCloseFailed = "Unable to close company profile file !";

// Hands every company master record to each, in key order. The message to show, or empty: a
// database that does not open is neither read nor closed (the open failure, with the loader's
// reason when NEXBASE is missing); a failed close replaces nothing read so far.
std::string ReadCompanyMasters(NexbaseSource nexbase, const std::function<void(const taxdata::merchant_profile&)>& each);

}  // namespace reports
