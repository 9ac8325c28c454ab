// Waiting for a service: the loop ends in the wanted state, when a query fails, or when the check
// point stops growing; a refused control never waits.
#include <gtest/gtest.h>

#include <deque>

#include "hostutil/service_control.h"

namespace {

using hostutil::ServiceControl;
using hostutil::ServiceState;
using hostutil::ServiceStatus;

// Answers each query with the next status of a script; an exhausted script fails the query.
class ScriptedControl : public ServiceControl {
 public:
  ScriptedControl(bool accept, std::deque<ServiceStatus> statuses) : accept_(accept), statuses_(std::move(statuses)) {}
  bool stop(ServiceStatus* status) override { return accept_ && query(status); }
  bool start() override { return accept_; }
  bool query(ServiceStatus* status) override {
    ++queries;
    if (statuses_.empty()) return false;
    *status = statuses_.front();
    statuses_.pop_front();
    return true;
  }
  int queries = 0;

 private:
  bool accept_;
  std::deque<ServiceStatus> statuses_;
};

constexpr auto kStopping = ServiceState::stop_pending;
constexpr auto kStopped = ServiceState::stopped;

struct WaitCase {
  const char* name;
  bool accept;
  std::deque<ServiceStatus> statuses;
  bool stopped;
  int queries;
};

TEST(ServiceWait, StopFollowsTheCheckPoint) {
  const WaitCase cases[] = {
      {"stopped at once", true, {{kStopped, 0, 0}}, true, 1},
      {"progress then stopped", true, {{kStopping, 1, 1}, {kStopping, 2, 1}, {kStopped, 0, 0}}, true, 3},
      {"progress stops growing", true, {{kStopping, 1, 1}, {kStopping, 2, 1}, {kStopping, 2, 1}}, false, 3},
      {"a query fails", true, {{kStopping, 1, 1}}, false, 2},
      {"control refused", false, {{kStopped, 0, 0}}, false, 0},
  };
  for (const WaitCase& c : cases) {
    ScriptedControl control(c.accept, c.statuses);
    EXPECT_EQ(hostutil::stop_service(control), c.stopped) << c.name;
    EXPECT_EQ(control.queries, c.queries) << c.name;
  }
}

TEST(ServiceWait, StartThatReportsRunningAtOnceDoesNotWait) {
  ScriptedControl control(true, {{ServiceState::running, 0, 60000}});
  EXPECT_TRUE(hostutil::start_service(control));
  EXPECT_EQ(control.queries, 1);
}

}  // namespace
