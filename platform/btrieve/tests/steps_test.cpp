// Steps: Begin, End and Abort over several files, what a step refuses, and crashes. A child process
// is killed at every file event of a two-file step and at random moments of a stream of steps; after
// each kill both files hold all of a step or none of it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <thread>

#include "btrieve_fixture.h"
#include "file_create.h"
#include "kill_vfs.h"

namespace btrieve_test {
namespace {

using namespace btrieve;

constexpr uint16_t kLength = 16;

std::vector<uint8_t> spec() {
  return create_spec(kLength, 512, 0, 2, {{1, 4, kKeyBinary}, {5, 4, kKeyDuplicates | kKeyModifiable | kKeyBinary}});
}

std::string rec(uint32_t id, char fill) {
  std::string r(kLength, fill);
  put_u32(r, 0, id);
  put_u32(r, 4, id % 3);
  return r;
}

std::string u32(uint32_t v) {
  std::string s(4, '\0');
  put_u32(s, 0, v);
  return s;
}

// All records by id, read in key order; the walk along key 1 must find the same records.
std::map<uint32_t, std::string> contents(const std::string& path) {
  OpenFile f;
  EXPECT_EQ(f.open(path), kOk);
  std::map<uint32_t, std::string> out;
  for (int16_t s = f.get(kOpGetFirst, 0); s == kOk; s = f.get(kOpGetNext, 0)) out[get_u32(f.record, 0)] = f.record;
  size_t along_second = 0;
  for (int16_t s = f.get(kOpGetFirst, 1); s == kOk; s = f.get(kOpGetNext, 1)) ++along_second;
  EXPECT_EQ(along_second, out.size());
  EXPECT_EQ(f.count(), static_cast<long>(out.size()));
  EXPECT_EQ(f.close(), kOk);
  return out;
}

class Steps : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    a_ = dir_.file("A.DAT");
    b_ = dir_.file("B.DAT");
    ASSERT_EQ(create_file(a_, spec()), kOk);
    ASSERT_EQ(create_file(b_, spec()), kOk);
  }
  std::string a_, b_;
};

TEST_F(Steps, EndKeepsAndAbortUndoesEveryFile) {
  OpenFile a, b;
  ASSERT_EQ(a.open(a_), kOk);
  ASSERT_EQ(b.open(b_), kOk);
  ASSERT_EQ(step_op(kOpBeginStep), kOk);
  ASSERT_EQ(a.write(kOpInsert, rec(1, 'a')), kOk);
  ASSERT_EQ(b.write(kOpInsert, rec(1, 'b')), kOk);
  EXPECT_EQ(a.write(kOpInsert, rec(1, 'x')), kDuplicateKey);  // a failed operation leaves the step going
  ASSERT_EQ(step_op(kOpEndStep), kOk);

  ASSERT_EQ(step_op(kOpBeginStep), kOk);
  ASSERT_EQ(a.write(kOpInsert, rec(2, 'a')), kOk);
  ASSERT_EQ(b.get(kOpGetEqual, 0, u32(1)), kOk);
  ASSERT_EQ(b.remove(), kOk);
  std::vector<uint8_t> index;
  put_segment(index, {9, 1, kKeyDuplicates | kKeyModifiable});
  uint32_t length = 16;
  ASSERT_EQ(call(kOpCreateIndex, &b.block, index.data(), &length, b.key, 0), kOk);
  ASSERT_EQ(step_op(kOpAbortStep), kOk);

  EXPECT_EQ(a.count(), 1);
  EXPECT_EQ(b.count(), 1);
  EXPECT_EQ(b.get(kOpGetFirst, 2), kInvalidKeyNumber);  // the index went with the step
  EXPECT_EQ(b.get(kOpGetNext, 0), kInvalidPositioning);  // and the handles start over
  ASSERT_EQ(b.get(kOpGetEqual, 0, u32(1)), kOk);
  EXPECT_EQ(b.record, rec(1, 'b'));
}

TEST_F(Steps, StepStatuses) {
  EXPECT_EQ(step_op(kOpEndStep), kNoStep);
  EXPECT_EQ(step_op(kOpAbortStep), kNoStep);
  OpenFile a, again, b;
  ASSERT_EQ(a.open(a_), kOk);
  ASSERT_EQ(step_op(kOpBeginStep), kOk);
  EXPECT_EQ(step_op(kOpBeginStep), kStepActive);
  EXPECT_EQ(b.open(b_), kOperationNotAllowed);  // files join before the step
  EXPECT_EQ(create_file(dir_.file("C.DAT"), spec()), kOperationNotAllowed);
  EXPECT_EQ(again.open(a_), kOk);  // already attached
  ASSERT_EQ(again.write(kOpInsert, rec(7, 'q')), kOk);
  // A block closed in a step leaves its changes to the step.
  ASSERT_EQ(again.close(), kOk);
  ASSERT_EQ(a.close(), kOk);
  ASSERT_EQ(step_op(kOpEndStep), kOk);
  EXPECT_EQ(contents(a_).count(7), 1u);
  EXPECT_FALSE(std::filesystem::exists(a_ + "-journal"));
}

