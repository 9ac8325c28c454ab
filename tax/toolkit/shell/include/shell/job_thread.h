// Where a job form's job is called: on the caller's own thread (the tests and the console
// programs) or on a worker of its own (the windows, so that the job's progress lines paint while it
// runs and the window stays drawn). What follows the call always runs on the caller's thread.
#pragma once

#include <functional>

namespace shell {

class JobThread {
 public:
  virtual ~JobThread() = default;
  // Calls work, and done on the caller's thread once work has returned.
  virtual void Run(std::function<void()> work, std::function<void()> done) = 0;
};

// Calls work and then done at once.
JobThread& CallerThread();

}  // namespace shell
