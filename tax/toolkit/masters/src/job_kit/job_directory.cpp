#include "masters/job_kit/job_directory.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace job_kit {

JobDirectory::~JobDirectory() {
  Leave();
  if (path_.empty() || kept_) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

bool JobDirectory::Enter(const std::string& parent) {
  std::error_code failed;
  const std::filesystem::path here = std::filesystem::current_path(failed);
  if (failed) {
    error_ = failed.value();
    return false;
  }
  std::string pattern = (std::filesystem::path(parent) / ".job-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    error_ = errno;
    return false;
  }
  path_ = pattern;
  if (chdir(path_.c_str()) != 0) {
    error_ = errno;
    return false;
  }
  previous_ = here.string();
  entered_ = true;
  return true;
}

bool JobDirectory::Leave() {
  if (!entered_) return true;
  if (chdir(previous_.c_str()) != 0) {
    error_ = errno;
    kept_ = true;
    return false;
  }
  entered_ = false;
  return true;
}

}  // namespace job_kit
