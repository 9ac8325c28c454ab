// Registration replies from outside bytes. A server of the harness's own, on the shipping server's
// pipe (a SOCK_SEQPACKET socket in the pipe directory, as every pipe of the platform is), takes the
// request and answers with the input's bytes after the first, cut into messages, then hangs up.
// The first byte picks the program (bit 0: the manager or the receiver), the first form (bit 1)
// and the size of the messages (the rest: 0 for one message).
//
// A registration that succeeds must have had a whole frame holding a CODE item; one that fails
// leaves a message of the reply failures and no descriptor open.
#include <dirent.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dravenpo/program_table.h"
#include "foundation/ipc/ipc_connection.h"
#include "platform/ipc.h"
#include "registration.h"
#include "scratch_directory.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr int16_t kCodeToken = 152;

struct Answer {
  std::string bytes;
  size_t piece = 0;  // 0: one message
};

class Hub {
 public:
  Hub() {
    ::signal(SIGPIPE, SIG_IGN);
    const std::string pipes = (fuzz::scratch_directory("registration-fuzz") / "pipes").string();
    check(::mkdir(pipes.c_str(), 0700) == 0);
    ::setenv("PIPE_DIR", pipes.c_str(), 1);
    ::setenv("WINDIR", fuzz::scratch_directory("registration-fuzz").c_str(), 1);
    ::setenv("REGISTRY_DIR", (fuzz::scratch_directory("registration-fuzz") / "registry").c_str(), 1);
    ::unsetenv("NETWORK_SERVERS");
    std::string path;
    check(platform::pipe_socket_path("\\pipe\\SHIPHUB", &path) == 0);
    listener_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    check(listener_ >= 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    check(path.size() < sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    check(::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
    check(::listen(listener_, 4) == 0);
    std::thread([this] { serve(); }).detach();  // lives as long as the process
  }

  void set_answer(Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(answer);
  }
  uint64_t served() {
    std::lock_guard<std::mutex> lock(mutex_);
    return served_;
  }
  // Until the server has hung up on the count-th client: its end of the connection is a descriptor
  // of this process too. The deadline only guards against a hang.
  void wait_served(uint64_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    check(hung_up_.wait_for(lock, std::chrono::seconds(60), [&] { return served_ >= count; }));
  }

 private:
  void serve() {
    for (;;) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      Answer answer;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        answer = answer_;
      }
      char request[65536];
      if (::recv(client, request, sizeof request, 0) > 0) {
        const size_t piece = answer.piece == 0 ? std::max<size_t>(answer.bytes.size(), 1) : answer.piece;
        for (size_t at = 0; at < answer.bytes.size(); at += piece) {
          const size_t n = std::min(piece, answer.bytes.size() - at);
          if (::send(client, answer.bytes.data() + at, n, MSG_NOSIGNAL) < 0) break;
        }
      }
      ::close(client);
      std::lock_guard<std::mutex> lock(mutex_);
      ++served_;
      hung_up_.notify_all();
    }
  }

  int listener_ = -1;
  std::mutex mutex_;
  std::condition_variable hung_up_;
  Answer answer_;
  uint64_t served_ = 0;
};

Hub& hub() {
  static Hub* one = new Hub;  // its thread runs until the process ends
  return *one;
}

int open_descriptors() {
  int count = 0;
  DIR* dir = ::opendir("/proc/self/fd");
  while (dir != nullptr && ::readdir(dir) != nullptr) ++count;
  if (dir != nullptr) ::closedir(dir);
  return count;
}

// Whether the bytes begin with a whole frame whose payload holds a CODE item, read apart from the
// token library: items of a 16-bit id and a NUL-ended text.
bool frame_has_code(const std::string& bytes) {
  if (bytes.size() < 4) return false;
  uint32_t length = 0;
  std::memcpy(&length, bytes.data(), 4);
  if (length > bytes.size() - 4) return false;
  const std::string payload = bytes.substr(4, length);
  for (size_t at = 0; payload.size() - at >= 2;) {
    int16_t id = 0;
    std::memcpy(&id, payload.data() + at, 2);
    const size_t end = payload.find('\0', at + 2);
    if (end == std::string::npos) return false;
    if (id == kCodeToken) return true;
    at = end + 1;
  }
  return false;
}

bool is_reply_failure(const char* message) {
  static const char* const kMessages[] = {
      "Problem 7 registering with the Dravenport Server/Manager.",
      "Problem 8 registering with the Dravenport Server/Manager.",
      "Problem 11 registering with the Dravenport Server/Manager.",
      "The Dravenport Server disallowed registry.  The program is already running.",
  };
  for (const char* known : kMessages)
    if (std::strcmp(message, known) == 0) return true;
  return std::strncmp(message, "The Dravenport Server disallowed registry.  The registering program (ID ", 72) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Hub& server = hub();
  Answer answer;
  answer.bytes.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  answer.piece = data[0] >> 2;
  server.set_answer(answer);

  dravenpo::Registration registration;
  registration.program_id = (data[0] & 1) != 0 ? dravenpo::kManagerProgram : dravenpo::kReceiverProgram;
  registration.first_form = (data[0] & 2) != 0;
  registration.version = 7;
  registration.port = 6001;
  dravenpo::RegistrationTimes times;  // the server is there at once: the waits only guard a hang
  times.passes = 1;
  char message[dravenpo::kRegistrationMessageSize + 1];
  std::memset(message, 'x', sizeof message);
  IpcConnection connection = {};
  const uint64_t served = server.served();
  const int before = open_descriptors();
  const int registered = dravenpo::register_program(registration, {"-s", "\"\""}, times, message, &connection);
  if (registered == 1) {
    check(frame_has_code(answer.bytes));
    foundation::ipc_close(&connection);
  } else {
    check(registered == 0);
    check(std::memchr(message, '\0', dravenpo::kRegistrationMessageSize) != nullptr);
    check(is_reply_failure(message));
  }
  server.wait_served(served + 1);  // the one connection the named server's road opens
  check(open_descriptors() == before);
  return 0;
}
