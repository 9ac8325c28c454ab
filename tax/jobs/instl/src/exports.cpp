// The exports of QLTINSTL.
#include "jobs/frame/job_library.h"
#include "jobs.h"
#include "platform/export.h"
#include "jobs/instl/qltinstl.h"
#include "taxdata/version_text.h"

// Gives the jobs their C entry points. Each job export wraps its run in a lambda for run_job and
// returns the result that comes back, while the version export calls copy_version_text directly
// and so does not pass through run_job.
extern "C" API_EXPORT std::uint32_t TAX006(platform::HWND window) {
  return jobframe::run_job([&] { return qltinstl::run_tax006(window); });
}

extern "C" API_EXPORT std::uint32_t TAX007(platform::HWND window) {
  return jobframe::run_job([&] { return qltinstl::run_tax007(window); });
}

extern "C" API_EXPORT std::uint32_t TAX020(platform::HWND window) {
  return jobframe::run_job([&] { return qltinstl::run_tax020(window); });
}

extern "C" API_EXPORT std::uint32_t TAX021(platform::HWND window) {
  return jobframe::run_job([&] { return qltinstl::run_tax021(window); });
}

extern "C" API_EXPORT std::uint32_t TAX025(platform::HWND window) {
  return jobframe::run_job([&] { return qltinstl::run_tax025(window); });
}

extern "C" API_EXPORT std::int32_t INSTLVERSIONINFO(char* buffer) { return taxdata::copy_version_text(buffer); }
