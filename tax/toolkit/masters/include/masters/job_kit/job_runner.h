// The run every job form makes once its locks are held and its card is written: a fresh working
// directory made in the output directory, the job called there, the old working directory entered
// again, and the listing the job wrote there moved to its first free numbered name.
//
// The working directory is the process's: one job runs at a time in the whole program (a second
// waits on the worker's side until the first is over), and the window thread never uses the
// working directory while a job runs: the output directory is taken as a full path against the
// directory the program started in, and everything after the call works on full paths.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "masters/job_kit/job_directory.h"
#include "masters/job_kit/job_exports.h"
#include "masters/job_kit/listing_move.h"
#include "masters/job_kit/lock_files.h"
#include "platform/window.h"
#include "shell/job_thread.h"

namespace job_kit {

struct JobCall {
  const char* library;
  const char* job;
  platform::HWND window;            // the job's progress lines and boxes
  std::string output_dir;           // the working directory is made in it; the listing goes there
  std::string listing;              // the listing the job writes ("tax007.out"); empty: none
  std::string numbered;             // its numbered name without the number ("tax007.")
  bool own_directory = true;        // false: the job runs where the program runs
};

struct JobOutcome {
  enum class Step { no_directory, not_bound, ran };
  Step step = Step::no_directory;
  std::string output_dir;  // the call's, as a full path
  int error = 0;           // no_directory: errno
  std::string why;         // not_bound: why the job could not be bound
  uint32_t result = 0;     // ran: the job's result (0: it failed)
  // The old working directory could not be entered again (errno return_error): the process
  // works on in the run's directory, which stays.
  bool returned = true;
  int return_error = 0;
  std::string previous_dir;
  // Ran with a result and a listing: where the job wrote it, and what became of it.
  std::string written;
  ListingMove move;
  // The run's directory stays, with the listing that was not moved out of it.
  void KeepDirectory() const {
    if (directory) directory->Keep();
  }
  std::shared_ptr<JobDirectory> directory;
};

// What a run holds from its first lock until the job's end has been dealt with: the form's busy
// mark and its lock files.
struct RunHold {
  RunHold(platform::HWND owner, RetryClock& clock) : busy(owner), locks(clock) {}
  platform::BusyMark busy;
  JobLocks locks;
};

class JobRunner {
 public:
  JobRunner(JobExports& jobs, shell::JobThread& thread);

  // Calls the job as above; done gets the outcome on the caller's thread. A run that cannot make
  // its directory calls no job.
  void Run(JobCall call, std::function<void(JobOutcome&)> done);
  // Between Run and the end of done.
  bool running() const { return running_; }

 private:
  JobExports& jobs_;
  shell::JobThread& thread_;
  bool running_ = false;
};

}  // namespace job_kit
