// Mutexes: ownership, recursion and abandonment by threads; named mutexes shared by processes,
// with exclusion, timed waits, abandonment by a process that ended, their lifetime and names.
#include "platform/mutex.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "named_object_test_support.h"
#include "platform/os.h"
#include "platform/shared_memory.h"
#include "platform/winerror.h"

namespace {

using namespace platform;
using named_object_test::NamespaceTest;
using named_object_test::Signal;
using named_object_test::spawn;
using named_object_test::wait_child;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// What another thread gets from wait(0), releasing again when it got the mutex.
uint32_t poll_from_other_thread(Mutex& mutex) {
  // Starts as a value no successful or timed-out wait gives. The join below orders the thread's
  // write before the read in the return.
  uint32_t result = WAIT_FAILED;
  std::thread([&] {
    result = mutex.wait(0);
    // An abandoned mutex is handed over as well, so both results need a release; otherwise this
    // thread would end as the owner and change what the next caller sees.
    if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) {
      EXPECT_TRUE(mutex.release());
    }
  }).join();
  return result;
}

TEST(Mutex, TheOwnerWaitsAgainAndReleasesAsOften) {
  // The constructor argument already makes this thread the owner, so the wait below is a second
  // hold and two releases are needed before another thread can get in.
  Mutex mutex(true);
  EXPECT_EQ(mutex.wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(poll_from_other_thread(mutex), WAIT_TIMEOUT);
  EXPECT_TRUE(mutex.release());
  EXPECT_EQ(poll_from_other_thread(mutex), WAIT_TIMEOUT);  // still held once
  EXPECT_TRUE(mutex.release());
  EXPECT_EQ(poll_from_other_thread(mutex), WAIT_OBJECT_0);
  EXPECT_FALSE(mutex.release());  // not the owner any more
}

TEST(Mutex, OnlyTheOwnerReleases) {
  Mutex mutex;
  ASSERT_EQ(mutex.wait(INFINITE), WAIT_OBJECT_0);
  // Starts true so that the check passes only if the other thread's call really returned false.
  bool released = true;
  std::thread([&] { released = mutex.release(); }).join();
  EXPECT_FALSE(released);
  EXPECT_TRUE(mutex.release());
}

TEST(Mutex, TimedWaitWaitsItsTime) {
  Mutex mutex(true);
  uint32_t result = WAIT_FAILED;
  auto start = steady_clock::now();
  // The measured time includes starting and joining the thread, so only a lower bound can be
  // checked.
  std::thread([&] { result = mutex.wait(100); }).join();
  EXPECT_EQ(result, WAIT_TIMEOUT);
  EXPECT_GE(steady_clock::now() - start, milliseconds(100));
  EXPECT_TRUE(mutex.release());
}

TEST(Mutex, AThreadThatEndsOwningItAbandonsIt) {
  Mutex mutex;
  std::thread([&] { ASSERT_EQ(mutex.wait(INFINITE), WAIT_OBJECT_0); }).join();
  // WAIT_ABANDONED still grants ownership, which is why the release that follows succeeds. That
  // release also ends the abandoned state, so the later wait gives plain WAIT_OBJECT_0.
  EXPECT_EQ(mutex.wait(1000), WAIT_ABANDONED);
  EXPECT_TRUE(mutex.release());
  EXPECT_EQ(mutex.wait(0), WAIT_OBJECT_0);  // an ordinary mutex again
  EXPECT_TRUE(mutex.release());
}

class NamedMutex : public NamespaceTest {};

TEST_F(NamedMutex, CreateMakesOrOpensAndOpenFindsOnlyWhatExists) {
  // Starts at -1, which is none of the codes checked below, so each comparison shows that the call
  // wrote its result.
  long error = -1;
  EXPECT_EQ(Mutex::open_named("TgxkitDebugFileMutex", &error), nullptr);
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  auto first = Mutex::create_named("TgxkitDebugFileMutex", false, &error);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(error, ERROR_SUCCESS);
  auto second = Mutex::create_named("TgxkitDebugFileMutex", false, &error);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(error, ERROR_ALREADY_EXISTS);
  auto third = Mutex::open_named("TgxkitDebugFileMutex", &error);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(error, ERROR_SUCCESS);

  // All three are one mutex.
  ASSERT_EQ(first->wait(0), WAIT_OBJECT_0);
  // The wait has to come from another thread: the owner's own wait would succeed again through any
  // of the three handles and prove nothing about exclusion.
  uint32_t from_other = WAIT_FAILED;
  std::thread([&] { from_other = third->wait(0); }).join();
  EXPECT_EQ(from_other, WAIT_TIMEOUT);
  EXPECT_TRUE(second->release());  // the same owner, through another handle
}

TEST_F(NamedMutex, NamesAreCaseSensitiveAndMayHoldAnyCharacter) {
  long error = -1;
  auto plain = Mutex::create_named("kmrrmsms", false, &error);
  ASSERT_NE(plain, nullptr);
  auto upper = Mutex::create_named("KMRRMSMS", false, &error);
  ASSERT_NE(upper, nullptr);
  // ERROR_ALREADY_EXISTS here would mean that the upper-case name had opened the lower-case mutex.
  EXPECT_EQ(error, ERROR_SUCCESS);
  // Named objects live as files in /dev/shm, where a slash cannot be part of a file name, so this
  // name checks that such characters are coped with both when making and when opening.
  auto odd = Mutex::create_named("Global\\a/b c.%", false, &error);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(error, ERROR_SUCCESS);
  EXPECT_NE(Mutex::open_named("Global\\a/b c.%", &error), nullptr);
}

TEST_F(NamedMutex, BadNamesFail) {
  struct Case {
    std::string name;
    long error;
  };
  // An empty name and one of 300 characters fail with different errors, so a caller can tell them
  // apart.
  for (const Case& c : {Case{"", ERROR_INVALID_NAME}, Case{std::string(300, 'm'), ERROR_FILENAME_EXCED_RANGE}}) {
    long error = -1;
    EXPECT_EQ(Mutex::create_named(c.name, false, &error), nullptr) << c.name.size();
    EXPECT_EQ(error, c.error) << c.name.size();
  }
}

TEST_F(NamedMutex, AnotherProcessWaitsItsTimeThenGetsItWhenReleased) {
  long error = -1;
  // Owned from creation, and so already held when the child is forked; the child's first wait
  // cannot win by arriving early.
  auto mutex = Mutex::create_named("TgxkitDebugFileMutex", true, &error);
  ASSERT_NE(mutex, nullptr);
  Signal timed_out;
  Signal released;
  // The two signals fix the order: the child times out first, only then does the parent release,
  // and only then does the child wait again. Each failing step has its own exit code, which
  // wait_child reports to the parent.
  pid_t child = spawn([&] {
    long child_error = -1;
    auto theirs = Mutex::open_named("TgxkitDebugFileMutex", &child_error);
    if (!theirs) return 10;
    auto start = steady_clock::now();
    if (theirs->wait(100) != WAIT_TIMEOUT) return 11;
    if (steady_clock::now() - start < milliseconds(100)) return 12;
    timed_out.send();
    if (released.receive() != 1) return 13;
    // The release came before the signal, so this wait should succeed at once; the 5 s only bound
    // a failing run.
    if (theirs->wait(5000) != WAIT_OBJECT_0) return 14;
    return theirs->release() ? 0 : 15;
  });
  EXPECT_EQ(timed_out.receive(), 1);
  EXPECT_TRUE(mutex->release());
  released.send();
  EXPECT_EQ(wait_child(child), 0);
}

TEST_F(NamedMutex, ExcludesProcessesFromEachOther) {
  long error = -1;
  // A new mapping is zero-filled, so the counter needs no initial store and its final value is
  // exactly the number of increments kept.
  auto counter = FileMapping::create("counter", sizeof(int), &error);
  ASSERT_NE(counter, nullptr);
  auto mutex = Mutex::create_named("counter lock", false, &error);
  ASSERT_NE(mutex, nullptr);
  constexpr int kProcesses = 4;
  constexpr int kRounds = 300;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    // Each child opens the lock and the counter by name instead of using the inherited handles, so
    // the exclusion tested is that between separate openings.
    children.push_back(spawn([&] {
      long child_error = -1;
      auto lock = Mutex::open_named("counter lock", &child_error);
      auto view = FileMapping::open("counter", &child_error);
      if (!lock || !view) return 10;
      MappedView bytes = view->map();
      // Volatile makes every round read and write the shared memory itself; a compiler could
      // otherwise keep the value in a register across rounds.
      auto* value = static_cast<volatile int*>(bytes.data());
      for (int i = 0; i < kRounds; ++i) {
        if (lock->wait(10000) != WAIT_OBJECT_0) return 11;
        int seen = *value;
        std::this_thread::yield();  // an unguarded increment would lose counts here
        *value = seen + 1;
        EXPECT_TRUE(lock->release());
      }
      return 0;
    }));
  }
  // All children have to be finished before the total is read, since a running one could still add
  // to it.
  for (pid_t child : children) EXPECT_EQ(wait_child(child), 0);
  // 4 processes of 300 rounds give 1200. Two processes reading the same value would both store the
  // same successor, and the total would fall short by one.
  EXPECT_EQ(*static_cast<int*>(counter->map().data()), kProcesses * kRounds);
}

