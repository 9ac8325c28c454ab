// Starting and stopping the test gateway, and reading what it recorded.
#include "support/gateway_peer.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

extern char** environ;

namespace paykit_test {

GatewayPeer::GatewayPeer(const std::string& merchant_key) {
  const std::string script = std::string(PAYKIT_TOOLS_DIR) + "/gateway_peer.py";
  const std::string header = std::string(PAYKIT_INCLUDE_DIR) + "/paykit/seal_constants.h";
  std::string python = PAYKIT_PYTHON, openssl = PAYKIT_OPENSSL, directory = directory_.path(), key = merchant_key;
  int out[2];
  if (pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string script_text = script, header_text = header;
  char* argv[] = {python.data(), script_text.data(), header_text.data(), openssl.data(),
                  directory.data(), key.data(), nullptr};
  if (posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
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

GatewayPeer::~GatewayPeer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

std::string GatewayPeer::plain_base() const { return "http://127.0.0.1:" + std::to_string(plain_port_); }
std::string GatewayPeer::tls_base() const { return "https://127.0.0.1:" + std::to_string(tls_port_); }

std::vector<std::string> GatewayPeer::requests() const {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(directory_.file("requests"), ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.find('.') == std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> contents;
  for (const std::string& name : names) contents.push_back(read_file(directory_.file("requests/" + name)));
  return contents;
}

std::string GatewayPeer::opened(std::size_t index) const {
  char name[32];
  std::snprintf(name, sizeof name, "requests/%03zu.opened", index + 1);
  return read_file(directory_.file(name));
}

std::string RecordedHeader(const std::string& request, const std::string& name) {
  std::size_t start = request.find('\n');
  while (start != std::string::npos && start + 1 < request.size() && request[start + 1] != '\n') {
    const std::size_t end = request.find('\n', start + 1);
    const std::string line = request.substr(start + 1, end - start - 1);
    const std::size_t colon = line.find(':');
    if (colon == name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0) {
      return line.substr(colon + (line.size() > colon + 1 && line[colon + 1] == ' ' ? 2 : 1));
    }
    start = end;
  }
  return std::string();
}

std::string RecordedBody(const std::string& request) {
  const std::size_t blank = request.find("\n\n");
  return blank == std::string::npos ? std::string() : request.substr(blank + 2);
}

}  // namespace paykit_test