TEST_F(Steps, StopUndoesAnOpenStep) {
  OpenFile a;
  ASSERT_EQ(a.open(a_), kOk);
  ASSERT_EQ(step_op(kOpBeginStep), kOk);
  ASSERT_EQ(a.write(kOpInsert, rec(1, 'a')), kOk);
  ASSERT_EQ(stop_engine(), kOk);
  EXPECT_TRUE(contents(a_).empty());
  EXPECT_EQ(step_op(kOpEndStep), kNoStep);
}

// The step the crash tests run: in both files, ten inserts, five updates and five deletes.
void crash_step(OpenFile& a, OpenFile& b) {
  for (OpenFile* f : {&a, &b}) {
    for (uint32_t id = 101; id <= 110; ++id) f->write(kOpInsert, rec(id, 'n'));
    for (uint32_t id = 1; id <= 5; ++id) {
      f->get(kOpGetEqual, 0, u32(id));
      f->write(kOpUpdate, rec(id, 'u'));
    }
    for (uint32_t id = 16; id <= 20; ++id) {
      f->get(kOpGetEqual, 0, u32(id));
      f->remove();
    }
  }
}

std::map<uint32_t, std::string> before_state() {
  std::map<uint32_t, std::string> m;
  for (uint32_t id = 1; id <= 20; ++id) m[id] = rec(id, 'o');
  return m;
}

std::map<uint32_t, std::string> after_state() {
  std::map<uint32_t, std::string> m = before_state();
  for (uint32_t id = 101; id <= 110; ++id) m[id] = rec(id, 'n');
  for (uint32_t id = 1; id <= 5; ++id) m[id] = rec(id, 'u');
  for (uint32_t id = 16; id <= 20; ++id) m.erase(id);
  return m;
}

// Runs the step in a child that dies before its n-th file event; true when it was killed.
bool run_killed_step(const std::string& a_path, const std::string& b_path, int n) {
  pid_t child = fork();
  if (child == 0) {
    install_kill_vfs();
    OpenFile a, b;
    if (a.open(a_path, kOpenExclusive) != kOk || b.open(b_path, kOpenExclusive) != kOk) _exit(3);
    if (step_op(kOpBeginStep) != kOk) _exit(4);
    arm_kill_vfs(n);
    crash_step(a, b);
    _exit(step_op(kOpEndStep) == kOk ? 0 : 5);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  return false;
}

TEST_F(Steps, AKillAtAnyFileEventLeavesAllOfTheStepOrNone) {
  int kills = 0, kept = 0;
  for (int n = 1; n < 500; ++n) {
    SCOPED_TRACE("killed before file event " + std::to_string(n));
    for (const std::string& path : {a_, b_}) {
      ASSERT_EQ(create_file(path, spec()), kOk);
      OpenFile f;
      ASSERT_EQ(f.open(path), kOk);
      ASSERT_EQ(step_op(kOpBeginStep), kOk);
      for (const auto& [id, r] : before_state()) ASSERT_EQ(f.write(kOpInsert, r), kOk);
      ASSERT_EQ(step_op(kOpEndStep), kOk);
      ASSERT_EQ(f.close(), kOk);
    }
    ASSERT_EQ(stop_engine(), kOk);

    const bool killed = run_killed_step(a_, b_, n);
    const auto a = contents(a_), b = contents(b_);
    const bool a_after = a == after_state(), b_after = b == after_state();
    EXPECT_TRUE(a_after || a == before_state());
    EXPECT_TRUE(b_after || b == before_state());
    EXPECT_EQ(a_after, b_after);
    kept += a_after;
    ASSERT_EQ(stop_engine(), kOk);
    // Every hot journal was played back by the reopening.
    EXPECT_FALSE(journal_is_hot(a_));
    EXPECT_FALSE(journal_is_hot(b_));
    if (!killed) {
      EXPECT_TRUE(a_after);
      break;
    }
    ++kills;
    if (HasFailure()) break;
  }
  // The step must have had file events to kill at, and commit points on both sides of them.
  EXPECT_GT(kills, 10);
  EXPECT_GE(kept, 1);
}

TEST_F(Steps, AWriterKilledAtRandomNeverLeavesHalfAStep) {
  std::mt19937 rng(7);
  for (int round = 0; round < 5; ++round) {
    ASSERT_EQ(create_file(a_, spec()), kOk);
    ASSERT_EQ(create_file(b_, spec()), kOk);
    ASSERT_EQ(stop_engine(), kOk);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      OpenFile a, b;
      if (a.open(a_, kOpenExclusive) != kOk || b.open(b_, kOpenExclusive) != kOk) _exit(3);
      for (uint32_t id = 1;; ++id) {
        step_op(kOpBeginStep);
        a.write(kOpInsert, rec(id, 'a'));
        b.write(kOpInsert, rec(id, 'b'));
        step_op(kOpEndStep);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 80));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const auto a = contents(a_), b = contents(b_);
    ASSERT_EQ(a.size(), b.size()) << "round " << round;
    uint32_t expected = 1;
    for (const auto& [id, r] : a) {
      EXPECT_EQ(id, expected++);
      EXPECT_EQ(b.count(id), 1u);
    }
    ASSERT_EQ(stop_engine(), kOk);
  }
}

}  // namespace
}  // namespace btrieve_test
