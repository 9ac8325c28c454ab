// What suitelink's tests share: a private registry and Windows directory with the Dravlink
// settings, calls through the suite stand-in, and the DMCGI stand-in on loopback.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/registry.h"

namespace suitelink_test {

struct SuiteResult {
  int returned = 0;
  int status = 0;
  int type = 0;
  std::string text;  // the result text, or the message of a failure
};

// A program running beside the test whose first output line is read at start; it ends when its
// standard input closes.
class Peer {
 public:
  explicit Peer(std::vector<std::string> argv) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    char c;
    while (read(stdout_, &c, 1) == 1 && c != '\n') first_line_ += c;
  }
  ~Peer() {
    close(stdin_);
    close(stdout_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  const std::string& first_line() const { return first_line_; }
  // The rest of its output, once it has ended.
  std::string finish() {
    close(stdin_);
    stdin_ = -1;
    std::string rest;
    char buffer[4096];
    ssize_t n;
    while ((n = read(stdout_, buffer, sizeof buffer)) > 0) rest.append(buffer, static_cast<size_t>(n));
    return rest;
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  std::string first_line_;
};

class SuiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/suitelink_test_XXXXXX";
    root_ = mkdtemp(name);
    setenv("WINDIR", (root_ + "/windows").c_str(), 1);
    setenv("REGISTRY_DIR", (root_ + "/registry").c_str(), 1);
    setenv("PIPE_DIR", (root_ + "/pipes").c_str(), 1);
    unsetenv("SUITE_EXTENSION_KEY");
    unsetenv("http_proxy");
    unsetenv("HTTP_PROXY");
  }
  void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }

  platform::RegKey dravlink() {
    platform::RegKey key;
    EXPECT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\WebSuite\\Extensions\\Dravlink"), 0);
    return key;
  }
  void configure(const std::string& server, bool debug = true) {
    auto key = dravlink();
    EXPECT_EQ(key.set_string("Dravenport Merchant Web Server", server), 0);
    EXPECT_EQ(key.set_string("Debug Mode", debug ? "on" : "OFF"), 0);
    EXPECT_EQ(key.set_string("Debug File Name", debug_file()), 0);
  }
  std::string debug_file() const { return root_ + "/dravlink.log"; }
  std::string read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static SuiteResult call(const std::string& name, std::vector<std::string> args) {
    args.insert(args.begin(), {SUITE_HARNESS_PATH, SUITELINK_PATH, name});
    const auto run = platform::run_program(args);
    SuiteResult r;
    const auto eol = run.output.find('\n');
    EXPECT_EQ(run.exit_code, 0);
    if (eol == std::string::npos) return r;
    std::sscanf(run.output.c_str(), "%d %d %d", &r.returned, &r.status, &r.type);
    r.text = run.output.substr(eol + 1);
    return r;
  }

  std::string root_;
};

}  // namespace suitelink_test
