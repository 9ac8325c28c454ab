// The tests' Python pipe client, which the server tests drive their servers with: it must wait for
// a pipe that is briefly missing, as the family's own clients do, or those tests flake under load.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

TEST(TokenFramesClient, WaitsForAPipeThatIsNotThereYet) {
  const std::string command =
      "/usr/bin/python3 '" TEST_SOURCE_DIR "/shipping/foundation/server/tests/token_frames_check.py'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
