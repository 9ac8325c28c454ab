// Announcement datagrams and texts from outside bytes. The bytes after the first go to the
// server's announcement socket as one datagram, followed by a sentinel that marks the end of the
// input; a datagram that is delivered must be the 12 bytes of this process's message, and each
// one is handled as the log window does, its mapping holding the datagram's bytes over a length the
// first byte sets (past the end of the mapping: no NUL in it).
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/server/server_announce.h"
#include "foundation/server/server_log.h"
#include "foundation/server/server_settings.h"
#include "platform/shared_memory.h"
#include "scratch_directory.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr uint32_t kMessage = 0xC123;
constexpr uint32_t kSentinelKind = 0xFFFFFFFF;

// The sentinel of each input carries the input's own number, so that an input that looks like a
// sentinel cannot end the wait of the next one.
struct Delivered {
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<foundation::AnnounceDatagram> datagrams;
  uint32_t last_sentinel = 0;
};

struct Receiver {
  Delivered delivered;
  foundation::AnnouncementReceiver receiver;
  int sender = -1;
  sockaddr_un address = {};

  Receiver() {
    const std::filesystem::path& pipes = fuzz::scratch_directory("announce-fuzz");
    ::setenv("PIPE_DIR", pipes.c_str(), 1);
    ::setenv("OBJECT_NAMESPACE", ("announce-fuzz-" + std::to_string(::getpid())).c_str(), 1);
    check(receiver.start(kMessage, [this](uint32_t kind, uint32_t number) {
      std::lock_guard<std::mutex> lock(delivered.mutex);
      delivered.datagrams.push_back({kMessage, kind, number});
      if (kind == kSentinelKind) {
        delivered.last_sentinel = number;
        delivered.arrived.notify_all();
      }
    }) == 0);
    sender = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    check(sender >= 0);
    const std::string path = foundation::announce_socket_path(::getpid());
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  }
  void send(const void* bytes, size_t size) {
    ::sendto(sender, bytes, size, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  }
};

Receiver& receiver() {
  static Receiver* one = new Receiver;  // lives while the receiving thread may run
  return *one;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  Receiver& r = receiver();
  const size_t text_size = data[0];
  const uint8_t* datagram = data + 1;
  const size_t datagram_size = size - 1;
  uint32_t kind = 0;
  if (datagram_size >= 8) std::memcpy(&kind, datagram + 4, 4);
  if (kind == kSentinelKind) return 0;  // the harness's own kind
  static uint32_t input = 0;
  const foundation::AnnounceDatagram sentinel{kMessage, kSentinelKind, ++input};
  {
    std::lock_guard<std::mutex> lock(r.delivered.mutex);
    r.delivered.datagrams.clear();
  }
  r.send(datagram, datagram_size);
  r.send(&sentinel, sizeof sentinel);
  std::vector<foundation::AnnounceDatagram> got;
  {
    std::unique_lock<std::mutex> lock(r.delivered.mutex);
    r.delivered.arrived.wait(lock, [&] { return r.delivered.last_sentinel == sentinel.number; });
    got = r.delivered.datagrams;
  }
  got.pop_back();  // the sentinel
  if (datagram_size != sizeof(foundation::AnnounceDatagram)) {
    check(got.empty());
    return 0;
  }
  for (const foundation::AnnounceDatagram& d : got) {
    check(std::memcmp(&d.kind, datagram + 4, 4) == 0 && std::memcmp(&d.number, datagram + 8, 4) == 0);
    std::unique_ptr<platform::FileMapping> mapping;
    if (d.number != 0) {
      long error = 0;
      mapping = platform::FileMapping::create(foundation::announce_mapping_name(d.number),
                                              foundation::kAnnounceTextSize, &error);
      if (mapping) {
        platform::MappedView view = mapping->map();
        auto* text = static_cast<uint8_t*>(view.data());
        for (size_t i = 0; view && i < std::min(text_size * 9, view.size()); ++i) text[i] = datagram[i % 12];
      }
    }
    foundation::ServerSettings settings;
    foundation::ServerLog log;
    foundation::handle_announcement(settings, log, static_cast<int16_t>(d.kind), d.number);
    if (d.kind == foundation::kAnnounceCloseServers) check(settings.auto_close >= 0);
  }
  return 0;
}
