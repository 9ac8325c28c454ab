// The stand-in local manager: one thread per connected program.
#include "local_manager.h"

#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <thread>
#include <utility>

#include "platform/hosts/token_frames.h"
#include "platform/ipc.h"

namespace platform::hosts {
namespace {

constexpr const char* kPipe = "\\pipe\\vxm";
constexpr int16_t kRegister = 297, kUnregister = 313, kProgram = 296, kId = 118, kMachine = 230, kCode = 152;
constexpr const char* kNoServer = "184";  // "Unable to communicate with Dravenport Server"

using Program = std::pair<std::string, std::string>;  // program id and machine

std::mutex g_lock;
std::set<Program> g_registered;

std::string code_reply(const char* code) { return encode_items({{kCode, code}}); }

std::string reply_code(const std::string& reply) {
  TokenItems items;
  return decode_items(reply, &items) ? item_text(items, kCode) : std::string();
}

void unregister_at_server(HubRelay* relay, const Program& program) {
  if (relay == nullptr) return;
  relay->exchange(encode_items({{kUnregister, ""}, {kProgram, ""}, {kId, program.first}, {kMachine, program.second}}));
}

// One program's conversation.
class Conversation {
 public:
  Conversation(PipeHandle pipe, HubRelay* relay) : link_(FrameLink::kPipe, pipe), relay_(relay) {}

  void run() {
    std::string payload;
    while (link_.read(&payload)) {
      if (!link_.write(answer(payload))) break;
    }
    drop();
    link_.close();
  }

 private:
  std::string answer(const std::string& payload) {
    TokenItems request;
    if (!decode_items(payload, &request) || request.empty()) return code_reply("3");
    if (request[0].first == kRegister) return register_program(request, payload);
    if (request[0].first == kUnregister) {
      drop();
      return code_reply("0");
    }
    if (relay_ == nullptr || !holds_) return code_reply("3");
    std::optional<std::string> reply = relay_->exchange(payload);
    return reply ? *reply : code_reply(kNoServer);
  }

  std::string register_program(const TokenItems& request, const std::string& payload) {
    Program program{item_text(request, kId), item_text(request, kMachine)};
    {
      std::lock_guard<std::mutex> guard(g_lock);
      if (!g_registered.insert(program).second) return code_reply("335");
    }
    drop();
    if (relay_ != nullptr) {
      std::optional<std::string> reply = relay_->exchange(payload);
      if (!reply || reply_code(*reply) != "0") {
        std::lock_guard<std::mutex> guard(g_lock);
        g_registered.erase(program);
        return reply ? *reply : code_reply(kNoServer);
      }
      registered_ = program;
      holds_ = true;
      return *reply;
    }
    registered_ = program;
    holds_ = true;
    return code_reply("0");
  }

  // Gives up the registration this connection holds.
  void drop() {
    if (!holds_) return;
    holds_ = false;
    {
      std::lock_guard<std::mutex> guard(g_lock);
      g_registered.erase(registered_);
    }
    unregister_at_server(relay_, registered_);
  }

  FrameLink link_;
  HubRelay* relay_;
  Program registered_;
  bool holds_ = false;
};

}  // namespace

std::optional<std::string> HubRelay::exchange(const std::string& request) {
  std::lock_guard<std::mutex> guard(mutex_);
  std::string reply;
  if (!link_.open()) return std::nullopt;
  if (link_.write(request) && link_.read(&reply)) return reply;
  std::fprintf(stderr, "manager_standin: the connection to the shipping server failed\n");
  link_.close();
  return std::nullopt;
}

int serve_local_manager(const std::atomic<bool>& stop, HubRelay* relay) {
  while (!stop) {
    PipeHandle instance = kNoPipe;
    if (uint32_t error = pipe_create(kPipe, 0, &instance)) return static_cast<int>(error);
    while (!stop) {
      pollfd waiting = {instance, POLLIN, 0};
      ::poll(&waiting, 1, 100);
      if (pipe_connect(instance) == 0) {
        std::thread([instance, relay] { Conversation(instance, relay).run(); }).detach();
        instance = kNoPipe;
        break;
      }
    }
    if (instance != kNoPipe) pipe_close(instance);
  }
  return 0;
}

}  // namespace platform::hosts
