// Starting and stopping the pipeline's test gateway, and reading what it recorded.
#include "support/pipeline_gateway.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

// Runs a Python gateway as a child process for the lifetime of a PipelineGateway and reads back
// the files it leaves in a scratch directory. The constructor blocks on a pipe until the child
// prints its two ports. A failed start throws nothing and leaves both ports at 0, so ready() must
// be checked before a location is used.
extern char** environ;

namespace cardpipe_test {

using paykit_test::read_file;

PipelineGateway::PipelineGateway() {
  std::string python = CARDPIPE_PYTHON, script = std::string(CARDPIPE_TOOLS_DIR) + "/pipeline_gateway.py",
              header = std::string(PAYKIT_INCLUDE_DIR) + "/paykit/seal_constants.h", openssl = CARDPIPE_OPENSSL,
              directory = directory_.path(), key = kGatewayMerchantKey, secret = kGatewaySecret;
  int out[2];
  if (pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* argv[] = {python.data(), script.data(), header.data(), openssl.data(), directory.data(),
                  key.data(),    secret.data(), nullptr};
  if (posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, a child that exits early ends the loop below at end of
  // file instead of leaving poll to wait out its 20000 ms.
  close(out[1]);
  std::string line;
  char c;
  pollfd ready{out[0], POLLIN, 0};
  while (pid_ > 0 && line.find('\n') == std::string::npos && poll(&ready, 1, 20000) == 1 && read(out[0], &c, 1) == 1) {
    line += c;
  }
  close(out[0]);
  unsigned plain = 0, tls = 0;
  if (std::sscanf(line.c_str(), "ready %u %u", &plain, &tls) == 2) {
    plain_port_ = static_cast<std::uint16_t>(plain);
    tls_port_ = static_cast<std::uint16_t>(tls);
  }
}

PipelineGateway::~PipelineGateway() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Reaps the child, so it has exited before directory_ is destroyed.
    waitpid(pid_, nullptr, 0);
  }
}

std::string PipelineGateway::plain_location(const std::string& scenario) const {
  return "http://127.0.0.1:" + std::to_string(plain_port_) + "/" + scenario + "/cgi-bin/";
}

std::string PipelineGateway::tls_location(const std::string& scenario) const {
  return "https://127.0.0.1:" + std::to_string(tls_port_) + "/" + scenario + "/cgi-bin/";
}

std::vector<std::string> PipelineGateway::requests() const {
  std::vector<std::string> names;
  std::error_code ignored;
  // The error_code form gives an empty list, not an exception, when the directory does not exist
  // yet.
  for (const auto& entry : std::filesystem::directory_iterator(directory_.file("requests"), ignored)) {
    const std::string name = entry.path().filename().string();
    // Names with a dot, such as 001.opened, are companions of a request and not requests.
    if (name.find('.') == std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> contents;
  for (const std::string& name : names) contents.push_back(read_file(directory_.file("requests/" + name)));
  return contents;
}

std::string PipelineGateway::opened(std::size_t index) const {
  char name[32];
  // File numbers start at 1, so index 0 reads requests/001.opened.
  std::snprintf(name, sizeof name, "requests/%03zu.opened", index + 1);
  return read_file(directory_.file(name));
}

std::string RecordedRequestLine(const std::string& request) { return request.substr(0, request.find('\n')); }

std::string RecordedBody(const std::string& request) {
  const std::size_t blank = request.find("\n\n");
  // The 2 skips both newlines: "A: b\n\nx=1" gives "x=1".
  return blank == std::string::npos ? std::string() : request.substr(blank + 2);
}

}  // namespace cardpipe_test
