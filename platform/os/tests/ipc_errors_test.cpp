// errno onto the Windows numbers that callers test.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/win_errors.h"

namespace {

using namespace platform;

// Several errno values may share one Windows number, as EMFILE and ENFILE both give 4. EHWPOISON
// stands for an error without a row of its own and must give the named general failure.
TEST(WindowsErrors, SystemErrorsOfFileAndPipeCalls) {
  struct Case {
    int error;
    uint32_t expected;
  };
  const Case cases[] = {
      {0, 0},
      {ENOENT, 2},
      {ENOTDIR, 3},
      {EMFILE, 4},
      {ENFILE, 4},
      {EACCES, 5},
      {EPERM, 5},
      {EBADF, 6},
      {ENOMEM, 8},
      {EINVAL, 87},
      {EPIPE, 109},
      {ECONNRESET, 109},
      {ENOSPC, 112},
      {ENAMETOOLONG, 206},
      {ENOTCONN, 233},
      {EEXIST, 80},
      {ETIMEDOUT, 1460},
      {EHWPOISON, win::ERROR_GEN_FAILURE},
  };
  // One expectation serves every row, so the errno is printed to show which one failed.
  for (const Case& c : cases) EXPECT_EQ(win_error_from_errno(c.error), c.expected) << "errno " << c.error;
}

// The same errno has another number here than for file calls: EINVAL gives 10022 instead of 87,
// ECONNRESET 10054 instead of 109. Callers must pick the function that matches the failed call.
TEST(WindowsErrors, SocketErrors) {
  struct Case {
    int error;
    uint32_t expected;
  };
  const Case cases[] = {
      {0, 0},
      {EAGAIN, 10035},
      {EWOULDBLOCK, 10035},
      {ECONNRESET, 10054},
      {EPIPE, 10054},
      {ECONNREFUSED, 10061},
      {EINVAL, 10022},
      {EBADF, 10038},
      {ENOTSOCK, 10038},
      {EINTR, 10004},
      {EMFILE, 10024},
      {EINPROGRESS, 10036},
      {EADDRINUSE, 10048},
      {EADDRNOTAVAIL, 10049},
      {ENETUNREACH, 10051},
      {ECONNABORTED, 10053},
      {ENOTCONN, 10057},
      {ETIMEDOUT, 10060},
      {EHOSTUNREACH, 10065},
      {EHWPOISON, win::WSASYSCALLFAILURE},
  };
  for (const Case& c : cases) EXPECT_EQ(wsa_error_from_errno(c.error), c.expected) << "errno " << c.error;
}

}  // namespace