TEST_F(NamedMutex, AProcessThatEndsOwningItAbandonsIt) {
  long error = -1;
  auto mutex = Mutex::create_named("kmrrmsms", false, &error);
  ASSERT_NE(mutex, nullptr);
  pid_t child = spawn([&] {
    long child_error = -1;
    auto theirs = Mutex::open_named("kmrrmsms", &child_error);
    return theirs && theirs->wait(1000) == WAIT_OBJECT_0 ? 0 : 10;  // ends without releasing
  });
  // Reaping the child first makes sure that it is gone before the parent waits, so the result
  // below cannot be a time-out or an ordinary hand-over.
  ASSERT_EQ(wait_child(child), 0);
  EXPECT_EQ(mutex->wait(1000), WAIT_ABANDONED);
  EXPECT_TRUE(mutex->release());
  // Holds just once more: the release above has cleared the abandoned state, so the mutex now
  // reports ordinary ownership.
  EXPECT_EQ(mutex->wait(0), WAIT_OBJECT_0);
  EXPECT_TRUE(mutex->release());
}

TEST_F(NamedMutex, InitialOwnershipOnlyForTheCreator) {
  long error = -1;
  auto mutex = Mutex::create_named("owned", false, &error);
  ASSERT_NE(mutex, nullptr);
  pid_t child = spawn([&] {
    long child_error = -1;
    // Asks for ownership of a mutex that exists already. The request counts only for the call that
    // makes the object, so the child gets a handle but no hold.
    auto theirs = Mutex::create_named("owned", true, &child_error);
    if (!theirs || child_error != ERROR_ALREADY_EXISTS) return 10;
    // Release fails for a caller that is not the owner, so it serves as the test of ownership:
    // success gives exit code 11.
    return theirs->release() ? 11 : 0;  // it did not become the owner
  });
  EXPECT_EQ(wait_child(child), 0);
  EXPECT_EQ(mutex->wait(0), WAIT_OBJECT_0);
  EXPECT_TRUE(mutex->release());
}

