// Semaphores: the count's limits, timed waits, and releases waking waiters on other threads.
#include "platform/semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace platform;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Checks the semaphore first on a single thread, where zero time-outs read the count without
// blocking, then with four threads competing for it. Since the count has no getter, the tests
// infer it from wait results and from the previous value that release reports.
TEST(Semaphore, RefusesCountsOutsideTheMaximum) {
  struct Case {
    long initial;
    long maximum;
    bool made;
  };
  // The limits themselves are allowed: a full semaphore (1 of 1) and the largest 32-bit signed
  // maximum. One step beyond, as in 2 of 1, gives null.
  for (const Case& c : {Case{0, 1, true}, Case{1, 1, true}, Case{0, 2147483647, true}, Case{2, 1, false},
                        Case{-1, 1, false}, Case{0, 0, false}, Case{0, -5, false}}) {
    EXPECT_EQ(Semaphore::create(c.initial, c.maximum) != nullptr, c.made) << c.initial << " of " << c.maximum;
  }
}

TEST(Semaphore, WaitsTakeFromTheCountAndReleasesAddUpToTheMaximum) {
  auto semaphore = Semaphore::create(2, 3);
  ASSERT_NE(semaphore, nullptr);
  EXPECT_EQ(semaphore->wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(semaphore->wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(semaphore->wait(0), WAIT_TIMEOUT);
  long previous = -1;
  EXPECT_TRUE(semaphore->release(2, &previous));
  EXPECT_EQ(previous, 0);
  EXPECT_FALSE(semaphore->release(2, &previous));  // 4 would pass 3: nothing added
  EXPECT_FALSE(semaphore->release(0));
  EXPECT_FALSE(semaphore->release(-1));
  EXPECT_TRUE(semaphore->release(1, &previous));
  // Still 2 after the three refused calls, which therefore changed nothing; adding 1 fills it to
  // 3, as the loop below confirms.
  EXPECT_EQ(previous, 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(semaphore->wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(semaphore->wait(0), WAIT_TIMEOUT);
}

TEST(Semaphore, TimedWaitWaitsItsTime) {
  auto semaphore = Semaphore::create(0, 1);
  auto start = steady_clock::now();
  EXPECT_EQ(semaphore->wait(100), WAIT_TIMEOUT);
  EXPECT_GE(steady_clock::now() - start, milliseconds(100));
}

TEST(Semaphore, EachReleaseLetsOneWaiterThrough) {
  auto semaphore = Semaphore::create(0, 2147483647);
  std::atomic<int> through{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 4; ++i) {
    waiters.emplace_back([&] {
      if (semaphore->wait(10000) == WAIT_OBJECT_0) ++through;
    });
  }
  // It does not matter whether a waiter is asleep yet: the count keeps the release, and a thread
  // arriving later finds it positive and passes without sleeping.
  ASSERT_TRUE(semaphore->release(1));
  const auto give_up = steady_clock::now() + std::chrono::seconds(10);
  while (through.load() < 1 && steady_clock::now() < give_up) std::this_thread::sleep_for(milliseconds(1));
  EXPECT_EQ(through.load(), 1);
  // The waiter that passed took the one: none is left for another.
  EXPECT_EQ(semaphore->wait(0), WAIT_TIMEOUT);
  // Any count but 1 wakes all waiters, and the three that remain find one each.
  ASSERT_TRUE(semaphore->release(3));
  for (auto& waiter : waiters) waiter.join();
  EXPECT_EQ(through.load(), 4);
  // Four passes took exactly the four released: a pass without one would leave the count off 0.
  long previous = -1;
  EXPECT_TRUE(semaphore->release(1, &previous));
  EXPECT_EQ(previous, 0);
}

}  // namespace
