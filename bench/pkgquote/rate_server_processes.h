// The rate servers as the benchmark runs them: one scratch tree with the Windows directory, the
// registry, the pipes and the fake shipping server, and each server seeded in a data directory of
// its own, started there and ended at the close; and token lists sent and read over a connection.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/base/date.h"
#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/token_stubs.h"
#include "kmrtoken/token_ids.h"

namespace bench {

using Items = std::vector<std::pair<int16_t, std::string>>;

inline pid_t spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

inline bool run_to_end(const std::vector<std::string>& arguments) {
  const pid_t pid = spawn(arguments);
  int status = 0;
  return pid >= 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool wait_for(const std::function<bool()>& ready, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

inline bool file_has(const std::filesystem::path& path, const char* text) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str().find(text) != std::string::npos;
}

// The processes of one run: the fake shipping server and the rate servers, ended in reverse.
class RateServerProcesses {
 public:
  RateServerProcesses(std::filesystem::path root, std::string bin, std::string fake_hub)
      : root_(std::move(root)), bin_(std::move(bin)), fake_hub_(std::move(fake_hub)) {}
  ~RateServerProcesses() { stop(); }

  // The environment of the scratch tree and the fake shipping server serving shipper 1.
  bool start_hub() {
    for (const char* dir : {"win", "registry", "pipes", "import", "formats"}) std::filesystem::create_directories(root_ / dir);
    setenv("WINDIR", (root_ / "win").c_str(), 1);
    setenv("REGISTRY_DIR", (root_ / "registry").c_str(), 1);
    setenv("PIPE_DIR", (root_ / "pipes").c_str(), 1);
    setenv("OBJECT_NAMESPACE", ("rate-bench-" + std::to_string(getpid())).c_str(), 1);
    setenv("KESMOOR_IMPORT_DIR", (root_ / "import").c_str(), 1);
    setenv("KESMOOR_FORMAT_DIR", (root_ / "formats").c_str(), 1);
    const pid_t hub = spawn({"/usr/bin/python3", fake_hub_, "--pipe-dir", (root_ / "pipes").string(), "--pipe", "vxm",
                             "--ready", (root_ / "hub.ready").string(), "--log", "/dev/null", "--shipper", "1:ACME"});
    if (hub < 0) return false;
    pids_.push_back(hub);
    return wait_for([&] { return std::filesystem::exists(root_ / "hub.ready"); }, 10);
  }

  // The server seeded by its tool with shipper 1 in root/<directory>, started there, until it is
  // ready; its log is root/<directory>.log.
  bool start_server(const std::string& program, const std::string& seed_tool, const std::string& directory) {
    const std::filesystem::path data = root_ / directory;
    std::filesystem::create_directories(data);
    if (!run_to_end({bin_ + "/" + seed_tool, data.string(), "--shipper", "1:ACME"})) return false;
    const std::filesystem::path log = log_of(directory);
    const pid_t server = spawn({"/bin/sh", "-c",
                                "cd '" + data.string() + "' && exec '" + bin_ + "/" + program + "' >'" +
                                    log.string() + "' 2>&1"});
    if (server < 0) return false;
    pids_.push_back(server);
    return wait_for([&] { return file_has(log, "Ready..."); }, 30);
  }

  std::filesystem::path log_of(const std::string& directory) const { return root_ / (directory + ".log"); }

  void stop() {
    for (auto pid = pids_.rbegin(); pid != pids_.rend(); ++pid) {
      kill(*pid, SIGTERM);
      waitpid(*pid, nullptr, 0);
    }
    pids_.clear();
  }

 private:
  std::filesystem::path root_;
  std::string bin_;
  std::string fake_hub_;
  std::vector<pid_t> pids_;
};

inline TokenList* list_of(const Items& items) {
  TokenList* list = foundation::tok_init_instance();
  for (const auto& [id, text] : items) foundation::tok_add_string(list, id, text.c_str());
  return list;
}

inline Items items_of(TokenList* list) {
  Items items;
  std::map<int16_t, uint32_t> seen;
  for (uint32_t i = 0;; ++i) {
    const int16_t id = foundation::tok_get(list, 0, i);
    if (id == 0) break;
    const char* text = nullptr;
    foundation::tok_get_string(list, id, seen[id]++, &text);
    items.push_back({id, text != nullptr ? text : ""});
  }
  return items;
}

inline std::string text_of(TokenList* list, int16_t id) {
  const char* text = nullptr;
  return foundation::tok_get_string(list, id, 0, &text) != 0 && text != nullptr ? text : "";
}

// One request and its reply; the reply's CODE.
inline std::string ask(IpcConnection* connection, const Items& request, TokenList* reply) {
  TokenList* list = list_of(request);
  foundation::tok_start_add(reply);
  const bool ok = foundation::tok_ipc_write(list, connection) == 0 && foundation::tok_ipc_read(reply, connection) == 0;
  foundation::tok_dispose_instance(list);
  return ok ? text_of(reply, TOKEN_CODE) : "transfer failed";
}

// Monday 28 December 2026, a working day of both servers' seed data.
inline std::string ship_date() {
  foundation::DateRec date{};
  date.year = 2026;
  date.month = 12;
  date.day = 28;
  return std::to_string(foundation::date_to_long(date));
}

// A commercial consignee in Chicago, as the address token carries it.
inline std::string chicago() {
  const char* fields[] = {"60601", "998", "Consignee", "", "100 Main St", "", "Chicago", "IL", "", "", "0",
                          "606010000"};
  std::string address;
  for (const char* field : fields) address += std::string(field) + "\xD7";
  return address;
}

}  // namespace bench