TEST_F(NamedMutex, LivesWhileSomeProcessHasItOpen) {
  long error = -1;
  auto mutex = Mutex::create_named("kmrrmsms", false, &error);
  ASSERT_NE(mutex, nullptr);
  // This was the only handle, so closing it removes the object and its file, and the open below
  // finds nothing.
  mutex.reset();
  EXPECT_EQ(Mutex::open_named("kmrrmsms", &error), nullptr);
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(leftover_files().empty());

  // One left by a process that ended owning it counts as absent: made anew, not abandoned.
  pid_t child = spawn([&] {
    long child_error = -1;
    auto theirs = Mutex::create_named("kmrrmsms", true, &child_error);
    return theirs && child_error == ERROR_SUCCESS ? 0 : 10;
  });
  ASSERT_EQ(wait_child(child), 0);
  // The file is still there, yet opening by name reports it as not found: the presence of a file
  // does not alone make an object exist.
  EXPECT_EQ(leftover_files().size(), 1u);
  EXPECT_EQ(Mutex::open_named("kmrrmsms", &error), nullptr);
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  mutex = Mutex::create_named("kmrrmsms", false, &error);
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(error, ERROR_SUCCESS);
  // WAIT_ABANDONED here would show that the state of the child's mutex had been taken over instead
  // of being made new.
  EXPECT_EQ(mutex->wait(0), WAIT_OBJECT_0);
  EXPECT_TRUE(mutex->release());
}

