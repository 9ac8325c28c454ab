// The request gate with a short wait: requests pass and are counted, a supervisory task alone
// keeps the gate closed, others get 117 at the closed gate, a task that is not alone gets 116
// and reopens the gate, exempt requests wait but are never counted, and the task mutexes.
#include "foundation/server/server_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "platform/mutex.h"

namespace {

using namespace foundation;
using namespace std::chrono_literals;

constexpr uint32_t kWaitMs = 300;

// A request that runs until released, on a thread of its own.
class HeldRequest {
 public:
  HeldRequest(RequestGate& gate, bool exempt) {
    result_ = std::async(std::launch::async, [this, &gate, exempt] {
      return gate.pass(exempt, [this] {
        started_ = true;
        release_.get_future().wait();
        return int16_t{7};
      });
    });
  }
  ~HeldRequest() {
    if (!released_) release();
  }
  bool wait_started() {
    for (int i = 0; i < 200 && !started_; ++i) std::this_thread::sleep_for(5ms);
    return started_;
  }
  void release() {
    released_ = true;
    release_.set_value();
  }
  int16_t result() { return result_.get(); }

 private:
  std::atomic<bool> started_{false};
  bool released_ = false;
  std::promise<void> release_;
  std::future<int16_t> result_;
};

TEST(RequestGate, RequestsPassAndAreCountedWhileTheyRun) {
  RequestGate gate(kWaitMs);
  EXPECT_EQ(gate.pass(false, [&] {
    EXPECT_EQ(gate.active(), 1);
    return int16_t{42};
  }),
            42);
  EXPECT_EQ(gate.active(), 0);
  HeldRequest a(gate, false), b(gate, false);
  ASSERT_TRUE(a.wait_started());
  ASSERT_TRUE(b.wait_started());
  EXPECT_EQ(gate.active(), 2);
  a.release();
  b.release();
  EXPECT_EQ(a.result(), 7);
  EXPECT_EQ(b.result(), 7);
  EXPECT_EQ(gate.active(), 0);
}

TEST(RequestGate, ATaskAloneKeepsTheGateClosedUntilItOpens) {
  RequestGate gate(kWaitMs);
  std::promise<void> closed, reopen;
  auto task = std::async(std::launch::async, [&] {
    return gate.pass(false, [&] {
      int16_t status = gate.close();
      closed.set_value();
      reopen.get_future().wait();
      gate.open();
      return status;
    });
  });
  closed.get_future().wait();
  EXPECT_FALSE(gate.is_open());
  // A request arriving now waits without being counted, and is answered 117 after the wait.
  auto start = std::chrono::steady_clock::now();
  bool ran = false;
  EXPECT_EQ(gate.pass(false, [&] {
    ran = true;
    return int16_t{0};
  }),
            kStatusBusyWithTask);
  EXPECT_FALSE(ran);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kWaitMs - 20));
  EXPECT_EQ(gate.active(), 1);
  // One that waits while the task ends runs as soon as the gate opens.
  auto late = std::async(std::launch::async, [&] { return gate.pass(false, [] { return int16_t{5}; }); });
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(gate.active(), 1);
  reopen.set_value();
  EXPECT_EQ(task.get(), 0);
  EXPECT_EQ(late.get(), 5);
  EXPECT_TRUE(gate.is_open());
}

TEST(RequestGate, ARequestHeldAtTheGateNeverKeepsTheTaskFromBeingAlone) {
  // Requests keep arriving while the task closes: none of them may count itself while waiting.
  RequestGate gate(kWaitMs);
  std::atomic<bool> stop{false};
  std::vector<std::thread> arrivals;
  for (int i = 0; i < 8; ++i) {
    arrivals.emplace_back([&] {
      while (!stop) gate.pass(false, [] { return int16_t{0}; });
    });
  }
  std::this_thread::sleep_for(20ms);
  int16_t status = gate.pass(false, [&] {
    int16_t closed = gate.close();
    if (closed == 0) gate.open();
    return closed;
  });
  stop = true;
  for (std::thread& t : arrivals) t.join();
  EXPECT_EQ(status, 0);
}

TEST(RequestGate, ATaskWhileElevenRequestsRunGets116AndTheGateReopens) {
  RequestGate gate(kWaitMs);
  std::vector<std::unique_ptr<HeldRequest>> others;
  for (int i = 0; i < 11; ++i) {
    others.push_back(std::make_unique<HeldRequest>(gate, false));
    ASSERT_TRUE(others.back()->wait_started());
  }
  int16_t status = gate.pass(false, [&] { return gate.close(); });
  EXPECT_EQ(status, kStatusTooBusyForTask);
  EXPECT_TRUE(gate.is_open());
  EXPECT_EQ(gate.pass(false, [] { return int16_t{3}; }), 3);
  for (auto& other : others) {
    other->release();
    EXPECT_EQ(other->result(), 7);
  }
}

TEST(RequestGate, ClosingOutsideACountedRequestGets116) {
  RequestGate gate(kWaitMs);
  EXPECT_EQ(gate.close(), kStatusTooBusyForTask);
  EXPECT_TRUE(gate.is_open());
}

TEST(RequestGate, ASecondTaskWaitsAtTheClosedGateAndGets117) {
  RequestGate gate(kWaitMs);
  std::promise<void> closed, done;
  auto first = std::async(std::launch::async, [&] {
    return gate.pass(false, [&] {
      int16_t status = gate.close();
      closed.set_value();
      done.get_future().wait();
      gate.open();
      return status;
    });
  });
  closed.get_future().wait();
  int16_t second = gate.pass(false, [&] { return gate.close(); });
  EXPECT_EQ(second, kStatusBusyWithTask);
  done.set_value();
  EXPECT_EQ(first.get(), 0);
}

TEST(RequestGate, ExemptRequestsWaitAtTheGateButAreNotCounted) {
  RequestGate gate(kWaitMs);
  HeldRequest exempt(gate, true);
  ASSERT_TRUE(exempt.wait_started());
  EXPECT_EQ(gate.active(), 0);
  std::promise<void> closed, done;
  auto task = std::async(std::launch::async, [&] {
    return gate.pass(false, [&] {
      int16_t status = gate.close();  // alone: the running exempt request does not count
      closed.set_value();
      done.get_future().wait();
      gate.open();
      return status;
    });
  });
  closed.get_future().wait();
  EXPECT_EQ(gate.pass(true, [] { return int16_t{0}; }), kStatusBusyWithTask);
  done.set_value();
  EXPECT_EQ(task.get(), 0);
  exempt.release();
  EXPECT_EQ(exempt.result(), 7);
}

TEST(RequestGate, AHandlerThatThrowsIsUncounted) {
  RequestGate gate(kWaitMs);
  EXPECT_THROW(gate.pass(false, []() -> int16_t { throw 1; }), int);
  EXPECT_EQ(gate.active(), 0);
}

TEST(TaskMutex, TakenReleasedAndAbandoned) {
  platform::Mutex mutex;
  EXPECT_EQ(srv_lock(&mutex), 0);
  srv_unlock(&mutex);
  // Its owner ends holding it.
  std::thread([&] { EXPECT_EQ(mutex.wait(platform::INFINITE), platform::WAIT_OBJECT_0); }).join();
  EXPECT_EQ(srv_lock(&mutex), 0);
  srv_unlock(&mutex);
}

TEST(TaskMutex, TheProcessGateWithoutAMutex) {
  int16_t status = server_gate().pass(false, [] {
    int16_t closed = srv_lock(nullptr);
    srv_unlock(nullptr);
    return closed;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(server_gate().is_open());
}

}  // namespace
