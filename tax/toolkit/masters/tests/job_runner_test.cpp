// The one run of every job form: the job called in a fresh directory of the output directory, the
// way back checked, the listing moved, and runs on workers of their own kept apart.
#include "masters/job_kit/job_runner.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace job_kit {
namespace {

namespace fs = std::filesystem;

// Records where it ran and writes its listing there.
class ListingJob : public JobExports {
 public:
  // The job's name decides the listing's: "tax030" writes "tax030.out", which is the listing name
  // the tests hand to the runner.
  std::optional<uint32_t> Run(const char*, const char* job, platform::HWND) override {
    // Noted before during runs, so a test can compare the directory the job started in with the
    // one it sees later.
    directory = fs::current_path().string();
    if (during) during();
    // The name is relative, so the listing lands in whatever directory the job is working in at
    // this moment.
    std::ofstream(std::string(job) + ".out") << "listing of " << job << "\n";
    return result;
  }
  std::string why() const override { return "not bound"; }

  std::string directory;
  std::function<void()> during;
  uint32_t result = 1;
};

// Calls the work on a thread of its own; the done part runs when the test asks.
class SeparateThread : public shell::JobThread {
 public:
  // Destroying a std::thread that is still joinable ends the process, so a test that leaves early
  // is joined here.
  ~SeparateThread() override { Finish(); }
  // Takes one job at a time: assigning over a joinable std::thread ends the process, so Finish()
  // has to come between two calls.
  void Run(std::function<void()> work, std::function<void()> done) override {
    worker_ = std::thread(std::move(work));
    done_ = std::move(done);
  }
  // The join comes first, so the done part sees all that the worker wrote. It runs on the calling
  // thread, and once for each Run: a second call finds nothing to join and returns.
  void Finish() {
    if (!worker_.joinable()) return;
    worker_.join();
    done_();
  }

 private:
  std::thread worker_;
  std::function<void()> done_;
};

// Gives each test a scratch tree with an empty "out" directory, and puts the process's working
// directory back afterwards.
class JobRunnerTest : public ::testing::Test {
 protected:
  JobRunnerTest() : before_(fs::current_path()) {
    std::string pattern = "/tmp/job-runner-XXXXXX";
    // mkdtemp writes the name it chose over the X's, so the pattern has to be a string that can be
    // changed.
    root_ = mkdtemp(pattern.data());
    fs::create_directories(root_ / "out");
  }
  ~JobRunnerTest() override {
    // Steps out of the tree before deleting it, since a test may leave the process working in a
    // directory below root_.
    fs::current_path(before_);
    fs::remove_all(root_);
  }
  // Directories are listed along with files, so a run's directory left behind shows up here. The
  // names are sorted because the iteration order is unspecified.
  std::vector<std::string> OutFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_ / "out")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path before_;
  fs::path root_;
};

// With tax030.0 already in the output directory, the listing has to become tax030.1 and the older
// file has to stay.
TEST_F(JobRunnerTest, TheJobRunsInAFreshDirectoryAndItsListingIsNumbered) {
  ListingJob jobs;
  JobRunner runner(jobs, shell::CallerThread());
  std::ofstream(root_ / "out" / "tax030.0") << "older\n";
  bool done = false;
  runner.Run({"QLTREPRT", "tax030", nullptr, (root_ / "out").string(), "tax030.out", "tax030."},
             [&](JobOutcome& outcome) {
               done = true;
               // The runner still counts as running inside the callback, and stops doing so only
               // once Run has returned.
               EXPECT_TRUE(runner.running());
               EXPECT_EQ(outcome.step, JobOutcome::Step::ran);
               EXPECT_TRUE(outcome.returned);
               EXPECT_EQ(outcome.move.result, ListingMove::Result::moved);
               EXPECT_EQ(outcome.move.path, (root_ / "out" / "tax030.1").string());
             });
  ASSERT_TRUE(done);
  EXPECT_FALSE(runner.running());
  EXPECT_EQ(fs::path(jobs.directory).parent_path(), root_ / "out");
  EXPECT_EQ(fs::current_path(), before_);
  EXPECT_EQ(OutFiles(), (std::vector<std::string>{"tax030.0", "tax030.1"})) << "the run's directory is gone";
}

