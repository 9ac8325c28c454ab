// Critical sections and events: recursion and exclusion, manual and automatic reset, timed waits,
// and waits for any or all of several events, across threads.
#include "platform/sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace platform;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Exercises critical sections, events and wait_for_multiple with real threads and short timeouts.
// Many checks wait with a timeout of 0, which makes the wait a probe that returns at once; on an
// automatic event a successful probe also uses up the set, so the order of the expectations
// matters. Cases with helper threads capture locals by reference and join those threads before the
// locals go out of scope.
TEST(CriticalSection, TheOwnerMayEnterAgain) {
  CriticalSection section;
  section.enter();
  section.enter();
  bool other_got_in = true;
  // The probe needs a thread of its own, because the owner's try_enter would succeed by recursion.
  // Joining at once lets the plain bool be read without a race.
  std::thread([&] { other_got_in = section.try_enter(); }).join();
  EXPECT_FALSE(other_got_in);
  section.leave();
  std::thread([&] { other_got_in = section.try_enter(); }).join();
  EXPECT_FALSE(other_got_in);  // still held once
  section.leave();
  // A probe that gets in must also leave on the same thread, or the section would be destroyed
  // while held.
  std::thread([&] {
    other_got_in = section.try_enter();
    if (other_got_in) section.leave();
  }).join();
  EXPECT_TRUE(other_got_in);
}

TEST(CriticalSection, ExcludesOtherThreads) {
  CriticalSection section;
  int counter = 0;  // unguarded increments would race
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        std::lock_guard<CriticalSection> guard(section);
        // Enters a second time on the same thread; the section is free for others only after both
        // guards have gone.
        std::lock_guard<CriticalSection> again(section);
        ++counter;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // 4 threads times 10000 rounds; a lost update would leave the count lower.
  EXPECT_EQ(counter, 40000);
}

TEST(Event, ManualResetStaysSetUntilReset) {
  Event event(true, false);
  EXPECT_EQ(event.wait(0), WAIT_TIMEOUT);
  event.set();
  EXPECT_EQ(event.wait(0), WAIT_OBJECT_0);
  // Had the wait before this one cleared the event, this one would never return.
  EXPECT_EQ(event.wait(INFINITE), WAIT_OBJECT_0);
  event.reset();
  EXPECT_EQ(event.wait(0), WAIT_TIMEOUT);
  EXPECT_EQ(Event(true, true).wait(0), WAIT_OBJECT_0);
}

TEST(Event, AutomaticResetReleasesOneWait) {
  Event event(false, true);
  EXPECT_EQ(event.wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(event.wait(0), WAIT_TIMEOUT);
  event.set();
  event.set();  // setting a set event changes nothing
  EXPECT_EQ(event.wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(event.wait(0), WAIT_TIMEOUT);
}

TEST(Event, TimedWaitsWaitTheirTime) {
  Event event(true, false);
  auto start = steady_clock::now();
  EXPECT_EQ(event.wait(30), WAIT_TIMEOUT);
  // Only the lower bound is checked, since a busy machine may wake the thread late.
  EXPECT_GE(steady_clock::now() - start, milliseconds(30));
}

TEST(Event, ManualSetReleasesEveryWaiter) {
  Event event(true, false);
  std::atomic<int> released{0};
  std::vector<std::thread> waiters;
  for (int t = 0; t < 4; ++t) {
    waiters.emplace_back([&] {
      if (event.wait(INFINITE) == WAIT_OBJECT_0) ++released;
    });
  }
  // Some threads may not have reached their wait yet; the event stays set, so latecomers pass too.
  event.set();
  for (auto& thread : waiters) thread.join();
  EXPECT_EQ(released, 4);
}

TEST(Event, AutomaticSetReleasesOneWaiterEachTime) {
  Event event(false, false);
  std::atomic<int> released{0};
  std::vector<std::thread> waiters;
  for (int t = 0; t < 3; ++t) {
    waiters.emplace_back([&] {
      if (event.wait(INFINITE) == WAIT_OBJECT_0) ++released;
    });
  }
  for (int expected = 1; expected <= 3; ++expected) {
    event.set();
    // Two sets with no wait between them count as one, so each round lets a waiter through before
    // the next set.
    auto give_up = steady_clock::now() + std::chrono::seconds(10);
    while (released < expected && steady_clock::now() < give_up) std::this_thread::yield();
    EXPECT_EQ(released, expected);
    EXPECT_EQ(event.wait(0), WAIT_TIMEOUT) << "the waiter that passed took the set";
  }
  for (auto& thread : waiters) thread.join();
  EXPECT_EQ(event.wait(0), WAIT_TIMEOUT);
}

TEST(WaitForMultiple, AnyGivesTheLowestSetIndexAndTakesOnlyThatOne) {
  Event first(false, false), second(false, true), third(false, true);
  Event* events[] = {&first, &second, &third};
  // Index 0 is not set while 1 and 2 are, so the result is 1 and only the second event is used up.
  EXPECT_EQ(wait_for_multiple(events, false, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(second.wait(0), WAIT_TIMEOUT);
  EXPECT_EQ(third.wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(wait_for_multiple(events, false, 10), WAIT_TIMEOUT);
}

TEST(WaitForMultiple, AllWaitsForEveryOneAndTakesThemTogether) {
  Event manual(true, true), automatic(false, false);
  Event* events[] = {&manual, &automatic};
  EXPECT_EQ(wait_for_multiple(events, true, 0), WAIT_TIMEOUT);
  EXPECT_EQ(manual.wait(0), WAIT_OBJECT_0);  // a wait that timed out took nothing
  std::thread setter([&] {
    std::this_thread::sleep_for(milliseconds(10));
    automatic.set();
  });
  // A wait for all reports WAIT_OBJECT_0 with no index added, as no single event ended it.
  EXPECT_EQ(wait_for_multiple(events, true, INFINITE), WAIT_OBJECT_0);
  setter.join();
  // The successful wait cleared the automatic event, while the manual one stays set.
  EXPECT_EQ(automatic.wait(0), WAIT_TIMEOUT);
  EXPECT_EQ(manual.wait(0), WAIT_OBJECT_0);
}

TEST(WaitForMultiple, WakesWhenAnotherThreadSets) {
  Event first(true, false), second(false, false);
  Event* events[] = {&first, &second};
  std::thread setter([&] {
    std::this_thread::sleep_for(milliseconds(10));
    second.set();
  });
  EXPECT_EQ(wait_for_multiple(events, false, INFINITE), WAIT_OBJECT_0 + 1);
  setter.join();
}

TEST(WaitForMultiple, RefusesBadLists) {
  Event event(true, true);
  std::vector<Event*> too_many(MAXIMUM_WAIT_OBJECTS + 1, &event);
  Event* repeated[] = {&event, &event};
  Event* with_null[] = {&event, nullptr};
  // The one event is set, so a failure here comes from the list and not from a wait that ran out.
  EXPECT_EQ(wait_for_multiple({}, false, 0), WAIT_FAILED);
  EXPECT_EQ(wait_for_multiple(repeated, true, 0), WAIT_FAILED);
  EXPECT_EQ(wait_for_multiple(with_null, false, 0), WAIT_FAILED);
  EXPECT_EQ(wait_for_multiple(too_many, false, 0), WAIT_FAILED);
}

}  // namespace
