// The batch jobs a job form runs: exports of QLTINSTL and QLTREPRT that take the window their
// progress lines and boxes belong to, bound by name at the first call. Tests run jobs of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/window.h"

namespace job_kit {

class JobExports {
 public:
  virtual ~JobExports() = default;
  // The job's result, or nothing when the library or its export cannot be bound.
  virtual std::optional<uint32_t> Run(const char* library, const char* job, platform::HWND window) = 0;
  // Why the last job could not be bound.
  virtual std::string why() const = 0;
};

class BoundJobExports : public JobExports {
 public:
  std::optional<uint32_t> Run(const char* library, const char* job, platform::HWND window) override;
  std::string why() const override { return why_; }

 private:
  std::string why_;
};

}  // namespace job_kit
