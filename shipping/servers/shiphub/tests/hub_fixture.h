// SHIPHUB and its neighbours run as processes for the tests: each test in a scratch directory of
// its own (Windows directory, registry, pipes, shared objects, the server's data), the server on
// a loopback port of its own, and requests sent by an independent Python client.
#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "process_test_support.h"
#include "server_process.h"

namespace shiphub_test {

using process_test::bin_dir;
using process_test::code_of;
using process_test::Item;
using process_test::Reply;
using process_test::Request;
using process_test::run;
using process_test::value_of;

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

inline int count_of(const Reply& reply, int id) {
  int n = 0;
  for (const Item& item : reply) n += item.first == id ? 1 : 0;
  return n;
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
    root_ = process_test::make_scratch_tree("shiphub", {"data", "ups", "import", "formats"});
    std::filesystem::permissions(root_ / "pipes", std::filesystem::perms::owner_all);
    setenv("KESMOOR_ZONE_DIR", (root_ / "ups" / "zones").c_str(), 1);
    setenv("KESMOOR_IMPORT_DIR", (root_ / "import").c_str(), 1);
    setenv("KESMOOR_FORMAT_DIR", (root_ / "formats").c_str(), 1);
    unsetenv("NETWORK_SERVERS");
    port_ = free_port();
  }

  void TearDown() override {
    for (const std::unique_ptr<ServerProcess>* process : {&pkgquote_, &listener_, &relay_, &hub_}) {
      process_test::stop_server(*process);
    }
    std::filesystem::remove_all(root_);
  }

  // The port was free when chosen, but another test running beside this one may take it before
  // SHIPHUB binds it (10048, address in use): then a new port is chosen and SHIPHUB started again.
  bool start_hub(const std::string& switches = "", std::unique_ptr<ServerProcess>* process = nullptr,
                 const std::filesystem::path& directory = {}) {
    std::unique_ptr<ServerProcess>& started = process != nullptr ? *process : hub_;
    for (int attempt = 0;; ++attempt) {
      const std::string command =
          "'" + bin_dir() + "/SHIPHUB' " + switches + " -d 2 -p " + std::to_string(port_);  // the first of a switch counts
      if (process_test::start_in(started, directory.empty() ? root_ / "data" : directory, command, "Ready...",
                                 "Fatal Error")) {
        return true;
      }
      if (attempt == 4 || started->count("Code 10048", 0) == 0) return false;
      started->wait_exit();
      port_ = free_port();
    }
  }

  bool start_relay(std::unique_ptr<ServerProcess>* process = nullptr) {
    return process_test::start_in(process != nullptr ? *process : relay_, root_,
                                  "'" + bin_dir() + "/manager_standin' --local-manager --relay",
                                  "registered with the shipping", "manager_standin: ");
  }

  bool start_listener() {
    return process_test::start_in(listener_, root_, "'" + bin_dir() + "/announce_listener'",
                                  "registered with the shipping", "announce_listener: ");
  }

  // PKGQUOTE with its seed data, registered through the local manager's pipe.
  bool start_pkgquote() {
    if (run({bin_dir() + "/pkgquote_seed", (root_ / "ups").string(), "--shipper", "1:ACME", "--shipper",
             "2:GLOBEX"}) != 0) {
      return false;
    }
    return process_test::start_in(pkgquote_, root_ / "ups", "'" + bin_dir() + "/PKGQUOTE' -d 2", "Ready...",
                                  "Fatal Error");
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
    std::vector<Reply> replies = process_test::ask_client(arguments, requests, process_test::json_escaped_bytes);
    for (Reply& reply : replies) {
      for (Item& item : reply) item.second = unescaped(item.second);
    }
    return replies;
  }

  Reply ask_one(const Request& request, const std::string& pipe = "SHIPHUB", bool socket = false) {
    std::vector<Reply> replies = ask({request}, pipe, socket);
    return replies.empty() ? Reply{} : replies.front();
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
};

}  // namespace shiphub_test
