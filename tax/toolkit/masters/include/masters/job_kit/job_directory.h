// The working directory a job writes its listing into: a fresh directory made inside the output
// directory for one run, so that only this run's listing is ever taken from it. Leave() puts the
// old working directory back; the directory and whatever the job left in it go when the scope
// ends, unless kept.
#pragma once

#include <string>

namespace job_kit {

class JobDirectory {
 public:
  JobDirectory() = default;
  ~JobDirectory();
  JobDirectory(const JobDirectory&) = delete;
  JobDirectory& operator=(const JobDirectory&) = delete;

  // Makes the directory and enters it; false with errno in error().
  bool Enter(const std::string& parent);
  // Enters the old working directory again; false with errno in error() when it cannot be (the
  // process is left in the run's directory, which then stays).
  bool Leave();
  // The directory stays when the scope ends (a listing that could not be moved is left in it).
  void Keep() { kept_ = true; }
  const std::string& path() const { return path_; }
  // The working directory Enter found.
  const std::string& previous() const { return previous_; }
  int error() const { return error_; }

 private:
  std::string path_;
  std::string previous_;
  bool entered_ = false;
  bool kept_ = false;
  int error_ = 0;
};

}  // namespace job_kit
