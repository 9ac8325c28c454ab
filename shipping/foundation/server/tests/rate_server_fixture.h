// A carrier's rate server run as a process for the tests: seeded data in a scratch tree of the
// test's own, the fake shipping server on the local manager's pipe, and an independent Python
// client.
#pragma once

#include <gtest/gtest.h>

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

#include "process_test_support.h"
#include "server_process.h"

namespace process_test {

constexpr int kMessage = 183;  // a reply's message text

// The programs and scripts one carrier's tests run.
struct RateServerPrograms {
  std::string server;                      // in the build's bin directory
  std::string seed_tool;                   // likewise: writes the server's data directory
  std::vector<std::string> seed_shippers;  // what seed() gives the seed tool when asked for nothing else
  std::string client;                      // the Python client
  std::string fake_hub;                    // the fake shipping server
};

class RateServerProcess : public ::testing::Test {
 protected:
  // `scratch_prefix` names the test's scratch tree; `scratch_dirs` are made in it beside the
  // Windows directory, the registry and the pipes.
  RateServerProcess(RateServerPrograms programs, std::string scratch_prefix, std::vector<std::string> scratch_dirs)
      : programs_(std::move(programs)),
        scratch_prefix_(std::move(scratch_prefix)),
        scratch_dirs_(std::move(scratch_dirs)) {}

  void SetUp() override {
    root_ = make_scratch_tree(scratch_prefix_, scratch_dirs_);
    setenv("KESMOOR_IMPORT_DIR", (root_ / "import").c_str(), 1);
    setenv("KESMOOR_FORMAT_DIR", (root_ / "formats").c_str(), 1);
  }
  void TearDown() override {
    stop_server(server_);
    if (hub_.pid() > 0) {
      hub_.signal(SIGTERM);
      hub_.wait_exit(5000);
    }
    std::filesystem::remove_all(root_);
  }

  void seed() { seed(programs_.seed_shippers); }
  void seed(std::vector<std::string> options) {
    std::vector<std::string> arguments{bin_dir() + "/" + programs_.seed_tool, (root_ / "data").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    ASSERT_EQ(run(arguments), 0);
  }

  void start_hub(std::vector<std::string> options = {"--shipper", "1:ACME", "--shipper", "2:GLOBEX"}) {
    std::vector<std::string> arguments{"/usr/bin/python3", programs_.fake_hub, "--pipe-dir", (root_ / "pipes").string(),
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

  // Starts the server in the data directory (a server started before is ended first); true once
  // it is ready, false when it ended first.
  bool start_server(const std::string& switches = "") {
    return start_in(server_, root_ / "data", "'" + bin_dir() + "/" + programs_.server + "' -d 3 " + switches,
                    "Ready...", "Fatal Error");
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
    std::vector<std::string> arguments{"/usr/bin/python3", programs_.client, "--pipe", programs_.server};
    if (!after.empty()) arguments.insert(arguments.end(), {"--after", after});
    if (socket_port != 0) {
      arguments.insert(arguments.end(), {"--port", std::to_string(socket_port)});
    } else {
      arguments.insert(arguments.end(), {"--pipe-dir", (root_ / "pipes").string()});
    }
    return ask_client(arguments, requests);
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

  std::filesystem::path root_;
  ServerProcess hub_;
  std::unique_ptr<ServerProcess> server_;

 private:
  RateServerPrograms programs_;
  std::string scratch_prefix_;
  std::vector<std::string> scratch_dirs_;
};

}  // namespace process_test
