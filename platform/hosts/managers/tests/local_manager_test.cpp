// The stand-in local manager as a registering program meets it on "\pipe\vxm".
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/ipc.h"
#include "platform/win_errors.h"

namespace {

std::string item(int16_t id, const std::string& text) {
  return std::string{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)} + text + '\0';
}
std::string frame(const std::string& payload) {
  uint32_t n = static_cast<uint32_t>(payload.size());
  return std::string{static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                     static_cast<char>(n >> 24)} +
         payload;
}
const std::string kRegister = item(297, "") + item(296, "") + item(118, "7") + item(230, "HOST1");

class LocalManager : public ::testing::Test {
 protected:
  LocalManager() {
    char dir[] = "/tmp/local_manager_test_XXXXXX";
    dir_ = mkdtemp(dir);
    setenv("PIPE_DIR", (dir_ + "/pipes").c_str(), 1);
    const char* bin = std::getenv("BIN_DIR");
    std::string standin = std::string(bin != nullptr ? bin : ".") + "/manager_standin";
    child_ = ::fork();
    if (child_ == 0) {
      ::execl(standin.c_str(), standin.c_str(), "--local-manager", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~LocalManager() override {
    ::kill(child_, SIGTERM);
    int status = 0;
    ::waitpid(child_, &status, 0);
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  platform::PipeHandle connect() {
    platform::PipeHandle pipe = platform::kNoPipe;
    for (int i = 0; i < 300 && platform::pipe_open("\\pipe\\vxm", &pipe) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return pipe;
  }
  std::string ask(platform::PipeHandle pipe, const std::string& payload) {
    std::string request = frame(payload);
    uint32_t n = 0;
    EXPECT_EQ(platform::pipe_write(pipe, request.data(), static_cast<uint32_t>(request.size()), &n), 0u);
    char reply[256];
    uint32_t got = 0;
    EXPECT_EQ(platform::pipe_read(pipe, reply, sizeof reply, &got), 0u);
    return std::string(reply, got);
  }

  std::string dir_;
  pid_t child_ = -1;
};

TEST_F(LocalManager, RegistersEachProgramOnceAtATime) {
  platform::PipeHandle first = connect();
  ASSERT_NE(first, platform::kNoPipe);
  EXPECT_EQ(ask(first, kRegister), frame(item(152, "0")));
  platform::PipeHandle second = connect();
  ASSERT_NE(second, platform::kNoPipe);
  EXPECT_EQ(ask(second, kRegister), frame(item(152, "335"))) << "the same program on the same machine";
  EXPECT_EQ(ask(second, item(297, "") + item(296, "") + item(118, "8") + item(230, "HOST1")), frame(item(152, "0")));
  EXPECT_EQ(ask(first, item(72, "")), frame(item(152, "3")));
  platform::pipe_close(first);
  // The manager frees the program once it has seen the connection close: ask until it has.
  platform::PipeHandle third = platform::kNoPipe;
  std::string answer;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    third = connect();
    answer = ask(third, kRegister);
    if (answer != frame(item(152, "335")) || std::chrono::steady_clock::now() > give_up) break;
    platform::pipe_close(third);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(answer, frame(item(152, "0"))) << "free again once its connection closed";
  platform::pipe_close(second);
  platform::pipe_close(third);
}

}  // namespace
