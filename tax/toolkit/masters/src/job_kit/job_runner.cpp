#include "masters/job_kit/job_runner.h"

#include <filesystem>
#include <mutex>
#include <optional>

namespace job_kit {
namespace {

// The directory the program started in: every job puts the working directory back to it.
const std::filesystem::path& StartDirectory() {
  static const std::filesystem::path start = [] {
    std::error_code failed;
    return std::filesystem::current_path(failed);
  }();
  return start;
}

// One job at a time in the process: each one changes the working directory.
std::mutex& WorkingDirectoryGate() {
  static std::mutex gate;
  return gate;
}

}  // namespace

JobRunner::JobRunner(JobExports& jobs, shell::JobThread& thread) : jobs_(jobs), thread_(thread) { StartDirectory(); }

void JobRunner::Run(JobCall call, std::function<void(JobOutcome&)> done) {
  running_ = true;
  auto outcome = std::make_shared<JobOutcome>();
  auto work = std::make_shared<JobDirectory>();
  outcome->output_dir = (StartDirectory() / call.output_dir).lexically_normal().string();
  if (outcome->output_dir.size() > 1 && outcome->output_dir.back() == '/') outcome->output_dir.pop_back();
  thread_.Run(
      [this, call, outcome, work] {
        std::lock_guard<std::mutex> gate(WorkingDirectoryGate());
        if (call.own_directory && !work->Enter(outcome->output_dir)) {
          outcome->error = work->error();
          return;
        }
        const std::optional<uint32_t> ran = jobs_.Run(call.library, call.job, call.window);
        if (call.own_directory && !work->Leave()) {
          outcome->returned = false;
          outcome->return_error = work->error();
          outcome->previous_dir = work->previous();
        }
        if (!ran) {
          outcome->step = JobOutcome::Step::not_bound;
          outcome->why = jobs_.why();
          return;
        }
        outcome->step = JobOutcome::Step::ran;
        outcome->result = *ran;
      },
      [this, call, outcome, work, done] {
        if (outcome->step == JobOutcome::Step::ran && outcome->result != 0 && !call.listing.empty()) {
          outcome->written = (std::filesystem::path(work->path()) / call.listing).string();
          outcome->move = MoveListing(outcome->written, outcome->output_dir, call.numbered);
        }
        outcome->directory = work;
        done(*outcome);
        running_ = false;
      });
}

}  // namespace job_kit
