// The announcement socket, its receiving thread, and what an announcement does.
#include "foundation/server/server_announce.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "foundation/server/server_log.h"
#include "foundation/server/server_settings.h"
#include "platform/ipc.h"
#include "platform/shared_memory.h"

namespace foundation {
namespace {

// Receives announcements as small datagrams on a Unix socket named after the process, and carries
// them out. The receiving thread drops what has the wrong size or message number and hands the
// rest on as a kind and a number. The text does not travel in the datagram: handle_announcement
// opens a shared mapping named after the number, passes the text to the program's handler and, for
// a close request, sets the auto-close time. Stopping goes through a wake pipe, because the thread
// otherwise sleeps in poll without a time limit.
uint32_t get32(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
         static_cast<uint32_t>(in[3]) << 24;
}

// Mappings the program asked to keep open after its handler: they live until the process ends.
std::mutex g_kept_mutex;
// Allocated and never freed, so that no static destructor closes the kept mappings while other
// threads still run at the end.
std::vector<std::unique_ptr<platform::FileMapping>>* g_kept = new std::vector<std::unique_ptr<platform::FileMapping>>;

void receive(int socket, int wake, uint32_t message, const AnnouncementReceiver::Deliver& deliver) {
  for (;;) {
    pollfd ready[2] = {{socket, POLLIN, 0}, {wake, POLLIN, 0}};
    if (::poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Tested before the socket, so that a stop takes effect even while datagrams keep arriving.
    if (ready[1].revents != 0) return;
    // The extra byte makes an overlong datagram show up with a wrong size; with an exact buffer it
    // would be cut to a valid one.
    uint8_t bytes[sizeof(AnnounceDatagram) + 1];
    // If poll reported data that is no longer there, a blocking read would hang here and miss the
    // wake pipe. This one fails and the loop returns to poll.
    ssize_t got = ::recv(socket, bytes, sizeof bytes, MSG_DONTWAIT);
    if (got != static_cast<ssize_t>(sizeof(AnnounceDatagram))) continue;  // not ours: dropped
    if (get32(bytes) != message) continue;
    deliver(get32(bytes + 4), get32(bytes + 8));
  }
}

}  // namespace

std::string announce_mapping_name(uint32_t number) {
  char name[48];
  std::snprintf(name, sizeof name, "%s%u", kAnnounceAtomName, number);
  return name;
}

std::string announce_socket_path(long pid) {
  return platform::pipe_directory() + "/" + kAnnounceSocketPrefix + std::to_string(pid);
}

AnnouncementReceiver::~AnnouncementReceiver() { stop(); }

int AnnouncementReceiver::start(uint32_t message, Deliver deliver) {
  stop();
  ::mkdir(platform::pipe_directory().c_str(), 0700);
  path_ = announce_socket_path(::getpid());
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // The comparison leaves room for the terminating zero that the copy below includes.
  if (path_.size() >= sizeof address.sun_path) return ENAMETOOLONG;
  std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
  socket_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return errno;
  ::unlink(path_.c_str());  // one left by an earlier process of this number
  if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(path_.c_str(), 0660) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0) {
    // Saved first, since the close and unlink calls in stop may change errno.
    int error = errno;
    stop();
    return error;
  }
  thread_ = std::thread(receive, socket_, wake_[0], message, std::move(deliver));
  return 0;
}

void AnnouncementReceiver::stop() {
  // Without a running thread this part is skipped, so stop also serves a failed start, a repeated
  // call and the destructor. The join comes before the closes, or the thread could poll
  // descriptors that are already closed or reused.
  if (thread_.joinable()) {
    char byte = 's';
    ssize_t ignored = ::write(wake_[1], &byte, 1);
    (void)ignored;
    thread_.join();
  }
  for (int* fd : {&socket_, &wake_[0], &wake_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
}

void handle_announcement(ServerSettings& settings, ServerLog& log, int16_t kind, uint32_t number) {
  std::unique_ptr<platform::FileMapping> mapping;
  platform::MappedView view;
  std::string copy;
  const char* text = nullptr;
  // Number 0 stands for an announcement without text; the handler then gets a null pointer, as it
  // does when the mapping cannot be opened.
  if (number != 0) {
    long error = 0;
    mapping = platform::FileMapping::open(announce_mapping_name(number), &error);
    if (mapping) view = mapping->map();
    if (view) {
      // The sender's text ends within the mapping; one that does not is read up to its end.
      const char* bytes = static_cast<const char*>(view.data());
      size_t size = view.size() < kAnnounceTextSize ? view.size() : kAnnounceTextSize;
      if (std::memchr(bytes, '\0', size) != nullptr) {
        text = bytes;
      } else {
        copy.assign(bytes, size);
        text = copy.c_str();
      }
    }
  }
  if (ServerAnnounceHandler handler = settings.announce_handler.load()) handler(kind, text);
  if (kind == kAnnounceCloseServers) {
    // atoi reads leading digits only: "30" gives 30, while a missing text or one without a number
    // gives 0.
    int seconds = text != nullptr ? std::atoi(text) : 0;
    if (seconds < 0) seconds = 0;  // "-1" would otherwise cancel the close it asks for
    settings.auto_close = seconds;
    char line[64];
    if (seconds > 0) {
      std::snprintf(line, sizeof line, "Auto-Close within %d second(s)", seconds);
    } else {
      std::snprintf(line, sizeof line, "Auto-Close");
    }
    log.log(line, kLogPlain);
  }
  if (mapping && !settings.unmap_announcement.load()) {
    std::lock_guard<std::mutex> lock(g_kept_mutex);
    g_kept->push_back(std::move(mapping));
  }
}

}  // namespace foundation
