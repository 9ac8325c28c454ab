// The open and connect retries: how many attempts a time-out gives, the pauses between them,
// and which errors end them.
#include "foundation/ipc/ipc_retry.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win_errors.h"

namespace {

using namespace foundation;
namespace win = platform::win;

// Records what a retry loop did through its callbacks. Pauses are only noted and not slept, so
// cases with long time-outs run at once. The steps keep a reference to the trace, which must
// outlive them.
struct Trace {
  int attempts = 0;
  int waits = 0;
  std::vector<uint32_t> pauses;
};

// Attempts give the errors in order, the last one again when they run out.
PipeOpenSteps pipe_steps(Trace& trace, std::vector<uint32_t> errors, uint32_t wait_error = 0) {
  // The error list is captured by value because the lambdas live on after this function's
  // parameters are gone.
  return PipeOpenSteps{
      [&trace, errors] {
        size_t i = static_cast<size_t>(trace.attempts++);
        // Past the end of the list the last error repeats, so a list of one error means that every
        // attempt fails alike. The list must not be empty, or size() - 1 would wrap around.
        return errors[i < errors.size() ? i : errors.size() - 1];
      },
      [&trace, wait_error] {
        ++trace.waits;
        return wait_error;
      },
      [&trace](uint32_t ms) { trace.pauses.push_back(ms); },
  };
}

TEST(PipeOpenRetry, AttemptsFollowTheTimeOut) {
  struct Case {
    uint32_t timeout_ms;
    int attempts;
  } cases[] = {{0, 1}, {99, 1}, {100, 2}, {250, 3}, {1000, 11}};
  // The cases fit one attempt plus one more for each full 100 ms: 99 gives 1, 100 gives 2, 250
  // gives 3 and 1000 gives 11.
  for (const Case& c : cases) {
    Trace trace;
    EXPECT_EQ(retry_pipe_open(c.timeout_ms, pipe_steps(trace, {win::ERROR_FILE_NOT_FOUND})), win::ERROR_FILE_NOT_FOUND)
        << c.timeout_ms;
    EXPECT_EQ(trace.attempts, c.attempts) << c.timeout_ms;
    // There are as many pauses as attempts, so a pause follows the last failed attempt as well.
    EXPECT_EQ(trace.pauses, std::vector<uint32_t>(static_cast<size_t>(c.attempts), kPipeOpenPauseMs)) << c.timeout_ms;
  }
}

TEST(PipeOpenRetry, AServerThatComesUpIsTaken) {
  Trace trace;
  // A missing path and a missing file both count as a server not up yet. The third attempt
  // succeeds and returns without a pause, hence two pauses for three attempts.
  EXPECT_EQ(retry_pipe_open(250, pipe_steps(trace, {win::ERROR_PATH_NOT_FOUND, win::ERROR_FILE_NOT_FOUND, 0})), 0u);
  EXPECT_EQ(trace.attempts, 3);
  EXPECT_EQ(trace.pauses.size(), 2u);
}

TEST(PipeOpenRetry, ABusyPipeIsWaitedForOnEveryBusyAttempt) {
  Trace trace;
  // A busy pipe has its own wait in place of the fixed pause: three attempts, three waits and no
  // pauses.
  EXPECT_EQ(retry_pipe_open(250, pipe_steps(trace, {win::ERROR_PIPE_BUSY})), win::ERROR_PIPE_BUSY);
  EXPECT_EQ(trace.attempts, 3);
  EXPECT_EQ(trace.waits, 3);
  EXPECT_TRUE(trace.pauses.empty());

  Trace freed;
  // The second entry would succeed, but with a time-out of 0 it is not reached, and the busy error
  // is returned.
  EXPECT_EQ(retry_pipe_open(0, pipe_steps(freed, {win::ERROR_PIPE_BUSY, 0})), win::ERROR_PIPE_BUSY);
  EXPECT_EQ(freed.attempts, 1) << "a time-out of 0 still makes exactly one attempt";
}

TEST(PipeOpenRetry, AFailedWaitOrAnotherErrorEndsTheTries) {
  Trace waited;
  // The failed wait's error replaces ERROR_PIPE_BUSY as the result and ends the loop, though 1000
  // ms would allow 11 attempts.
  EXPECT_EQ(retry_pipe_open(1000, pipe_steps(waited, {win::ERROR_PIPE_BUSY}, win::ERROR_SEM_TIMEOUT)),
            win::ERROR_SEM_TIMEOUT);
  EXPECT_EQ(waited.attempts, 1);

  Trace denied;
  EXPECT_EQ(retry_pipe_open(1000, pipe_steps(denied, {win::ERROR_ACCESS_DENIED})), win::ERROR_ACCESS_DENIED);
  EXPECT_EQ(denied.attempts, 1);
  EXPECT_TRUE(denied.pauses.empty());
}

TEST(SocketConnectRetry, RefusedConnectsTakeTheirCostFromTheTimeOut) {
  struct Case {
    uint32_t timeout_ms;
    uint32_t error;
    int attempts;
  } cases[] = {
      {0, win::WSAECONNREFUSED, 1},    {2100, win::WSAECONNREFUSED, 1}, {2101, win::WSAECONNREFUSED, 2},
      {4300, win::WSAECONNREFUSED, 3}, {4300, win::WSAEINVAL, 3},       {4300, win::WSAETIMEDOUT, 1},
      {4300, win::WSAEHOSTUNREACH, 1},
  };
  // The border is exact: 2100 ms leaves no second attempt, 2101 does. WSAEINVAL is retried like a
  // refusal, while a timed-out connect or an unreachable host ends the tries at once.
  for (const Case& c : cases) {
    Trace trace;
    SocketConnectSteps steps{[&] {
                               ++trace.attempts;
                               return c.error;
                             },
                             [&](uint32_t ms) { trace.pauses.push_back(ms); }};
    EXPECT_EQ(retry_socket_connect(c.timeout_ms, steps), c.error);
    EXPECT_EQ(trace.attempts, c.attempts) << c.timeout_ms << " " << c.error;
    // Unlike the pipe retries, these pause only between attempts, so three attempts make two
    // pauses.
    EXPECT_EQ(trace.pauses, std::vector<uint32_t>(static_cast<size_t>(c.attempts - 1), kSocketConnectPauseMs));
  }
}

TEST(SocketConnectRetry, AServerThatStartsListeningIsReached) {
  int attempts = 0;
  // The first two calls are refused and the third returns 0, which must end the loop with much of
  // the time-out unused.
  SocketConnectSteps steps{[&] { return ++attempts < 3 ? win::WSAECONNREFUSED : 0u; }, [](uint32_t) {}};
  EXPECT_EQ(retry_socket_connect(10000, steps), 0u);
  EXPECT_EQ(attempts, 3);
}

}  // namespace
