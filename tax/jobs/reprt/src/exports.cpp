// The exports of QLTREPRT.
#include <cstring>

#include "jobframe/job_library.h"
#include "report_jobs.h"
#include "platform/export.h"
#include "qltreprt/qltreprt.h"
#include "taxdata/version_text.h"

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

extern "C" API_EXPORT std::int32_t REPRTVERSIONINFO(char* buffer) {
  if (buffer == nullptr) return 0;
  const std::string& text = taxdata::version_text();
  const std::size_t n = text.size() < taxdata::kVersionTextMax ? text.size() : taxdata::kVersionTextMax;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return 1;
}
