// The exports of POSTLIST.
#include <cstring>

#include "jobs/frame/job_library.h"
#include "list_jobs.h"
#include "platform/export.h"
#include "zip/list/postlist.h"
#include "zip/io/version_text.h"

// Wraps each report job in the job library's runner and hands its result back to the caller,
// beside an export that copies out the version text.
extern "C" API_EXPORT std::uint32_t ZIP050(platform::HWND window) {
  return jobframe::run_job([&] { return postlist::run_zip050(window); });
}

extern "C" API_EXPORT std::uint32_t ZIP055(platform::HWND window) {
  return jobframe::run_job([&] { return postlist::run_zip055(window); });
}

extern "C" API_EXPORT std::uint32_t ZIP070(platform::HWND window) {
  return jobframe::run_job([&] { return postlist::run_zip070(window); });
}

extern "C" API_EXPORT std::int32_t POSTLISTINFO(char* buffer) {
  if (buffer == nullptr) return 0;
  static const std::string text = zipio::zip_version_text(__DATE__, __TIME__);
  // The extra byte is the NUL; the text is built on the first call and reused.
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 1;
}