TEST_F(JobRunnerTest, AJobWhoseWayBackIsGoneSaysSoAndKeepsItsDirectory) {
  ListingJob jobs;
  JobRunner runner(jobs, shell::CallerThread());
  const fs::path here = root_ / "here";
  fs::create_directories(here);
  fs::current_path(here);
  // The job removes the directory the process came from, so changing back to it fails with ENOENT.
  jobs.during = [&] { fs::remove(here); };
  bool done = false;
  runner.Run({"QLTREPRT", "tax030", nullptr, (root_ / "out").string(), "tax030.out", "tax030."},
             [&](JobOutcome& outcome) {
               done = true;
               EXPECT_FALSE(outcome.returned);
               EXPECT_EQ(outcome.return_error, ENOENT);
               EXPECT_EQ(outcome.previous_dir, here.string());
             });
  ASSERT_TRUE(done);
  EXPECT_TRUE(fs::is_directory(jobs.directory)) << "the process still works in it";
}

TEST_F(JobRunnerTest, ADirectoryThatCannotBeMadeCallsNoJob) {
  ListingJob jobs;
  JobRunner runner(jobs, shell::CallerThread());
  bool done = false;
  // The output directory was never created, so no directory can be made inside it.
  runner.Run({"QLTREPRT", "tax030", nullptr, (root_ / "missing").string(), "tax030.out", "tax030."},
             [&](JobOutcome& outcome) {
               done = true;
               EXPECT_EQ(outcome.step, JobOutcome::Step::no_directory);
               EXPECT_EQ(outcome.error, ENOENT);
             });
  ASSERT_TRUE(done);
  // Only Run sets this name, so an empty one proves that the job was not called.
  EXPECT_TRUE(jobs.directory.empty());
}

TEST_F(JobRunnerTest, JobsOnWorkersOfTheirOwnEachRunInTheirOwnDirectory) {
  ListingJob first_jobs, second_jobs;
  SeparateThread first_thread, second_thread;
  JobRunner first(first_jobs, first_thread), second(second_jobs, second_thread);
  // The first job is still running when the second is started.
  std::promise<void> second_started;
  std::shared_future<void> started = second_started.get_future().share();
  std::string first_later;
  // Holds the first job until the second has been started, then reads its working directory again.
  // If the two runs shared one, this second look could differ from the first.
  first_jobs.during = [&] {
    started.wait();
    first_later = fs::current_path().string();
  };
  std::vector<std::string> moved;
  const auto record = [&](JobOutcome& outcome) { moved.push_back(fs::path(outcome.move.path).filename().string()); };
  first.Run({"QLTREPRT", "tax030", nullptr, (root_ / "out").string(), "tax030.out", "tax030."}, record);
  second.Run({"QLTREPRT", "tax931", nullptr, (root_ / "out").string(), "tax931.out", "tax931."}, record);
  // Without this the first job would wait forever and the Finish below would never return.
  second_started.set_value();
  // The callbacks run inside these two calls, on this thread, so moved needs no lock and its order
  // is fixed.
  first_thread.Finish();
  second_thread.Finish();
  EXPECT_EQ(first_later, first_jobs.directory) << "the second job changed the first one's directory";
  EXPECT_NE(first_jobs.directory, second_jobs.directory);
  // Numbers are counted for each prefix separately, so both listings get 0.
  EXPECT_EQ(moved, (std::vector<std::string>{"tax030.0", "tax931.0"}));
  EXPECT_EQ(fs::current_path(), before_);
}

}  // namespace
}  // namespace job_kit
