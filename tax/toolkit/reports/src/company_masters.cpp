/*
 * Walks the company profiles through the NEXBASE calls and hands the records flagged as masters to
 * a callback, one at a time. The result is empty on success and otherwise a message to show; the
 * callback may already have received records when closing the file fails.
 */
#include "reports/company_masters.h"

#include <cstring>

#include "shell/status.h"

namespace reports {
namespace {

constexpr int32_t kUpdateMode = 'o';
constexpr int32_t kMasterFlagKey = 5;

}  // namespace

std::string ReadCompanyMasters(NexbaseSource nexbase,
                               const std::function<void(const taxdata::merchant_profile&)>& each) {
  std::string why;
  const shell::NexbaseCalls* calls = nexbase(&why);
  if (calls == nullptr) return std::string(kProfileOpenFailed) + shell::kCrLf + why;
  if (calls->NIOOPEN(kUpdateMode) == 0) return kProfileOpenFailed;

  // An empty record starts the read at the first record of the key.
  taxdata::merchant_profile record;
  std::memset(&record, ' ', sizeof record);
  while (true) {
    uint8_t end_of_file = 0;
    const uint16_t read = calls->NIORNEXMERCH(&record, 1, 0, &end_of_file, kMasterFlagKey);
    // A status of 0 ends the walk just as the end of the file does, and the file is closed after
    // either.
    if (read == 0 || end_of_file != 0) break;
    if (record.master_flag == 'Y') each(record);
  }
  if (calls->NIOCLOSE() == 0) return kProfileCloseFailed;
  return {};
}

}  // namespace reports