TEST_F(NamedMutex, ClosingWhileOwnedLeavesTheOwnerSound) {
  // The owner thread's robust list still links the mutex; taking another mutex afterwards walks
  // that list, and would fault if the memory had gone.
  std::thread([] {
    // Run on a thread of its own, so that the thread's exit, when the system goes through its
    // robust list once more, also falls within the test.
    long error = -1;
    auto mutex = Mutex::create_named("closed while owned", false, &error);
    ASSERT_NE(mutex, nullptr);
    ASSERT_EQ(mutex->wait(0), WAIT_OBJECT_0);
    mutex.reset();
    Mutex other;
    EXPECT_EQ(other.wait(0), WAIT_OBJECT_0);
    EXPECT_TRUE(other.release());
  }).join();
}

TEST_F(NamedMutex, RefusesWhatIsNotTheUsersOwnFile) {
  long error = -1;
  // Made only to learn where named mutexes keep their files. It is the one object in this
  // namespace, so front() is its file.
  auto probe = Mutex::create_named("probe", false, &error);
  ASSERT_NE(probe, nullptr);
  std::string path = "/dev/shm/" + leftover_files().front();
  // The file name ends in the object's name, so cutting the 5 letters of "probe" and adding
  // "taken" gives the path that a mutex named "taken" would use.
  std::string other_path = path.substr(0, path.size() - 5) + "taken";
  probe.reset();

  // Creation has to refuse the link itself; following it would open /dev/null instead of a shared
  // memory file.
  ASSERT_EQ(::symlink("/dev/null", other_path.c_str()), 0);
  EXPECT_EQ(Mutex::create_named("taken", false, &error), nullptr);
  EXPECT_EQ(error, ERROR_ACCESS_DENIED);
  ::unlink(other_path.c_str());

  if (::geteuid() == 0) {  // only root can give a file away
    int fd = ::open(other_path.c_str(), O_CREAT | O_RDWR, 0666);
    ASSERT_GE(fd, 0);
    // Gives the file to a different user, so that its owner no longer matches the effective user.
    // It is left in place for TearDown, which finds it by the namespace prefix.
    ASSERT_EQ(::fchown(fd, 12345, 12345), 0);
    ::close(fd);
    EXPECT_EQ(Mutex::create_named("taken", false, &error), nullptr);
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
  }
}

TEST_F(NamedMutex, SystemFailuresGiveTheirErrorsAndLeaveNothing) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture; each receives the call
    // table and replaces one entry in it.
    void (*inject)(OsCalls&);
    long error;
    bool leaves_nothing;  // an empty file may stay when no lock could be had; it counts as absent
  };
  const Case cases[] = {
      {"no descriptors",
       [](OsCalls& calls) {
         calls.open = [](const char*, int, mode_t) {
           errno = EMFILE;
           return -1;
         };
       },
       ERROR_TOO_MANY_OPEN_FILES, true},
      {"no space",
       [](OsCalls& calls) {
         // Sizing comes after the file has been opened, so this case also checks that a file
         // already made is removed again.
         calls.ftruncate = [](int, off_t) {
           errno = ENOSPC;
           return -1;
         };
       },
       ERROR_NOT_ENOUGH_MEMORY, true},
      {"lock refused",
       [](OsCalls& calls) {
         calls.lock = [](int, int, struct flock*) {
           errno = ENOLCK;
           return -1;
         };
       },
       ERROR_INVALID_HANDLE, false},
  };
  for (const Case& c : cases) {
    long error = -1;
    {
      // The block confines the failing call to one creation; the second creation below needs the
      // real calls.
      OsOverride override_calls;
      c.inject(os());
      EXPECT_EQ(Mutex::create_named("faulty", false, &error), nullptr) << c.what;
    }
    EXPECT_EQ(error, c.error) << c.what;
    // Where a file may stay, the creation below still covers it: ERROR_SUCCESS shows that the
    // empty file was not taken for an existing mutex.
    if (c.leaves_nothing) {
      EXPECT_TRUE(leftover_files().empty()) << c.what;
    }
    auto working = Mutex::create_named("faulty", false, &error);  // and nothing stands in the way
    // Its handle closes at the end of the round, so the next case starts with no object of this
    // name.
    ASSERT_NE(working, nullptr) << c.what;
    EXPECT_EQ(error, ERROR_SUCCESS) << c.what;
  }
}

}  // namespace
