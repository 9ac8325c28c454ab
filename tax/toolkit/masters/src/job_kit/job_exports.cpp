#include "masters/job_kit/job_exports.h"

#include "shell/bound_export.h"

namespace job_kit {

std::optional<uint32_t> BoundJobExports::Run(const char* library, const char* job, platform::HWND window) {
  auto* run = shell::BoundFunction<uint32_t(platform::HWND)>(library, job, why_);
  if (run == nullptr) return std::nullopt;
  return run(window);
}

}  // namespace job_kit
