// Two processes and one file, and what the read paths must keep: a change made between reads is
// committed at once, a process that reads and then waits, or reads without pause, keeps no writer
// of another process out, a file closed from an exclusive open is free to others at once, and a
// child forked while this process reads does as its parent does.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "btrieve_fixture.h"

namespace btrieve_test {
namespace {

using namespace btrieve;

constexpr uint16_t kLength = 16;

std::vector<uint8_t> spec() { return create_spec(kLength, 512, 0, 1, {{1, 4, kKeyBinary | kKeyModifiable}}); }

std::string rec(uint32_t id) {
  std::string r(kLength, 'r');
  put_u32(r, 0, id);
  return r;
}

std::string key(uint32_t id) {
  std::string k(4, '\0');
  put_u32(k, 0, id);
  return k;
}

std::set<uint32_t> ids_in(const std::string& path) {
  OpenFile f;
  EXPECT_EQ(f.open(path), kOk);
  std::set<uint32_t> ids;
  for (int16_t s = f.get(kOpGetFirst, 0); s == kOk; s = f.get(kOpGetNext, 0)) ids.insert(get_u32(f.record, 0));
  EXPECT_EQ(f.close(), kOk);
  return ids;
}

// A write that another process's lock keeps out is refused once the engine's busy wait is over; a
// few tries keep a slow scheduler from failing the test, and still fail a lock that is never let go.
int16_t insert_patiently(OpenFile& f, uint32_t id) {
  int16_t status = kFileInUse;
  for (int tries = 0; tries < 5 && status == kFileInUse; ++tries) status = f.write(kOpInsert, rec(id));
  return status;
}

// One byte at a time between parent and child.
class Signal {
 public:
  Signal() { EXPECT_EQ(pipe(fds_), 0); }
  ~Signal() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void send(char byte = 'x') { EXPECT_EQ(write(fds_[1], &byte, 1), 1); }
  char wait() {
    char byte = 0;
    return read(fds_[0], &byte, 1) == 1 ? byte : '\0';
  }
  bool arrived() {
    pollfd p{fds_[0], POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  }

 private:
  int fds_[2] = {-1, -1};
};

// A child process that runs body and ends with its result; one not finished is killed, so that a
// failed test leaves no child waiting behind.
class Child {
 public:
  explicit Child(const std::function<int()>& body) : pid_(fork()) {
    if (pid_ == 0) _exit(body());
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool started() const { return pid_ > 0; }
  // The exit status, or -1 when it did not exit.
  int finish() {
    int status = 0;
    const bool reaped = waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return reaped && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_;
};

class Sharing : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    path_ = dir_.file("A.DAT");
    ASSERT_EQ(create_file(path_, spec()), kOk);
    // Children start with no connection of ours.
    ASSERT_EQ(stop_engine(), kOk);
  }
  std::string path_;
};

TEST_F(Sharing, ChangesBetweenReadsAreCommittedAtOnce) {
  for (int8_t mode : {kOpenExclusive, kOpenNormal}) {
    SCOPED_TRACE(mode == kOpenExclusive ? "exclusive" : "shared");
    ASSERT_EQ(create_file(path_, spec()), kOk);
    ASSERT_EQ(stop_engine(), kOk);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      OpenFile f;
      if (f.open(path_, mode) != kOk || f.write(kOpInsert, rec(1)) != kOk || f.get(kOpGetFirst, 0) != kOk ||
          f.write(kOpInsert, rec(2)) != kOk || f.get(kOpGetEqual, 0, key(1)) != kOk || f.get(kOpStepFirst, 0) != kOk ||
          f.write(kOpUpdate, rec(3)) != kOk || f.get(kOpGetEqual, 0, key(2)) != kOk)
        _exit(1);
      kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
    EXPECT_EQ(ids_in(path_), (std::set<uint32_t>{2, 3}));
    ASSERT_EQ(stop_engine(), kOk);
  }
}

TEST_F(Sharing, AReaderThatWaitsKeepsNoWriterOut) {
  {
    OpenFile f;
    ASSERT_EQ(f.open(path_), kOk);
    ASSERT_EQ(f.write(kOpInsert, rec(1)), kOk);
  }
  ASSERT_EQ(stop_engine(), kOk);
  Signal read_done, written;
  Child reader([&] {
    OpenFile f;
    if (f.open(path_) != kOk || f.get(kOpGetEqual, 0, key(1)) != kOk) return 1;
    read_done.send();
    written.wait();
    // What the writer committed meanwhile is seen.
    return f.get(kOpGetEqual, 0, key(2)) == kOk ? 0 : 2;
  });
  ASSERT_TRUE(reader.started());
  ASSERT_EQ(read_done.wait(), 'x');
  OpenFile f;
  ASSERT_EQ(f.open(path_), kOk);
  EXPECT_EQ(insert_patiently(f, 2), kOk);
  written.send();
  EXPECT_EQ(reader.finish(), 0);
}

TEST_F(Sharing, AReaderWithoutPauseLetsWritersIn) {
  {
    OpenFile f;
    ASSERT_EQ(f.open(path_), kOk);
    ASSERT_EQ(f.write(kOpInsert, rec(1)), kOk);
  }
  ASSERT_EQ(stop_engine(), kOk);
  Signal reading, done;
  Child reader([&] {
    OpenFile f;
    if (f.open(path_) != kOk || f.get(kOpGetEqual, 0, key(1)) != kOk) return 1;
    reading.send();
    while (!done.arrived()) {
      if (f.get(kOpGetEqual, 0, key(1)) != kOk || f.get(kOpStepFirst, 0) != kOk) return 2;
    }
    return 0;
  });
  ASSERT_TRUE(reader.started());
  ASSERT_EQ(reading.wait(), 'x');
  OpenFile f;
  ASSERT_EQ(f.open(path_), kOk);
  for (uint32_t id = 2; id <= 21; ++id) ASSERT_EQ(insert_patiently(f, id), kOk) << id;
  done.send();
  EXPECT_EQ(reader.finish(), 0);
  EXPECT_EQ(ids_in(path_).size(), 21u);
}

TEST_F(Sharing, AFileClosedFromAnExclusiveOpenIsFreeAtOnce) {
  Signal closed, release;
  Child owner([&] {
    OpenFile f;
    if (f.open(path_, kOpenExclusive) != kOk || f.write(kOpInsert, rec(1)) != kOk || f.get(kOpGetFirst, 0) != kOk ||
        f.close() != kOk)
      return 1;
    closed.send();
    release.wait();
    return 0;
  });
  ASSERT_TRUE(owner.started());
  ASSERT_EQ(closed.wait(), 'x');
  // Nothing the exclusive open kept stays beside the file.
  EXPECT_FALSE(std::filesystem::exists(path_ + "-journal"));
  OpenFile f;
  ASSERT_EQ(f.open(path_), kOk);
  EXPECT_EQ(f.get(kOpGetEqual, 0, key(1)), kOk);
  EXPECT_EQ(insert_patiently(f, 2), kOk);
  ASSERT_EQ(f.close(), kOk);
  ASSERT_EQ(f.open(path_, kOpenExclusive), kOk);
  release.send();
  EXPECT_EQ(owner.finish(), 0);
}

TEST_F(Sharing, AChildForkedDuringAReadLeasesAndLetsGoAsItsParentDoes) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's allocator takes no lock around fork, so a child forked while the lease thread
  // allocates can wait forever on its heap: the fork is tested in the other builds.
  GTEST_SKIP() << "fork beside a running thread is not safe under the sanitizer's allocator";
#endif
  OpenFile f;
  ASSERT_EQ(f.open(path_), kOk);
  ASSERT_EQ(f.write(kOpInsert, rec(1)), kOk);
  ASSERT_EQ(f.get(kOpGetFirst, 0), kOk);  // a lease and its watchdog stand at the fork
  Signal read_done, written;
  Child child([&] {
    // The inherited connection is SQLite's to drop; the child reads on one of its own, then waits.
    stop_engine();
    OpenFile mine;
    if (mine.open(path_) != kOk || mine.get(kOpGetEqual, 0, key(1)) != kOk) return 1;
    read_done.send();
    written.wait();
    std::exit(mine.get(kOpGetEqual, 0, key(2)) == kOk ? 0 : 2);  // through the engine's teardown
  });
  ASSERT_TRUE(child.started());
  ASSERT_EQ(read_done.wait(), 'x');
  EXPECT_EQ(insert_patiently(f, 2), kOk);
  written.send();
  EXPECT_EQ(child.finish(), 0);
}

}  // namespace
}  // namespace btrieve_test
