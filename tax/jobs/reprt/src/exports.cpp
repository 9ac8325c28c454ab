// The exports of QLTREPRT.
#include "jobs/frame/job_library.h"
#include "report_jobs.h"
#include "platform/export.h"
#include "jobs/reprt/qltreprt.h"
#include "taxdata/version_text.h"

// Exposes the report jobs under C names, so callers need no C++ name mangling. Each job export
// hands its work to jobframe::run_job as a lambda and returns that call's result; the lambda holds
// the window by reference, which is valid because it is used within the call. The version export
// bypasses run_job and only fills the caller's buffer.
extern "C" API_EXPORT std::uint32_t TAX008(platform::HWND window) {
  return jobframe::run_job([&] { return qltreprt::run_tax008(window); });
}

extern "C" API_EXPORT std::uint32_t TAX022(platform::HWND window) {
  return jobframe::run_job([&] { return qltreprt::run_tax022(window); });
}

extern "C" API_EXPORT std::uint32_t TAX030(platform::HWND window) {
  return jobframe::run_job([&] { return qltreprt::run_tax030(window); });
}

extern "C" API_EXPORT std::uint32_t TAX032(platform::HWND window) {
  return jobframe::run_job([&] { return qltreprt::run_tax032(window); });
}

extern "C" API_EXPORT std::uint32_t TAX911(platform::HWND window) {
  return jobframe::run_job([&] { return qltreprt::run_tax911(window); });
}

extern "C" API_EXPORT std::uint32_t TAX931(platform::HWND window) {
  return jobframe::run_job([&] { return qltreprt::run_tax931(window); });
}

extern "C" API_EXPORT std::int32_t REPRTVERSIONINFO(char* buffer) { return taxdata::copy_version_text(buffer); }
