// The stand-in local manager: one thread per connected program.
#include "local_manager.h"

#include <poll.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ipc.h"
#include "platform/win_errors.h"

namespace platform::hosts {
namespace {

constexpr const char* kPipe = "\\pipe\\vxm";
constexpr int16_t kRegister = 297, kUnregister = 313, kId = 118, kMachine = 230, kCode = 152;
constexpr uint32_t kMaxPayload = 1 << 20;

using Items = std::vector<std::pair<int16_t, std::string>>;

std::mutex g_lock;
std::set<std::pair<std::string, std::string>> g_registered;  // program id and machine

Items decode(const std::string& payload) {
  Items items;
  size_t at = 0;
  while (at + 2 <= payload.size()) {
    auto id = static_cast<int16_t>(static_cast<uint8_t>(payload[at]) | (static_cast<uint8_t>(payload[at + 1]) << 8));
    size_t end = payload.find('\0', at + 2);
    if (end == std::string::npos) break;
    items.emplace_back(id, payload.substr(at + 2, end - at - 2));
    at = end + 1;
  }
  return items;
}

std::string encode(const Items& items) {
  std::string payload;
  for (const auto& [id, text] : items) {
    payload += static_cast<char>(id & 0xFF);
    payload += static_cast<char>((id >> 8) & 0xFF);
    payload += text;
    payload += '\0';
  }
  uint32_t length = static_cast<uint32_t>(payload.size());
  std::string frame(4, '\0');
  for (int i = 0; i < 4; ++i) frame[i] = static_cast<char>(length >> (8 * i));
  return frame + payload;
}

std::string text_of(const Items& items, int16_t id) {
  for (const auto& [item, text] : items)
    if (item == id) return text;
  return {};
}

// Reads one frame; false when the program has gone or sent something that is no frame.
bool read_frame(PipeHandle pipe, std::string* payload) {
  std::string bytes;
  char buffer[65536];
  while (bytes.size() < 4 || bytes.size() < 4 + (static_cast<uint32_t>(static_cast<uint8_t>(bytes[0])) |
                                                  (static_cast<uint32_t>(static_cast<uint8_t>(bytes[1])) << 8) |
                                                  (static_cast<uint32_t>(static_cast<uint8_t>(bytes[2])) << 16) |
                                                  (static_cast<uint32_t>(static_cast<uint8_t>(bytes[3])) << 24))) {
    uint32_t got = 0;
    uint32_t error = pipe_read(pipe, buffer, sizeof buffer, &got);
    if (error != 0 && error != win::ERROR_MORE_DATA) return false;
    if (got == 0 && error == 0) return false;
    bytes.append(buffer, got);
    if (bytes.size() >= 4 && bytes.size() > 4 + kMaxPayload) return false;
  }
  *payload = bytes.substr(4);
  return true;
}

void serve(PipeHandle pipe) {
  std::pair<std::string, std::string> registered;
  bool holds = false;
  std::string payload;
  while (read_frame(pipe, &payload)) {
    Items request = decode(payload);
    const char* code = "3";
    if (!request.empty() && request[0].first == kRegister) {
      std::pair<std::string, std::string> program{text_of(request, kId), text_of(request, kMachine)};
      std::lock_guard<std::mutex> guard(g_lock);
      if (g_registered.insert(program).second) {
        if (holds) g_registered.erase(registered);
        registered = program;
        holds = true;
        code = "0";
      } else {
        code = "335";
      }
    } else if (!request.empty() && request[0].first == kUnregister) {
      std::lock_guard<std::mutex> guard(g_lock);
      if (holds) g_registered.erase(registered);
      holds = false;
      code = "0";
    }
    std::string reply = encode({{kCode, code}});
    uint32_t written = 0;
    if (pipe_write(pipe, reply.data(), static_cast<uint32_t>(reply.size()), &written) != 0) break;
  }
  if (holds) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_registered.erase(registered);
  }
  pipe_close(pipe);
}

}  // namespace

int serve_local_manager(const std::atomic<bool>& stop) {
  while (!stop) {
    PipeHandle instance = kNoPipe;
    if (uint32_t error = pipe_create(kPipe, 0, &instance)) return static_cast<int>(error);
    while (!stop) {
      pollfd waiting = {instance, POLLIN, 0};
      ::poll(&waiting, 1, 100);
      if (pipe_connect(instance) == 0) {
        std::thread(serve, instance).detach();
        instance = kNoPipe;
        break;
      }
    }
    if (instance != kNoPipe) pipe_close(instance);
  }
  return 0;
}

}  // namespace platform::hosts
