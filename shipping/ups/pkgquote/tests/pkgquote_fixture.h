// PKGQUOTE run as a process for the tests: seeded data in a temporary directory of its own, the
// fake shipping server on the local manager's pipe, and an independent Python client.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server_process.h"

namespace pkgquote_test {

using Item = std::pair<int, std::string>;
using Reply = std::vector<Item>;
using Request = std::vector<Item>;

constexpr int kCode = 152;
constexpr int kMessage = 183;

inline std::string bin_dir() {
  const char* dir = std::getenv("BIN_DIR");
  return dir != nullptr ? dir : "";
}

// Runs a program to its end: its exit code and what it wrote on standard output.
inline int run(const std::vector<std::string>& arguments, std::string* output = nullptr) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while (spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (output != nullptr) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string value_of(const Reply& reply, int id, int occurrence = 0) {
  for (const Item& item : reply) {
    if (item.first == id && occurrence-- == 0) return item.second;
  }
  return "<none>";
}

inline int code_of(const Reply& reply) {
  const std::string code = value_of(reply, kCode);
  return code == "<none>" ? -1 : std::atoi(code.c_str());
}

class PkgquoteProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("pkgquote-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    for (const char* dir : {"win", "registry", "pipes", "data", "import", "formats"}) {
      std::filesystem::create_directories(root_ / dir);
    }
    setenv("WINDIR", (root_ / "win").c_str(), 1);
    setenv("REGISTRY_DIR", (root_ / "registry").c_str(), 1);
    setenv("PIPE_DIR", (root_ / "pipes").c_str(), 1);
    setenv("OBJECT_NAMESPACE", ("pkgquote-" + std::to_string(getpid()) + "-" + std::to_string(++runs_)).c_str(), 1);
    setenv("KESMOOR_ZONE_DIR", (root_ / "data" / "zones").c_str(), 1);
    setenv("KESMOOR_IMPORT_DIR", (root_ / "import").c_str(), 1);
    setenv("KESMOOR_FORMAT_DIR", (root_ / "formats").c_str(), 1);
  }
  void TearDown() override {
    if (server_ != nullptr && server_->pid() > 0) {
      server_->signal(SIGTERM);
      server_->wait_exit(10000);
    }
    // A sanitizer build ends the server at its first fault; the client only sees the connection go.
    if (server_ != nullptr) {
      EXPECT_EQ(server_->count("runtime error:", 0) + server_->count("Sanitizer: ", 0), 0)
          << "the server reported a fault on its standard error";
    }
    if (hub_.pid() > 0) {
      hub_.signal(SIGTERM);
      hub_.wait_exit(5000);
    }
    std::filesystem::remove_all(root_);
  }

  void seed(std::vector<std::string> options = {"--shipper", "1:ACME", "--shipper", "2:GLOBEX"}) {
    std::vector<std::string> arguments{bin_dir() + "/pkgquote_seed", (root_ / "data").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    ASSERT_EQ(run(arguments), 0);
  }

  void start_hub(std::vector<std::string> options = {"--shipper", "1:ACME", "--shipper", "2:GLOBEX"}) {
    std::vector<std::string> arguments{"/usr/bin/python3", FAKE_HUB, "--pipe-dir", (root_ / "pipes").string(),
                                       "--pipe", "vxm", "--ready", (root_ / "hub.ready").string(),
                                       "--log", (root_ / "hub.log").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    ASSERT_TRUE(hub_.start(arguments));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(root_ / "hub.ready")) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the fake shipping server did not start";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // Starts PKGQUOTE in the data directory (a server started before is ended first); true once it
  // is ready, false when it ended first.
  bool start_server(const std::string& switches = "") {
    const std::string command =
        "cd '" + (root_ / "data").string() + "' && exec '" + bin_dir() + "/PKGQUOTE' -d 3 " + switches;
    server_ = std::make_unique<ServerProcess>();
    if (!server_->start({"/bin/sh", "-c", command})) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (server_->wait_for("Ready...", 200)) return true;
      if (server_->count("Fatal Error", 0) > 0) return false;
    }
    return false;
  }

  // The socket port the server logged.
  int port() {
    const std::string marker = "Supports Socket IPC: Port # ";
    for (const std::string& line : server_->lines(0)) {
      size_t at = line.find(marker);
      if (at != std::string::npos) return std::atoi(line.c_str() + at + marker.size());
    }
    return 0;
  }

  // The requests in turn on one connection, over the pipe or (port not 0) the socket.
  // With `after`, the client connects and then waits for that file before its first request.
  std::vector<Reply> ask(const std::vector<Request>& requests, int socket_port = 0, const std::string& after = "") {
    std::vector<std::string> arguments{"/usr/bin/python3", PKGQUOTE_TEST_DIR "/pkgquote_client.py"};
    if (!after.empty()) arguments.insert(arguments.end(), {"--after", after});
    if (socket_port != 0) {
      arguments.insert(arguments.end(), {"--port", std::to_string(socket_port)});
    } else {
      arguments.insert(arguments.end(), {"--pipe-dir", (root_ / "pipes").string()});
    }
    for (const Request& request : requests) {
      std::string json = "[";
      for (const Item& item : request) {
        if (json.size() > 1) json += ",";
        json += "[" + std::to_string(item.first) + ",\"" + escaped(item.second) + "\"]";
      }
      arguments.push_back(json + "]");
    }
    std::string output;
    EXPECT_EQ(run(arguments, &output), 0) << "the client failed";
    std::vector<Reply> replies;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      Reply reply;
      std::istringstream items(line);
      for (std::string item; std::getline(items, item, '\t');) {
        size_t equals = item.find('=');
        if (equals != std::string::npos) reply.push_back({std::stoi(item.substr(0, equals)), item.substr(equals + 1)});
      }
      replies.push_back(reply);
    }
    return replies;
  }

  Reply ask_one(const Request& request, int socket_port = 0) {
    std::vector<Reply> replies = ask({request}, socket_port);
    return replies.empty() ? Reply{} : replies.front();
  }

  std::string hub_log() const {
    std::ifstream in(root_ / "hub.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out;
  }

  std::filesystem::path root_;
  ServerProcess hub_;
  std::unique_ptr<ServerProcess> server_;
  static inline int runs_ = 0;
};

}  // namespace pkgquote_test
