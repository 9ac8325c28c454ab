// SHIPHUB and its neighbours run as processes for the tests: each test in a scratch directory of
// its own (Windows directory, registry, pipes, shared objects, the server's data), the server on
// a loopback port of its own, and requests sent by an independent Python client.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "server_process.h"

namespace shiphub_test {

using Item = std::pair<int, std::string>;
using Reply = std::vector<Item>;
using Request = std::vector<Item>;

constexpr int kCode = 152;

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

// A loopback port nobody listens on at the moment.
inline int free_port() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

inline std::string value_of(const Reply& reply, int id, int occurrence = 0) {
  for (const Item& item : reply) {
    if (item.first == id && occurrence-- == 0) return item.second;
  }
  return "<none>";
}

inline int count_of(const Reply& reply, int id) {
  int n = 0;
  for (const Item& item : reply) n += item.first == id ? 1 : 0;
  return n;
}

inline int code_of(const Reply& reply) {
  const std::string code = value_of(reply, kCode);
  return code == "<none>" ? -1 : std::atoi(code.c_str());
}

// The address token's text: postal code, country, company, contact, two address lines, city,
// state, country name, phone, residential and ZIP number, each ended by the byte 0xD7.
inline std::string address_token(const std::string& company, const std::string& contact, const std::string& phone) {
  std::string text;
  for (const std::string& field :
       {std::string("60601"), std::string("998"), company, contact, std::string("100 Main St"), std::string(),
        std::string("Chicago"), std::string("IL"), std::string(), phone, std::string("0"), std::string("0")}) {
    text += field;
    text += '\xd7';
  }
  return text;
}

class HubProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("shiphub-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    for (const char* dir : {"win", "registry", "pipes", "data", "ups", "import", "formats"}) {
      std::filesystem::create_directories(root_ / dir);
    }
    std::filesystem::permissions(root_ / "pipes", std::filesystem::perms::owner_all);
    setenv("WINDIR", (root_ / "win").c_str(), 1);
    setenv("REGISTRY_DIR", (root_ / "registry").c_str(), 1);
    setenv("PIPE_DIR", (root_ / "pipes").c_str(), 1);
    setenv("OBJECT_NAMESPACE", ("shiphub-" + std::to_string(getpid()) + "-" + std::to_string(++runs_)).c_str(), 1);
    setenv("KESMOOR_ZONE_DIR", (root_ / "ups" / "zones").c_str(), 1);
    setenv("KESMOOR_IMPORT_DIR", (root_ / "import").c_str(), 1);
    setenv("KESMOOR_FORMAT_DIR", (root_ / "formats").c_str(), 1);
    unsetenv("NETWORK_SERVERS");
    port_ = free_port();
  }

  void TearDown() override {
    for (ServerProcess* process : {pkgquote_.get(), listener_.get(), relay_.get(), hub_.get()}) {
      if (process != nullptr && process->pid() > 0) {
        process->signal(SIGTERM);
        process->wait_exit(10000);
      }
    }
    std::filesystem::remove_all(root_);
  }

  // Starts a program in a directory; true once a line holding ready came, false when it ended or
  // failed first.
  static bool start_in(std::unique_ptr<ServerProcess>* process, const std::filesystem::path& directory,
                       const std::string& command, const std::string& ready, const std::string& failed) {
    *process = std::make_unique<ServerProcess>();
    if (!(*process)->start({"/bin/sh", "-c", "cd '" + directory.string() + "' && exec " + command})) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      if ((*process)->wait_for(ready, 200)) return true;
      if ((*process)->count(failed, 0) > 0) break;
    }
    for (const std::string& line : (*process)->lines(0)) std::fprintf(stderr, "  | %s\n", line.c_str());
    return false;
  }

  bool start_hub(const std::string& switches = "", std::unique_ptr<ServerProcess>* process = nullptr,
                 const std::filesystem::path& directory = {}) {
    const std::string command =
        "'" + bin_dir() + "/SHIPHUB' " + switches + " -d 2 -p " + std::to_string(port_);  // the first of a switch counts
    return start_in(process != nullptr ? process : &hub_, directory.empty() ? root_ / "data" : directory, command,
                    "Ready...", "Fatal Error");
  }

  bool start_relay(std::unique_ptr<ServerProcess>* process = nullptr) {
    return start_in(process != nullptr ? process : &relay_, root_,
                    "'" + bin_dir() + "/manager_standin' --local-manager --relay", "registered with the shipping",
                    "manager_standin: ");
  }

  bool start_listener() {
    return start_in(&listener_, root_, "'" + bin_dir() + "/announce_listener'", "registered with the shipping",
                    "announce_listener: ");
  }

  // PKGQUOTE with its seed data, registered through the local manager's pipe.
  bool start_pkgquote() {
    if (run({bin_dir() + "/pkgquote_seed", (root_ / "ups").string(), "--shipper", "1:ACME", "--shipper",
             "2:GLOBEX"}) != 0) {
      return false;
    }
    return start_in(&pkgquote_, root_ / "ups", "'" + bin_dir() + "/PKGQUOTE' -d 2", "Ready...", "Fatal Error");
  }

  // The requests in turn on one connection to a pipe ("SHIPHUB" unless named) or to SHIPHUB's
  // socket (socket set).
  std::vector<Reply> ask(const std::vector<Request>& requests, const std::string& pipe = "SHIPHUB",
                         bool socket = false) {
    std::vector<std::string> arguments{"/usr/bin/python3", SHIPHUB_TEST_DIR "/hub_client.py"};
    if (socket) {
      arguments.insert(arguments.end(), {"--port", std::to_string(port_)});
    } else {
      arguments.insert(arguments.end(), {"--pipe-dir", (root_ / "pipes").string(), "--pipe", pipe});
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
        if (equals != std::string::npos) reply.push_back({std::stoi(item.substr(0, equals)), unescaped(item.substr(equals + 1))});
      }
      replies.push_back(reply);
    }
    return replies;
  }

  Reply ask_one(const Request& request, const std::string& pipe = "SHIPHUB", bool socket = false) {
    std::vector<Reply> replies = ask({request}, pipe, socket);
    return replies.empty() ? Reply{} : replies.front();
  }

  // A text as JSON carries it: quotes, backslashes and control bytes escaped, bytes above 127
  // as the Latin-1 characters the client sends them as.
  static std::string escaped(const std::string& text) {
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

  // A text as the client prints it, its escapes undone.
  static std::string unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\\' || i + 1 == text.size()) {
        out += text[i];
        continue;
      }
      const char next = text[++i];
      out += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return out;
  }

  // This machine's name as the client library gives it: the host name in capitals, at most 15.
  static std::string machine_name() {
    char name[256] = "";
    ::gethostname(name, sizeof name);
    std::string text = name;
    if (text.size() > 15) text.resize(15);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  }

  std::filesystem::path root_;
  int port_ = 0;
  std::unique_ptr<ServerProcess> hub_, relay_, listener_, pkgquote_;
  static inline int runs_ = 0;
};

}  // namespace shiphub_test
