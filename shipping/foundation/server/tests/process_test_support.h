// What the servers' process tests share: a scratch tree of the test's own with the environment
// pointing into it, programs from the build run to their end or started until they are ready,
// servers ended with a check of what they reported, and the token-list requests and replies of
// the Python test clients.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "server_process.h"

namespace process_test {

using Item = std::pair<int, std::string>;
using Reply = std::vector<Item>;
using Request = std::vector<Item>;

constexpr int kCode = 152;

inline std::string bin_dir() {
  const char* dir = std::getenv("BIN_DIR");
  return dir != nullptr ? dir : "";
}

// Where a program run to its end writes its standard error.
enum class ErrorOutput { kDiscarded, kInherited };

// Runs a program to its end: its exit code and what it wrote on standard output.
inline int run(const std::vector<std::string>& arguments, std::string* output = nullptr,
               ErrorOutput errors = ErrorOutput::kDiscarded) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (errors == ErrorOutput::kDiscarded) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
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

// The reply's code, -1 when it has none.
inline int code_of(const Reply& reply) {
  const std::string code = value_of(reply, kCode);
  return code == "<none>" ? -1 : std::atoi(code.c_str());
}

// A text in a JSON string: quotes and backslashes escaped, every other byte as it stands (so a
// UTF-8 text reaches a client as its characters).
inline std::string json_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// A text in a JSON string that carries its bytes to a client: quotes, backslashes and control
// bytes escaped, bytes above 127 as the Latin-1 characters the client sends them as.
inline std::string json_escaped_bytes(const std::string& text) {
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", byte);
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

// Runs a test client (its command line so far) with the requests, each a JSON list of [id, text]
// pairs with the texts in the form given, and reads the replies it prints: one a line, its items
// as id=text joined by tabs.
inline std::vector<Reply> ask_client(std::vector<std::string> arguments, const std::vector<Request>& requests,
                                     std::string (*json_text)(const std::string&) = json_escaped,
                                     ErrorOutput errors = ErrorOutput::kDiscarded) {
  for (const Request& request : requests) {
    std::string json = "[";
    for (const Item& item : request) {
      if (json.size() > 1) json += ",";
      json += "[" + std::to_string(item.first) + ",\"" + json_text(item.second) + "\"]";
    }
    arguments.push_back(json + "]");
  }
  std::string output;
  EXPECT_EQ(run(arguments, &output, errors), 0) << "the client failed";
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

// A scratch tree of the running test's own below the temporary directory, named after `prefix`,
// with "win", "registry", "pipes" and the directories named; WINDIR, REGISTRY_DIR, PIPE_DIR and
// OBJECT_NAMESPACE point into it, so that tests running at once share nothing.
inline std::filesystem::path make_scratch_tree(const std::string& prefix, const std::vector<std::string>& dirs) {
  static int runs = 0;
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      (prefix + "-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(root);
  for (const char* dir : {"win", "registry", "pipes"}) std::filesystem::create_directories(root / dir);
  for (const std::string& dir : dirs) std::filesystem::create_directories(root / dir);
  setenv("WINDIR", (root / "win").c_str(), 1);
  setenv("REGISTRY_DIR", (root / "registry").c_str(), 1);
  setenv("PIPE_DIR", (root / "pipes").c_str(), 1);
  setenv("OBJECT_NAMESPACE", (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(++runs)).c_str(), 1);
  return root;
}

// Starts a program through the shell in a directory; true once a line holding `ready` came, false
// when one holding `failed` came first or a minute went by (what it wrote is shown then).
inline bool start_in(std::unique_ptr<ServerProcess>& process, const std::filesystem::path& directory,
                     const std::string& command, const std::string& ready, const std::string& failed) {
  process = std::make_unique<ServerProcess>();
  if (!process->start({"/bin/sh", "-c", "cd '" + directory.string() + "' && exec " + command})) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    if (process->wait_for(ready, 200)) return true;
    if (process->count(failed, 0) > 0) break;
  }
  for (const std::string& line : process->lines(0)) std::fprintf(stderr, "  | %s\n", line.c_str());
  return false;
}

// Ends a server that is still running and fails the test when the server reported a fault: a
// sanitizer build ends it at its first one, and its clients only see the connection go.
inline void stop_server(const std::unique_ptr<ServerProcess>& server) {
  if (server == nullptr) return;
  if (server->pid() > 0) {
    server->signal(SIGTERM);
    server->wait_exit(10000);
  }
  EXPECT_EQ(server->count("runtime error:", 0) + server->count("Sanitizer: ", 0), 0)
      << "the server reported a fault on its standard error";
}

}  // namespace process_test
