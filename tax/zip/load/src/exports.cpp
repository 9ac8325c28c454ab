// The exports of POSTLOAD.
#include <cstring>

#include "jobs/frame/job_library.h"
#include "load_jobs.h"
#include "platform/export.h"
#include "zip/load/postload.h"
#include "zip/io/version_text.h"

// Passes each exported job on to its postload function through jobframe::run_job, which receives
// the call as a lambda; the info export only copies a text.
extern "C" API_EXPORT std::uint32_t ZIP010(platform::HWND window) {
  return jobframe::run_job([&] { return postload::run_zip010(window); });
}

extern "C" API_EXPORT std::uint32_t ZIP040(platform::HWND window) {
  return jobframe::run_job([&] { return postload::run_zip040(window); });
}

extern "C" API_EXPORT std::uint32_t ZIP080(platform::HWND window) {
  return jobframe::run_job([&] { return postload::run_zip080(window); });
}

extern "C" API_EXPORT std::int32_t POSTLOADINFO(char* buffer) {
  if (buffer == nullptr) return 0;
  // Built on the first call and kept. No size is passed, so the caller's buffer must hold the
  // whole text and its NUL.
  static const std::string text = zipio::zip_version_text(__DATE__, __TIME__);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 1;
}
