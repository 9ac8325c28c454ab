// run_program: input reaches the program, output and exit status come back, arguments are never
// read by a shell, and a program that cannot be found is told apart from one that failed.
#include "platform/process.h"

#include <gtest/gtest.h>

namespace {

using platform::run_program;

TEST(Process, FeedsInputAndCollectsOutputAndStatus) {
  const std::string big(200000, 'x');  // more than a pipe holds, both ways
  const auto echoed = run_program({"cat"}, big);
  ASSERT_TRUE(echoed.started);
  EXPECT_EQ(echoed.exit_code, 0);
  EXPECT_EQ(echoed.output, big);

  const auto failed = run_program({"sh", "-c", "printf out; exit 3"});
  EXPECT_EQ(failed.output, "out");
  EXPECT_EQ(failed.exit_code, 3);
}

TEST(Process, ArgumentsAreNotShellText) {
  const auto r = run_program({"printf", "%s", "$(echo no); `x` *"});
  EXPECT_EQ(r.output, "$(echo no); `x` *");
}

TEST(Process, MissingProgramDoesNotStart) {
  const auto r = run_program({"/nonexistent/program"});
  EXPECT_FALSE(r.started);
  EXPECT_NE(r.error, 0);
  EXPECT_FALSE(run_program({}).started);
}

TEST(Process, ProgramThatIgnoresItsInputDoesNotHang) {
  const auto r = run_program({"true"}, std::string(1 << 20, 'y'));
  EXPECT_EQ(r.exit_code, 0);
}

}  // namespace
